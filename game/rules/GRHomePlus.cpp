/*
 * Shows the coin-round entry when the cup meter is full and runs the launch that carries the user
 * to that round. The launch starts two countdowns at once: one ends the upward push that
 * OnFixedUpdate applies, the other switches the game. The switch goes through the rule manager,
 * which treats it as the user's death and loads the type set as next.
 */
#include "game/rules/GRHomePlus.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDConstant.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "framework/countdowns/CountdownData.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Const.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/config/GameConfigDatabase.h"
#include "game/debug/GM.h"
#include "game/home/CupHelper.h"
#include "game/rules/GameRuleMng.h"

#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <string>

namespace Zor {

namespace {

constexpr char kLaunchSound[] = "sfx_bounce.ogg";
// The screens over the home island that go when the user flies off to the coin round.
constexpr int32_t kLaunchClosedScreens[] = {Framework::TopUI, Framework::CircleTipsUI, Framework::TaskUI,
                                            Framework::SuperSkill};

// Gives null when any link of the chain is missing, so each caller tests the result.
Role* SelfRole() {
    Main* main = Main::Instance.get();
    return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
}

} // namespace

void GRHomePlus::Fields(engine::FieldVisitor& visitor) {
    visitor("toBattleCoinObj", toBattleCoinObj);
    visitor("toBonusCoinTimer", toBonusCoinTimer);
    visitor("addForceTimer", addForceTimer);
    visitor("flyingForce", flyingForce);
}

void GRHomePlus::ShowBounsCoin() {
    SetBonusCoinActive();
}

void GRHomePlus::AfterCalReward() {
    SetBonusCoinActive();
}

void GRHomePlus::SetBonusCoinActive() {
    engine::GameObject* entry = toBattleCoinObj.get();
    if (!entry) {
        return;
    }
    const Main* main = Main::Instance.get();
    const GM* gm = main ? main->gm : nullptr;
    const int interval = main && main->gameCfgDB ? main->gameCfgDB->toBattleCoinCupsInterval : 0;
    // With an interval of 5, 4 cups keep the entry hidden and 5 show it. The database is tested
    // again because the fallback interval of 0 would let a count of 0 pass as full.
    const bool meterFull = main && main->gameCfgDB && PlayerArchive::toBonusCoinCups() >= interval;
    const bool open = meterFull && !(gm && gm->closeBonusCoin);
    // Read before SetActive, which changes the state it asks for; the cups thus come down when the
    // entry turns visible, not at every refresh.
    const bool appears = open && !entry->activeSelf();
    entry->SetActive(open);
    if (CupHelper* podium = appears ? CupHelper::instance.get() : nullptr) {
        podium->PlayCupsDown();
    }
}

void GRHomePlus::StartToBonusCoin() {
    if (toBonusCoinCDIdx_ != -1) {
        // One launch per visit: a second would end the game twice.
        return;
    }
    addForce = true;
    // With the default times the push ends at 3 seconds and the game switches at 4.5, leaving 1.5
    // seconds of flight without push.
    toBonusCoinCDIdx_ =
        Main::RegistCountdown(toBonusCoinTimer, Framework::CountdownCallback(this, [this](const std::any&) {
                                  // Freed before the switch, so a launch can be started again if
                                  // ToBonusCoin finds something missing and returns.
                                  toBonusCoinCDIdx_ = -1;
                                  ToBonusCoin();
                              }));
    addForceCDIdx_ =
        Main::RegistCountdown(addForceTimer, Framework::CountdownCallback(this, [this](const std::any&) {
                                  addForceCDIdx_ = -1;
                                  StopAddForce();
                              }));
    if (Role* self = SelfRole(); self && self->apr) {
        // Nothing in this class turns gravity back on, so the character is not pulled down once
        // the push has ended.
        self->apr->SetGravityIsOn(false);
    }
    Main* main = Main::Instance.get();
    if (main && main->uiMgr) {
        for (int32_t id : kLaunchClosedScreens) {
            main->uiMgr->CloseUI(id);
        }
    }
}

void GRHomePlus::OnFixedUpdate() {
    if (!addForce) {
        return;
    }
    const Role* self = SelfRole();
    const APRPartHolder* part = self && self->apr ? self->apr->GetBodyPart(Const::RootIdx) : nullptr;
    if (engine::Rigidbody* root = part ? part->rigid : nullptr) {
        // The impulse is given once per physics step, so the total depends on the step rate: at 50
        // steps a second, 3 seconds of 20 add up to 3000.
        root->AddForce(glm::vec3(0, static_cast<float>(flyingForce), 0), engine::ForceMode::Impulse);
    }
}

void GRHomePlus::StopAddForce() {
    addForce = false;
}

void GRHomePlus::ToBonusCoin() {
    Main* main = Main::Instance.get();
    GameRuleMng* rules = main ? main->gameRuleMng.get() : nullptr;
    if (!main || !main->curGameConfig || !rules) {
        return;
    }
    const Role* self = SelfRole();
    // Taken before the switch, which runs the character's death; the sound still needs the place
    // it left from.
    const glm::vec3 at = self && self->rCurPosRoot ? self->rCurPosRoot->position() : transform()->position();
    // Must be set before ActiveToNextGame, whose death handling reads nextType to choose the scene
    // to load.
    main->curGameConfig->nextType = GameType::BonusCoin;
    rules->ActiveToNextGame();
    const auto range = static_cast<float>(StaticData::SDConstant::GetInt("AudioMaxDistance").value_or(0));
    Framework::AudioMgr::PlayAudioSync(std::string(Const::AUDIO_PATH) + kLaunchSound,
                                       Framework::AudioParams(at, range));
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GRHomePlus)
