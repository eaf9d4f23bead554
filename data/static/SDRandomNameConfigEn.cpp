/*
 * Compiles the SDRandomNameConfigEn table code once, as its header declares it extern.
 */
#include "data/static/SDRandomNameConfigEn.h"

template class StaticData::StaticTable<StaticData::SDRandomNameConfigEn>;
