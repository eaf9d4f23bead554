/*
 * Compiles the SDRandomNameConfigZh table code once, as its header declares it extern.
 */
#include "data/static/SDRandomNameConfigZh.h"

template class StaticData::StaticTable<StaticData::SDRandomNameConfigZh>;
