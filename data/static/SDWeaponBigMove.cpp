/*
 * Compiles the SDWeaponBigMove table code once, as its header declares it extern.
 */
#include "data/static/SDWeaponBigMove.h"

template class StaticData::StaticTable<StaticData::SDWeaponBigMove>;
