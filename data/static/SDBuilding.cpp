/*
 * Provides the table instantiation that including files link against.
 */
#include "data/static/SDBuilding.h"

template class StaticData::StaticTable<StaticData::SDBuilding>;
