/*
 * Compiles the SDWeapon table code once, as its header declares it extern.
 */
#include "data/static/SDWeapon.h"

template class StaticData::StaticTable<StaticData::SDWeapon>;
