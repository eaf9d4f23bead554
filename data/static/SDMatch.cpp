/*
 * Compiles the SDMatch table code once, as its header declares it extern.
 */
#include "data/static/SDMatch.h"

template class StaticData::StaticTable<StaticData::SDMatch>;
