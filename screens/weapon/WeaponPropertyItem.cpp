#include "screens/weapon/WeaponPropertyItem.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeaponUpgrade.h"
#include "game/Main.h"

namespace Zor {

std::string WeaponPropertyItem::GetWeaponLvlId(const std::string& weaponId, int lvl) {
    return weaponId + "_" + std::to_string(lvl);
}

float WeaponPropertyItem::GetData(const StaticData::SDWeaponUpgrade* row, EWeaponProperty property, bool) {
    return StaticData::SDWeaponUpgrade::GetPropertyValue(row, static_cast<int>(property));
}

float WeaponPropertyItem::GetSelfPropertyData(const std::string& weaponId, EWeaponProperty property) {
    const Main* main = Main::Instance.get();
    const bool onTrial = main && main->lastTryWeapon == weaponId;
    const int lvl = !WeaponArchives::HasWeapon(weaponId) || onTrial
                        ? kMaxLvl
                        : WeaponArchives::GetWeaponLvlWithTalent(weaponId);
    return GetAIPropertyData(weaponId, lvl, property);
}

float WeaponPropertyItem::GetAIPropertyData(const std::string& weaponId, int lv, EWeaponProperty property) {
    return GetData(StaticData::SDWeaponUpgrade::GetData(GetWeaponLvlId(weaponId, lv)), property, false);
}

} // namespace Zor
