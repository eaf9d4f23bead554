#pragma once

#include "tests/game/rules/RulesFixture.h"

#include "game/home/HomeMgr.h"
#include "game/home/HomeTrigger.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/LayerMask.h"

#include <string>
#include <vector>

namespace Zor {

// The shipped home island with the user's character landed on its open lawn and the home manager
// present, and the furniture spots and zones a test lays there. Error lines from the landing on are kept.
class HomeTriggerFixture : public RulesFixture {
protected:
    // A zone 3.3 by 2.2 across, tall enough to take the standing character.
    static constexpr glm::vec3 kZone{3.3f, 3, 2.2f};
    // Frames a spot waits before it opens, and a few more.
    static constexpr int kInitFrames = static_cast<int>(HomeTrigger::kInitDelay * 60) + 5;

    void SetUp() override {
        RulesFixture::SetUp();
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        engine::Input::InjectMouseButton(0, false);
        engine::Log::RemoveListener(listener_);
        RulesFixture::TearDown();
    }

    void StartLandedHome() {
        StartHome();
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        self = MakeSelf(kLawn);
        ASSERT_NE(self, nullptr);
        if (!HomeMgr::instance) {
            // A scene without its manager gets one, registered here should it not register itself.
            HomeMgr* made = engine::GameObject::Create("HomeMgr")->AddComponent<HomeMgr>();
            if (!HomeMgr::instance) {
                HomeMgr::instance = made;
            }
        }
        HomeMgr::instance->endLeafing = true;
        Frames(5);
        // The boot's own lines (no time server in a test) are not the home island's.
        errors.clear();
    }

    // A trigger zone of the given size on the floor at that point, its object inactive so the test
    // sets its parts before it wakes.
    static engine::GameObject* MakeZone(const std::string& name, const glm::vec3& at, const glm::vec3& size = kZone) {
        engine::GameObject* zone = engine::GameObject::Create(name);
        zone->SetActive(false);
        zone->SetLayer(engine::LayerMask::NameToLayer("Item"));
        zone->transform()->SetPosition(at);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        box->SetCenter(glm::vec3(0, size.y / 2, 0));
        return zone;
    }
    // A furniture spot selling the item, with its stand point a little in front of it.
    static HomeTrigger* MakeSpot(EHomePlace place, const std::string& item, const glm::vec3& at) {
        engine::GameObject* zone = MakeZone("Spot_" + item, at);
        auto* spot = zone->AddComponent<HomeTrigger>();
        spot->homePos = place;
        spot->defaultId = item;
        engine::GameObject* stand = engine::GameObject::Create("StandPos", zone->transform());
        stand->transform()->SetLocalPosition(glm::vec3(0, 1, -2.5f));
        spot->roleStandPos = stand;
        zone->SetActive(true);
        return spot;
    }
    // The shipped scene's own spot selling the item; null when the scene lacks it.
    static HomeTrigger* ShippedSpot(const std::string& item) {
        engine::GameObject* spot = engine::GameObject::Find("World/House/Spots/Spot_" + item);
        return spot ? spot->GetComponent<HomeTrigger>() : nullptr;
    }
    // The user's character stands at the point on the floor (its root a metre up).
    void WalkTo(const glm::vec3& at, int frames = 3) {
        Place(self, at + glm::vec3(0, 1, 0));
        Frames(frames);
    }
    static void Touch(bool down) { engine::Input::InjectMouseButton(0, down); }
    static int FramesOf(float seconds) { return static_cast<int>(seconds * 60) + 2; }

    // The open lawn in front of the house, away from the coin rain and the coin-round pad.
    static constexpr glm::vec3 kLawn{6, 1, -4};

    Role* self = nullptr;
    std::vector<std::string> errors;

private:
    int listener_ = -1;
};

} // namespace Zor
