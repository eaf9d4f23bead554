#pragma once

#include "tests/game/top/TopScreensFixture.h"
#include "tests/support/SceneRoots.h"

#include "data/archives/AdsArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeapon.h"
#include "framework/screens/EUIType.h"
#include "screens/wheel/UIWeaponTryHandler.h"
#include "screens/wheel/UIZhuanPanHandler.h"

#include "engine/core/Random.h"
#include "engine/render/assets/Sprite.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Image.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <functional>
#include <string>

namespace Zor {

// The weapon trial offer and the prize wheel at home on the shipped run, driven by the player's taps
// and the desktop stand-in's advertisements.
class WheelFixture : public TopScreensFixture {
protected:
    static constexpr int kTry = Framework::UIWeaponTryAds;
    static constexpr int kWheel = Framework::UIZhuanPan;
    static constexpr int kSecond = 60;
    static constexpr int kTopLvl = 13;
    static constexpr const char* kBurst = "DZ_jiesuo";

    static void OpenTry(const std::string& weapon) {
        MainObject()->uiMgr->OpenUISync(kTry, {std::any(weapon)});
        Frames(2);
        DismissAds();
    }
    static void OpenWheel() {
        MainObject()->uiMgr->OpenUISync(kWheel);
        Frames(2);
    }
    static bool Shown(int id, const std::string& path) {
        const engine::GameObject* child = Child(id, path);
        return child && child->activeInHierarchy();
    }
    static std::string SpriteOf(int id, const std::string& path) {
        const engine::GameObject* child = Child(id, path);
        const engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : "<none>";
    }
    static engine::Transform* Disc() {
        engine::GameObject* disc = Child(kWheel, "ZhuanPan/CircleBg");
        return disc ? disc->transform() : nullptr;
    }
    // The disc's turn about z in degrees, -180..180.
    static float DiscAngle() {
        const glm::vec3 right = Disc()->localRotation() * glm::vec3(1, 0, 0);
        return glm::degrees(std::atan2(right.y, right.x));
    }

    // A seed under which the wheel's draw gives the sector and the turns.
    static uint32_t SeedFor(int index, int turns) {
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            engine::Random::InitState(seed);
            const int drawnIndex = engine::Random::Range(0, UIZhuanPanHandler::kSectorCount);
            const int drawnTurns = engine::Random::Range(UIZhuanPanHandler::kMinTurns, UIZhuanPanHandler::kMaxTurns + 1);
            if (drawnIndex == index && drawnTurns == turns) {
                return seed;
            }
        }
        ADD_FAILURE() << "no seed draws sector " << index << " with " << turns << " turns";
        return 0;
    }
    // The start button pressed with the draw fixed: the press itself, as the button calls it, so no
    // other frame's randomness comes between the seed and the draw. Returns the disc's whole turn,
    // summed frame by frame until it stops.
    static float SpinTo(int index, int turns) {
        engine::Random::InitState(SeedFor(index, turns));
        UIZhuanPanHandler::Get()->OnStartClick();
        float turned = 0;
        float last = DiscAngle();
        for (int frame = 0; frame < static_cast<int>(UIZhuanPanHandler::kSpinTime * kSecond) + 5; ++frame) {
            Step();
            const float now = DiscAngle();
            turned += std::remainder(now - last, 360.0f);
            last = now;
        }
        return turned;
    }
    // Up to the result panel after the sector's glow.
    static void WaitForResult() { Frames(static_cast<int>(UIZhuanPanHandler::kHighlightTime * kSecond) + 5); }

    // Every owned weapon but `weapon` at the top level, and `weapon` owned at the level: the only one
    // an upgrade can go to.
    static void OnlyUpgradable(const std::string& weapon, int lvl) {
        for (const auto& row : StaticData::SDWeapon::dataList) {
            if (WeaponArchives::HasWeapon(row.id)) {
                WeaponArchives::UpgradeWeaponLvl(row.id, kTopLvl);
            }
        }
        WeaponArchives::ConfirmNewWeapon(weapon);
        WeaponArchives::UpgradeWeaponLvl(weapon, lvl - WeaponArchives::GetWeaponLvlWithoutTalent(weapon));
    }
    // The upgrade's bursts that start over the frames, each frame after `each` ran.
    static int BurstsOver(int frames, const std::function<void()>& each = {}) {
        int bursts = 0;
        int alive = RootsNamed(kBurst);
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            if (each) {
                each();
            }
            const int now = RootsNamed(kBurst);
            bursts += std::max(0, now - alive);
            alive = now;
        }
        return bursts;
    }
};

} // namespace Zor
