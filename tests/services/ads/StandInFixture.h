#pragma once

#include "game/Main.h"
#include "services/ads/AdsMgr.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/desktop/DesktopScreenAdPresenter.h"
#include "services/sdk/SDKMgr.h"
#include "tests/engine/core/LogCapture.h"

#include "engine/core/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace Zor {

// The desktop stand-in of the publisher SDK with its on-screen advertisements, behind the hub of a
// run whose player gave the consent.
class StandInFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        StartRun();
    }
    // The stand-in and the hub, in the world as it is.
    void StartRun() {
        DesktopPublisherSdk::Install(std::make_shared<DesktopScreenAdPresenter>([this] { return language; }));
        engine::GameObject::Create("Game")->AddComponent<Main>();
        hub = engine::GameObject::Create("Main")->AddComponent<SDKMgr>();
        hub->usePrivacy = false;
        hub->closeDorvik = false;
        hub->Init();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        DesktopPublisherSdk::Uninstall();
        engine::Settings::Reset();
    }
    AdsMgr& ads() { return *hub->AdsMgr_; }
    static void Seconds(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            engine::Runtime::Get().Frame(1.0f / 60);
        }
    }

    LogCapture log;
    SDKMgr* hub = nullptr;
    // The language the game is played in, as the stand-in reads it.
    DesktopAdTexts::Language language = DesktopAdTexts::Language::English;
};

} // namespace Zor
