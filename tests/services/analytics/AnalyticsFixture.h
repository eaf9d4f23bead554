#pragma once

#include "tests/data/archives/ArchiveFixture.h"
#include "tests/support/ScriptedPublisherSdk.h"

#include "data/archives/Archives.h"
#include "game/Main.h"
#include "services/analytics/GAMgr.h"
#include "services/analytics/GSEventController.h"
#include "services/sdk/SDKMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zor {

using Calls = std::vector<std::string>;

// A launched player with stored documents, the platform hub on the main object with the publisher SDK
// scripted behind the bridge, and the main object's event producer; frames are the headless driver's.
class AnalyticsTest : public ArchiveTest {
public:
    static constexpr float kFrame = 1.0f / 60;

protected:
    // Frames a queued event may wait at most: one sending interval and a frame of rounding.
    static constexpr int kFramesPerEvent = static_cast<int>(GAMgr::kSendInterval * 60) + 2;

    // A returning player on the given tutorial step with the stored battle count; the consent counts as
    // given unless askForConsent (then the player's stored answer, none yet, decides).
    void StartPlayer(const std::string& guideStep, int battleCnt = 0, bool askForConsent = false) {
        CommonItemDoc common;
        for (const char* counter : {"Coin", "Diamond", "Cup"}) {
            (*common.mutable_itemdic())[counter] = 0;
        }
        common.set_guidestep(guideStep);
        common.set_battlecnt(battleCnt);
        StoreReturningPlayer(common);
        Restart();
        StartHub(askForConsent);
    }

    // The hub on the main object; askForConsent: the player's stored answer decides, as with a window.
    void StartHub(bool askForConsent) {
        Main* main = Main::Instance.get();
        hub = main->gameObject()->AddComponent<SDKMgr>();
        hub->usePrivacy = askForConsent;
        hub->askConsent = askForConsent;
        hub->closeDorvik = false;
        hub->Init();
        main->gSEventController = std::make_shared<GSEventController>();
        sdk.calls.clear();
    }

    GAMgr& queue() { return *hub->GAMgr_; }
    static GSEventController& events() { return *Main::Instance->gSEventController; }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    // Frames until every queued event has left and one more interval has passed, so that an event
    // that should not exist would have shown; the SDK's calls, which are taken.
    Calls Drain() {
        Frames(kFramesPerEvent * (static_cast<int>(queue().queue().size()) + 1));
        return std::exchange(sdk.calls, {});
    }
    Calls Sent(const std::function<void()>& action) {
        action();
        return Drain();
    }

    ScriptedPublisherSdk sdk;
    SDKMgr* hub = nullptr;
};

} // namespace Zor
