/*
 * Compiles the SDWildAnimalAI table code once, as its header declares it extern.
 */
#include "data/static/SDWildAnimalAI.h"

template class StaticData::StaticTable<StaticData::SDWildAnimalAI>;
