/*
 * Compiles the SDRandomBuff table code once, as its header declares it extern.
 */
#include "data/static/SDRandomBuff.h"

template class StaticData::StaticTable<StaticData::SDRandomBuff>;
