#pragma once

#include "tests/game/home/WeaponStandFixture.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "framework/screens/EUIType.h"
#include "game/home/BridgeTrigger.h"
#include "game/home/BuildingTrigger.h"
#include "screens/building/UIBridgeHandler.h"
#include "screens/building/UIBuildingHandler.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <string>

namespace Zor {

// The shipped home island's bridge and building plots, stood on by the user's character as walking
// there would, and their purchase screens tapped as the player taps them.
class BuildingPlotFixture : public WeaponStandFixture {
protected:
    static constexpr const char* kBridgePlot = "World/BridgePlot";
    static constexpr const char* kBuildingGroup = "World/House/Buildings";
    static constexpr const char* kCourtIslet = "World/CourtIslet";
    static constexpr const char* kConfirm = "Bottom/Finish/Confirm";

    // The child of that name under the object at path, hidden or not.
    static engine::GameObject* ChildOf(const std::string& path, const std::string& name) {
        engine::GameObject* parent = engine::GameObject::Find(path);
        engine::Transform* child = parent ? parent->transform()->Find(name) : nullptr;
        return child ? child->gameObject() : nullptr;
    }
    static BridgeTrigger* Bridge() {
        engine::GameObject* plot = engine::GameObject::Find(kBridgePlot);
        return plot ? plot->GetComponent<BridgeTrigger>() : nullptr;
    }
    // The plot of the room ("LivingRoom", "Bedroom") or of the court ("BasketballCourt").
    static BuildingTrigger* Plot(const std::string& building) {
        const std::string group = building == "BasketballCourt" ? kCourtIslet : kBuildingGroup;
        engine::GameObject* plot = ChildOf(group, building + "Plot");
        return plot ? plot->GetComponent<BuildingTrigger>() : nullptr;
    }

    static void SetGold(int gold) {
        if (gold > PlayerArchive::gold()) {
            PlayerArchive::AddGold(gold - PlayerArchive::gold());
        } else {
            PlayerArchive::CostGold(PlayerArchive::gold() - gold);
        }
    }
    // The middle of a plot's zone on the floor.
    static glm::vec3 ZoneOf(const engine::Component& plot) {
        const auto* box = plot.gameObject()->GetComponent<engine::BoxCollider>();
        glm::vec3 centre = plot.transform()->TransformPoint(box ? box->center() : glm::vec3(0));
        centre.y = 0;
        return centre;
    }
    // Stands in the plot's zone for the seconds given (after the frames the move itself takes).
    static void StandIn(const engine::Component& plot, float seconds) {
        MoveSelfTo(ZoneOf(plot));
        Frames(static_cast<int>(seconds * 60));
    }
    // Stands in the plot until its screen is up, closing the stand-in's interstitial.
    static void OpenFrom(const engine::Component& plot, int32_t screen, float delay) {
        StandIn(plot, delay + 0.2f);
        DismissAds();
        ASSERT_NE(View(screen), nullptr) << "standing on " << plot.gameObject()->name << " opened nothing";
    }
    static void TapConfirm(int32_t screen) {
        Tap(Child(screen, kConfirm));
        Frames(2);
    }

    // A home visit ends and the next begins: to the next fight and back, the home scene loaded again,
    // and the landing's result taken.
    static void VisitAgain() {
        Rules()->OnSelfDead();
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0) << "no fight started from home";
        Rules()->OnSelfDead();
        ASSERT_GE(UntilStarted(GameType::Home), 0) << "home did not start after the fight";
        ASSERT_GE(FramesUntil([] { return Self() && !Self()->isLeafing; }, kRoundFrames), 0) << "no landing";
        Frames(60 * 2);
        DismissAds();
        TakeLandingResult();
    }
};

} // namespace Zor
