/*
 * Compiles the SDRoosterAI table code once, as its header declares it extern.
 */
#include "data/static/SDRoosterAI.h"

template class StaticData::StaticTable<StaticData::SDRoosterAI>;
