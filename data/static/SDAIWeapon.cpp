/*
 * Holds the one instantiation that the header declares extern.
 */
#include "data/static/SDAIWeapon.h"

template class StaticData::StaticTable<StaticData::SDAIWeapon>;
