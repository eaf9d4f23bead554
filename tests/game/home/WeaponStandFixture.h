#pragma once

#include "tests/game/results/ResultScreenFixture.h"

#include "data/archives/WeaponArchives.h"
#include "fighters/ragdoll/APRController.h"
#include "game/home/HomeMgr.h"
#include "game/home/WeaponStation.h"

#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"
#include "engine/serial/SerialContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Zor {

// The home island after the tutorial's fight, with its weapon stands: the home scene's own, or, where
// the scene has none, the shipped stand template placed the way the scene places it (a node naming
// the template, with the stand component and its fields added). The user's character is moved onto
// and off the stands, as walking there would.
class WeaponStandFixture : public ResultScreenFixture {
protected:
    static constexpr const char* kStandTemplate = "Assets/ABData/Prefabs/Home/WeaponStation";
    // The weapons of the main stage's chain, each with its own stand.
    static inline const std::vector<std::string> kChain = {"Spear", "Hammer", "Bazooka", "FlashLight", "Vacuum"};
    // A spot of the island where nothing stands, for leaving a zone.
    static constexpr glm::vec3 kAway{2, 1, -8};
    static constexpr glm::vec3 kMainStagePoint{9, 0, -4};

    // Home, with mainStageWeapon on the main stage before the stands are set up ("" for none).
    Main* HomeWithStands(const std::string& mainStageWeapon) {
        Main* main = AtHome();
        if (!main) {
            return nullptr;
        }
        WeaponArchives::UnlockWeapon(mainStageWeapon);
        if (WeaponStation* stage = WeaponStation::mainStation()) {
            stage->InitWeapon(false);
        } else {
            BuildStand("", true, kMainStagePoint);
            // A row between the landing point and the house.
            const float row[] = {-10.5f, -7, -3.5f, 3.5f, 7};
            for (size_t i = 0; i < kChain.size(); ++i) {
                BuildStand(kChain[i], false, glm::vec3(row[i], 0, 1));
            }
        }
        Frames(2);
        return main;
    }

    static engine::GameObject* BuildStand(const std::string& weaponId, bool mainStage, const glm::vec3& at) {
        nlohmann::json station = {{"type", "WeaponStation"}, {"weaponId", weaponId}, {"mainStage", mainStage},
                                  {"offset", {0, 4, -6}}, {"angle", 25}};
        nlohmann::json node = {{"prefab", kStandTemplate},
                               {"name", mainStage ? "MainStage" : "Station_" + weaponId},
                               {"position", {at.x, at.y, at.z}},
                               {"components", {station}}};
        engine::SerialContext context;
        return engine::ObjectTree::Build(node, nullptr, engine::Runtime::Get().activeScene(), context);
    }

    // The home manager the zones read the landing from: the scene's, or one made for the test.
    static HomeMgr* Home() {
        if (!HomeMgr::instance) {
            HomeMgr::instance = engine::GameObject::Create("HomeMgr")->AddComponent<HomeMgr>();
        }
        return HomeMgr::instance.get();
    }

    // Puts the user's character down at the point and lets the physics see it there.
    static void MoveSelfTo(const glm::vec3& point) {
        Role* self = Self();
        ASSERT_NE(self, nullptr);
        self->apr->SetAllVelocityZero();
        self->apr->SetPosition(point + glm::vec3(0, 0.5f, 0));
        Frames(3);
    }
    static void StandOn(const WeaponStation* station) {
        ASSERT_NE(station, nullptr);
        MoveSelfTo(station->transform()->position());
    }

    static bool Active(const WeaponStation* station, const char* child) {
        const engine::Transform* found = station->transform()->Find(child);
        return found && found->gameObject()->activeSelf();
    }
    // The one effect of the three that is on, or "" when none is.
    static std::string ShownEffect(const WeaponStation* station) {
        std::string shown;
        for (const char* effect : {"UnlockingEffect", "NewWeaponEff", "FinishEffect"}) {
            if (Active(station, effect)) {
                shown += shown.empty() ? effect : std::string("+") + effect;
            }
        }
        return shown;
    }
};

} // namespace Zor
