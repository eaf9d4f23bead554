/*
 * Supplies the single instantiation behind the header's extern template.
 */
#include "data/static/SDHomePlace.h"

template class StaticData::StaticTable<StaticData::SDHomePlace>;
