/*
 * Defines the instantiation that the header tells other files to expect.
 */
#include "data/static/SDGuide.h"

template class StaticData::StaticTable<StaticData::SDGuide>;
