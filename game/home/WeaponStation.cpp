#include "game/home/WeaponStation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void WeaponStation::Fields(engine::FieldVisitor& visitor) {
    visitor("weaponId", weaponId);
    visitor("mainStage", mainStage);
}
WeaponStation* WeaponStation::FindWeaponStation(const std::string&) {
    return nullptr;
}
WeaponStation* WeaponStation::mainStation() {
    return nullptr;
}
const std::vector<std::string>& WeaponStation::allWeaponList() {
    static const std::vector<std::string> none;
    return none;
}
void WeaponStation::InitWeapon(bool) {}
void WeaponStation::SetWeaponState(EWeaponState) {}
void WeaponStation::RefreshTime() {}
void WeaponStation::ShowNewWeaponOnMainStage() {}
void WeaponStation::OpenSpeedWeaponUI() {}
engine::Transform* WeaponStation::weaponPoint() const {
    return nullptr;
}
engine::GameObject* WeaponStation::weaponGo() const {
    return nullptr;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WeaponStation)
