/*
 * Instantiates the bullet table once, as the header's extern expects.
 */
#include "data/static/SDBullet.h"

template class StaticData::StaticTable<StaticData::SDBullet>;
