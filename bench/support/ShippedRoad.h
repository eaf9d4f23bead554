#pragma once

#include "bench/support/ArenaScope.h"
#include "bench/support/ShippedArena.h"

#include "data/docs/LoadSaveSystem.h"
#include "framework/scenes/SceneMgr.h"
#include "game/Main.h"
#include "game/rules/GameRuleMng.h"
#include "game/spawning/GameResMng.h"

#include "engine/assets/Assets.h"
#include "engine/assets/BundleReadQueue.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/net/Network.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace bench {

// The road of a new player's run on the shipped content, played headless the way the game starts:
// the start scene boots, the tutorial's fight and home are passed, and the fight after them starts.

inline Zor::Main* RoadMain() {
    return Zor::Main::Instance.get();
}
inline Zor::GameRuleMng* RoadRules() {
    return RoadMain() ? RoadMain()->gameRuleMng.get() : nullptr;
}
inline Zor::GameResMng* RoadSpawning() {
    return RoadMain() ? RoadMain()->gameResMng.get() : nullptr;
}

// More frames than any step of the road takes (a load, the logo, a drop-in).
inline constexpr int kRoadFrames = 3000;

// One frame of that many seconds, after the bundle reader has read what earlier frames asked for, so
// a load lands on the same frame however busy the machine is.
inline void RoadFrame(float step) {
    engine::BundleReadQueue::Get().WaitUntilRead();
    engine::Runtime::Get().Frame(step);
}

// Frames until the condition holds; false when the budget ran out first.
inline bool RoadFramesUntil(const std::function<bool()>& done, int budget, float step) {
    for (int i = 0; i < budget && !done(); ++i) {
        RoadFrame(step);
    }
    return done();
}

// A load that the last battle's end asked for is let finish before the run is emptied: the scene
// switcher outlives the run, and would refuse every later load while one is pending. False when it
// does not finish.
inline bool SettleLoad(float step) {
    return RoadFramesUntil([] { return !Framework::SceneMgr::isLoading(); }, kRoadFrames, step);
}

// The game of that kind has started in its scene and is not loading the next.
inline bool RoadStarted(Zor::GameType type) {
    const Zor::Main* main = RoadMain();
    return main && main->isStartGame && !main->loadingScene && Zor::Main::CurGameType() == type;
}

// A new player's run over the shipped bundles (or the source edit makes of them), seeded, booted
// through the start scene; the main object, or null when the start scene did not build it.
inline Zor::Main* BootNewPlayer(const std::string& benchName, float step, uint32_t seed,
                                const std::function<std::unique_ptr<engine::AssetSource>(
                                    std::unique_ptr<engine::AssetSource>)>& edit = {}) {
    if (!SettleLoad(step) || !OpenShippedContent(benchName, step)) {
        return nullptr;
    }
    if (edit) {
        engine::Assets::SetSource(edit(Framework::ResourcesLoader::CreateAssetSource(true)));
    }
    // The time server is a closed port on this machine: nothing leaves it.
    engine::Settings::SetString(engine::Settings::TimeServer, "127.0.0.1");
    engine::Settings::SetInt(engine::Settings::TimeServerPort, 9);
    engine::Network::SetReachabilityOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    std::filesystem::remove_all(engine::Application::persistentDataPath() / "UserFiles");
    Framework::LoadSaveSystem::Setup();
    // Started as the headless game starts.
    engine::Platform::Start(true);
    engine::Random::InitState(seed);
    auto launch = engine::Assets::source()->ReadScene("Launch");
    if (!launch || !engine::ObjectTree::BuildScene(nlohmann::json::parse(*launch),
                                                   engine::Runtime::Get().activeScene(), "Launch")) {
        return nullptr;
    }
    return RoadMain();
}

// The tutorial's fight ends at once, and so does home (after atHome ran there): true when the fight
// after them has started.
inline bool PassTutorialAndHome(float step, const std::function<void()>& atHome = {}) {
    for (const Zor::GameType type : {Zor::GameType::NormalFight, Zor::GameType::Home}) {
        if (!RoadFramesUntil([type] { return RoadStarted(type) && RoadRules(); }, kRoadFrames, step)) {
            return false;
        }
        if (type == Zor::GameType::Home && atHome) {
            atHome();
        }
        RoadRules()->OnSelfDead();
    }
    return RoadFramesUntil([] { return RoadStarted(Zor::GameType::NormalFight) && RoadSpawning(); },
                           kRoadFrames, step);
}

// Empties the run when the benchmark ends, and lets the network and settings go.
struct RoadScope : ArenaScope {
    explicit RoadScope(float step) : step(step) {}
    ~RoadScope() {
        SettleLoad(step);
        engine::Network::SetReachabilityOverride(std::nullopt);
        engine::Platform::Shutdown();
        engine::Settings::Reset();
        std::filesystem::remove_all(engine::Application::persistentDataPath());
    }
    float step;
};

} // namespace bench
