#pragma once

#include "data/static/StaticDataLoader.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/Const.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unistd.h>

namespace bench {

// The shipped fighter arena, read as the game reads it, to be edited by a benchmark before it is built.
inline constexpr const char* kFighterArena = "FighterTestArena";

// A fresh run over the shipped bundles: quiet log, empty runtime, physics world and layers, the fixed
// step, a data folder of the benchmark's own and the physics settings. False when the shipped content
// is missing.
inline bool OpenShippedContent(const std::string& benchName, float fixedStep) {
    engine::Log::SetQuiet(true);
    engine::Runtime::Reset();
    engine::PhysicsWorld::Reset();
    engine::LayerMask::ResetNames();
    engine::Time::SetFixedDeltaTime(fixedStep);
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("vurovir-" + benchName + "-bench-" + std::to_string(::getpid()));
    if (!engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), data)) {
        return false;
    }
    Framework::ResourcesLoader::Reset();
    engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
    return engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json");
}

// The object tree of the shipped fighter arena; none when it is missing.
inline std::optional<nlohmann::json> ShippedArenaTree() {
    auto text = engine::Assets::source()->ReadScene(kFighterArena);
    if (!text) {
        return std::nullopt;
    }
    return nlohmann::json::parse(*text);
}

// Loads the start-up tables through a loader of their own, then builds the (edited) arena into the
// active scene. The tables come first, as at the game's start-up: the scene's main object joins the
// weapon rows as it wakes, and a later load would leave it holding the rows of the run before.
inline bool BuildArena(const nlohmann::json& tree) {
    engine::GameObject* loader = engine::GameObject::Create("TableLoader");
    loader->AddComponent<Framework::ResourceManager>()->Init();
    const bool tables = Framework::StaticDataLoader::InitStaticData(
        Framework::StaticDataLoader::StartupTableNames(), Zor::Const::STATIC_DATA_PATH);
    engine::Runtime::Get().DestroyNow(loader);
    return tables &&
           engine::ObjectTree::BuildScene(tree, engine::Runtime::Get().activeScene(), kFighterArena);
}

} // namespace bench
