#pragma once

#include "../HubFixture.h"

#include "game/Main.h"
#include "services/ads/AdsMgr.h"
#include "services/ads/DorvikBannerVideo.h"
#include "services/ads/DorvikInterVideo.h"
#include "services/ads/DorvikMessageAD.h"
#include "services/ads/DorvikRewardVideo.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Zor {

// The platform hub with the publisher SDK scripted, no parameter service (the gaps keep their
// defaults) and a main object whose match count the test sets.
class AdsFixture : public HubFixture {
protected:
    using Calls = std::vector<std::string>;

    void SetUp() override {
        HubFixture::SetUp();
        engine::Settings::SetString(engine::Settings::PublisherServiceRoot, "");
    }
    // The hub with the bridge on and the privacy consent given or not, and the main object.
    void MakeAdsHub(bool consent = true) {
        main = engine::GameObject::Create("Game")->AddComponent<Main>();
        MakeHub();
        if (!consent) {
            hub->usePrivacy = true;
            hub->askConsent = true;
        }
    }
    AdsMgr& ads() { return *hub->AdsMgr_; }
    DorvikRewardVideo& reward() { return *dorvik().rewardVideo; }
    DorvikInterVideo& inter() { return *dorvik().interVideo; }
    DorvikMessageAD& message() { return *dorvik().messageAD; }

    long Count(const std::string& call) const { return std::count(sdk.calls.begin(), sdk.calls.end(), call); }
    // Frames of game time, rounded to whole frames.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // A message of the SDK to a wrapper, delivered at the next frame.
    static void Send(const char* receiver, const char* method) {
        engine::JavaBridge::SendMessage(receiver, method, "");
    }

    // What a requester's callback was called with, in order.
    struct Results {
        AdsMgr::FinishedAction Record() {
            return [this](bool result) { got.push_back(result); };
        }
        std::vector<bool> got;
    };

    Main* main = nullptr;
};

} // namespace Zor
