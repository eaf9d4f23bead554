/*
 * Reacts to the user walking into or out of a home zone according to triggerType. OnTriggerEnter
 * only marks the entry; the next Update hands it to DoTrigger, which opens the ring screen or
 * hides the super-skill offer. OnTriggerExit undoes whichever of these applied.
 */
#include "game/home/CommonTrigger.h"

#include "game/home/HomeMgr.h"
#include "game/home/HomeTrigger.h"

#include "data/archives/WeaponArchives.h"
#include "fighters/input/RoleInput.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/notices/MainScreens.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <string>

namespace Zor {

void CommonTrigger::Fields(engine::FieldVisitor& visitor) {
    visitor("triggerType", triggerType);
    visitor("totalTime", totalTime);
}

void CommonTrigger::Awake() {
    // Hidden children count: a child still waking with this object, or shown later, plays as well.
    _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
}

void CommonTrigger::PlayState(const char* state) const {
    if (engine::Animator* animator = _animator.get()) {
        animator->Play(state);
    }
}

void CommonTrigger::OnTriggerEnter(engine::Collider* other) {
    const HomeMgr* home = HomeMgr::instance.get();
    // Only a walk in counts: a body pushed in while the user steers with neither a finger nor the keys
    // starts nothing.
    if (!HomeTrigger::IsPlayer(other) || !home || !home->endLeafing || !RoleInput::IsUserSteering()) {
        return;
    }
    _stayTime = 0;
    _enter = true;
    if (triggerType == ETriggerType::Reset) {
        PlayState(kDownState);
    }
}

void CommonTrigger::Update() {
    if (!_enter) {
        return;
    }
    _stayTime += engine::Time::deltaTime();
    DoTrigger();
}

void CommonTrigger::DoTrigger() {
    // Cleared before acting, so one entry acts once and Update idles until the next one.
    _enter = false;
    switch (triggerType) {
    case ETriggerType::Closet:
    case ETriggerType::Reset:
    case ETriggerType::ToBonusCoin:
    case ETriggerType::BattleCard:
        // The ring screen receives the zone's type and fill time, as the filling is not counted
        // here.
        MainScreens::Open(Framework::CircleTipsUI, {triggerType, totalTime});
        break;
    case ETriggerType::Home:
        if (Framework::UIMgr* screens = MainScreens::Get()) {
            screens->HideUI(Framework::SuperSkill);
        }
        break;
    default:
        break;
    }
}

void CommonTrigger::OnTriggerExit(engine::Collider* other) {
    if (!HomeTrigger::IsPlayer(other)) {
        return;
    }
    // Also cancels an entry that Update has not handled yet, so a quick step in and out opens
    // nothing.
    _enter = false;
    MainScreens::Close(Framework::CircleTipsUI);
    if (triggerType == ETriggerType::Reset) {
        PlayState(kUpState);
    }
    if (triggerType == ETriggerType::Home) {
        const std::string& weapon = WeaponArchives::curUseWeapon();
        // The offer returns only if the weapon in use still lacks its super skill, which may have
        // changed while the user stood inside.
        if (!WeaponArchives::CheckWeaponHasSuperSkill(weapon)) {
            MainScreens::Open(Framework::SuperSkill, {weapon});
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CommonTrigger)
