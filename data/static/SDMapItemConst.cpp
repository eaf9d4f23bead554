/*
 * Compiles the SDMapItemConst table code once, as its header declares it extern.
 */
#include "data/static/SDMapItemConst.h"

template class StaticData::StaticTable<StaticData::SDMapItemConst>;
