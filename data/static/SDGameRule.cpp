/*
 * Compiles the table's template members once, for the header's extern.
 */
#include "data/static/SDGameRule.h"

template class StaticData::StaticTable<StaticData::SDGameRule>;
