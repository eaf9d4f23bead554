/*
 * Provides the explicit instantiation matching the extern in the header.
 */
#include "data/static/SDMainRole.h"

template class StaticData::StaticTable<StaticData::SDMainRole>;
