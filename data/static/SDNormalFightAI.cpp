/*
 * Compiles the SDNormalFightAI table code once, as its header declares it extern.
 */
#include "data/static/SDNormalFightAI.h"

template class StaticData::StaticTable<StaticData::SDNormalFightAI>;
