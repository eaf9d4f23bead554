/*
 * Compiles the SDRole table code once, as its header declares it extern.
 */
#include "data/static/SDRole.h"

template class StaticData::StaticTable<StaticData::SDRole>;
