/*
 * Shows a weapon's progress toward its super skill and sells the skill for a rewarded
 * advertisement. OnShow stores the weapon id, empties the progress bar and calls OnRefresh, which
 * reads the archive and rewrites the texts and the bar; other screens call the same OnRefresh with
 * an id after they change a weapon. The panel closes itself when the equipped weapon has nothing
 * to grow or the level with talent has passed the maximum. OnUpdate hides it while the weapon
 * panel is open, without closing it.
 */
#include "screens/superskill/UISuperSkillHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/weapon/UIWeaponDetailHandler.h"
#include "screens/weapon/UIWeaponHandler.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeapon.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/Weapon.h"
#include "framework/audio/AudioMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/util/StringHelper.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>

namespace Zor {

// _life serves as the owner of the advertisement callback, which captures this and so must not run
// after the handler is gone.
UISuperSkillHandler::UISuperSkillHandler() : _life(std::make_unique<engine::Object>()) {}
UISuperSkillHandler::~UISuperSkillHandler() = default;

UISuperSkillHandler* UISuperSkillHandler::Get() {
    Framework::UIMgr* screens = MainScreens::Get();
    return screens ? screens->GetUIHandler<UISuperSkillHandler>(Framework::SuperSkill) : nullptr;
}

void UISuperSkillHandler::OnCreate(engine::GameObject* ui) {
    _uiGo = ui;
    _progressList.clear();
    _icon = UIChildLookup::Find<engine::Image>(ui, "Bottom/Icon/Image");
    _adsBtn = UIChildLookup::Find<engine::Button>(ui, "Bottom/AdsBtn");
    _unlockBtn = UIChildLookup::Find<engine::Button>(ui, "Bottom/Unlock");
    _unlockBtnText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Unlock/Text");
    _desc = UIChildLookup::Find<engine::Text>(ui, "Bottom/Text");
    // The scene's units are numbered from 1 but the list from 0, so Unit_1 is _progressList[0]. A
    // unit that isn't found still takes its place, which keeps the later ones in step.
    for (int i = 1; i <= kUnits; ++i) {
        _progressList.emplace_back(UIChildLookup::Find(ui, "Bottom/Progress/Unit_" + std::to_string(i)));
    }
    if (engine::Button* ads = _adsBtn.get()) {
        ads->onClick.AddListener([this] { OnAdsClick(); });
    }
    if (engine::Button* unlock = _unlockBtn.get()) {
        unlock->onClick.AddListener([this] { OnUnlockClick(); });
    }
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        if (Framework::EffectCamera* effect = Framework::EffectCamera::instance.get()) {
            screens->SetCamera(Framework::SuperSkill, effect->camera.get());
        }
    }
}

void UISuperSkillHandler::OnShow(const Data& data) {
    _weaponHandler = UIWeaponHandler::Get();
    const std::string* id = ScreenDataItem<std::string>(data, 0);
    _weaponId = id ? *id : std::string();
    // SetProgress turns fills on but not off, so the bar has to be emptied here. Otherwise a
    // weapon at level 3 shown after one at level 9 would keep nine units lit.
    for (const engine::Ref<engine::GameObject>& unit : _progressList) {
        if (engine::GameObject* found = unit.get()) {
            UIWidgets::SetActive(UIChildLookup::Find(found, "Fill"), false);
        }
    }
    OnRefresh(_weaponId);
    // The test looks at the equipped weapon, not at the id the panel was opened with.
    const std::string& equipped = WeaponArchives::curUseWeapon();
    if (equipped.empty() || equipped == kOwnWeapon) {
        MainScreens::Close(Framework::SuperSkill);
    }
}

void UISuperSkillHandler::OnUpdate(float) {
    engine::GameObject* ui = _uiGo.get();
    if (ui && _weaponHandler) {
        const bool show = !_weaponHandler->isShow();
        // Comparing first avoids calling SetActive each frame when nothing has changed.
        if (ui->activeSelf() != show) {
            ui->SetActive(show);
        }
    }
}

void UISuperSkillHandler::OnRefresh() {
    OnRefresh(_weaponId);
}

void UISuperSkillHandler::OnRefresh(const std::string& weaponId) {
    // Callers may report a weapon without knowing what the panel shows; a different id, or a panel
    // whose object doesn't exist, is ignored here.
    if (weaponId != _weaponId || !_uiGo) {
        return;
    }
    const int lvl = WeaponArchives::GetWeaponLvlWithoutTalent(_weaponId);
    // Either way counts: level 6 or more brings the skill by itself, while at level 5 or below it
    // takes the unlocked mark in the archive. The level here leaves the talent out.
    const bool skill = lvl > kSkillAfterLvl || WeaponArchives::CheckWeaponHasSuperSkill(_weaponId);
    const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(_weaponId);
    if (!row) {
        engine::Log::Warning("UISuperSkill: no weapon row for \"" + _weaponId + "\"");
    }
    // Without a table row the weapon id itself is looked up as the text key, so the line is still
    // filled in.
    UIWidgets::SetText(_desc, Framework::StringHelper::Format(
                                  LanguageHelper::GetText(skill ? "UISuperSkill_Finished_Text" : "UISuperSkill_Bottom_Text"),
                                  LanguageHelper::GetText(row ? row->name : _weaponId), lvl));
    SetProgress(lvl);
    UIWidgets::SetText(_unlockBtnText, LanguageHelper::GetText(lvl >= UIWeaponDetailHandler::MaxLvl
                                                                   ? "UISuperSkill_Talent_Text"
                                                                   : "UISuperSkill_Unlock_Text"));
    // This check uses the level with the talent, unlike the texts above. A weapon at exactly
    // MaxLvl without a talent bonus keeps the panel open, with the button text pointing to the
    // talent.
    if (WeaponArchives::GetWeaponLvlWithTalent(_weaponId) > UIWeaponDetailHandler::MaxLvl) {
        MainScreens::Close(Framework::SuperSkill);
    }
}

void UISuperSkillHandler::Close(const std::string& weaponId) {
    if (weaponId == _weaponId) {
        MainScreens::Close(Framework::SuperSkill);
    }
}

void UISuperSkillHandler::SetProgress(int index) {
    // Levels outside the bar are cut to its size: with 13 units, level 15 lights 13 and a negative
    // level lights none.
    const int shown = std::clamp(index, 0, static_cast<int>(_progressList.size()));
    for (int i = 0; i < shown; ++i) {
        if (engine::GameObject* unit = _progressList[static_cast<size_t>(i)].get()) {
            UIWidgets::SetActive(UIChildLookup::Find(unit, "Fill"), true);
        }
    }
}

void UISuperSkillHandler::OnUnlockClick() {
    MainScreens::Open(Framework::WeaponDetail, {_weaponId});
}

void UISuperSkillHandler::OnAdsClick() {
    AdsMgr* ads = AdsMgr::Get();
    if (!ads) {
        engine::Log::Warning("UISuperSkill: no advertisements in this run");
        return;
    }
    // The skill goes to the weapon shown when the player asked, whatever the panel shows by the end.
    ads->PlayRewardAds(AdsMgr::FinishedAction(_life.get(), [this, weaponId = _weaponId](bool success) {
        if (!success) {
            return;
        }
        // The message and the analytics event depend on Main, but the unlock below doesn't, so a
        // missing Main can't cost the player the skill.
        if (Main* main = Main::Instance.get()) {
            main->ShowMsg(LanguageHelper::GetText("UINotice_dazhaojiesuo"));
            if (GSEventController* analytics = main->gSEventController.get()) {
                analytics->SendUnlockSuperSkillAds(weaponId, true);
            }
        }
        WeaponArchives::SetWeaponSkillUnlocked(weaponId);
        MainScreens::Close(Framework::SuperSkill);
        PlayUpgradeEffect();
    }));
}

void UISuperSkillHandler::PlayUpgradeEffect() {
    Role* self = CameraMng::SelfRole();
    // Without a character or a held weapon this step is skipped, and the skill stays recorded in
    // the archive.
    if (Weapon* held = self ? self->gameObject()->GetComponentInChildren<Weapon>() : nullptr) {
        held->UnlockSuperSkill();
    }
    UIWeaponDetailHandler::PlayAtSelf(kEffect);
    Framework::AudioMgr::PlayAudioSync(kSound, glm::vec3(0), 1);
}

} // namespace Zor
