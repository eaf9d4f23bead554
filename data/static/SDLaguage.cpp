/*
 * Holds the text table's only explicit instantiation, declared extern in the header.
 */
#include "data/static/SDLaguage.h"

template class StaticData::StaticTable<StaticData::SDLaguage>;
