/*
 * Instantiates the table that the header's extern declaration promises.
 */
#include "data/static/SDAds.h"

template class StaticData::StaticTable<StaticData::SDAds>;
