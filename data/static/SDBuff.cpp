/*
 * Gives the header's extern template its single definition.
 */
#include "data/static/SDBuff.h"

template class StaticData::StaticTable<StaticData::SDBuff>;
