/*
 * Instantiates the pickup table here, so including files need not.
 */
#include "data/static/SDItem.h"

template class StaticData::StaticTable<StaticData::SDItem>;
