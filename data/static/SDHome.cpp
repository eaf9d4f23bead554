/*
 * Emits the furniture table's template code once for all includers.
 */
#include "data/static/SDHome.h"

template class StaticData::StaticTable<StaticData::SDHome>;
