/*
 * Compiles the SDWildAnimal table code once, as its header declares it extern.
 */
#include "data/static/SDWildAnimal.h"

template class StaticData::StaticTable<StaticData::SDWildAnimal>;
