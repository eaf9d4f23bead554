#pragma once

#include "tests/game/results/ResultScreenFixture.h"
#include "tests/support/SceneRoots.h"

#include "data/archives/WeaponArchives.h"
#include "framework/screens/EUIType.h"
#include "screens/weapon/UIWeaponDetailHandler.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/widgets/Image.h"

#include <any>
#include <string>
#include <vector>

namespace Zor {

// The weapon detail screen at home on the shipped run: the user owns a weapon at a chosen level and
// diamonds, opens the screen for it and taps its buttons.
class WeaponDetailFixture : public ResultScreenFixture {
protected:
    static constexpr int kId = Framework::WeaponDetail;
    static constexpr const char* kTwo = "Bottom/Btns/TwoUpgradeBtn";
    static constexpr const char* kThree = "Bottom/Btns/ThreeUpgradeBtn";
    static constexpr const char* kTalentBtns = "Bottom/Btns/TwoTalentBtn";

    // At home, owning the weapon at the level with exactly that many diamonds.
    static void Own(const std::string& weapon, int lvl, int diamonds) {
        WeaponArchives::ConfirmNewWeapon(weapon);
        WeaponArchives::UpgradeWeaponLvl(weapon, lvl - WeaponArchives::GetWeaponLvlWithoutTalent(weapon));
        SetDiamonds(diamonds);
    }
    static void SetDiamonds(int diamonds) {
        PlayerArchive::CostDiamond(PlayerArchive::diamond());
        PlayerArchive::AddDiamonds(diamonds);
    }
    static void Open(const std::string& weapon) {
        MainObject()->uiMgr->OpenUISync(kId, {std::any(weapon)});
        Frames(2);
        DismissAds();
    }
    static void Close() {
        MainObject()->uiMgr->CloseUI(kId);
        Frames(2);
    }
    static UIWeaponDetailHandler* Handler() { return UIWeaponDetailHandler::Get(); }
    static int Level(const std::string& weapon) { return WeaponArchives::GetWeaponLvlWithoutTalent(weapon); }

    static bool Shown(const std::string& path) {
        const engine::GameObject* child = Child(kId, path);
        return child && child->activeInHierarchy();
    }
    static void TapAt(const std::string& path) {
        ASSERT_TRUE(Shown(path)) << path << " is not on the screen";
        Tap(Child(kId, path));
        Frames(2);
    }
    static float Fill(const std::string& path) {
        const engine::GameObject* child = Child(kId, path);
        const engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
        return image ? image->fillAmount : -1;
    }
    static std::string SpriteOf(const std::string& path) {
        const engine::GameObject* child = Child(kId, path);
        const engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : "<none>";
    }
    static std::string Bar(int index, const std::string& part) {
        return "Bottom/Upgrade/Item_" + std::to_string(index) + "/" + part;
    }
    // Root objects of the scene whose names start with the effect's.
    static int EffectsNamed(const std::string& name) { return RootsNamed(name); }
};

} // namespace Zor
