/*
 * Builds just enough of the game for pool tests and takes it down again. SetUp starts the
 * application in a folder of its own, clears the runtime and the loader, gives the asset system
 * the loader's source and reads the physics settings, and only then creates Main, whose pool
 * collection the tests reach through `pools`. TearDown resets the process-wide state.
 */
#pragma once

#include "framework/resources/ResourcesLoader.h"
#include "game/Main.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Zor {

// A main object over the shipped bundles, with the game's layers, its loader, countdowns and pools;
// the shared diamond pool is emptied after each test.
class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        engine::Runtime::Reset();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
        pools = engine::GameObject::Create("Main")->AddComponent<Main>()->poolMgrCollection;
        ASSERT_NE(pools, nullptr);
    }
    void TearDown() override {
        // Static, so it outlives the Main component that SetUp creates.
        PoolMgrCollection::diamondPoolMgr.Clear();
        engine::Runtime::Reset();
        engine::LayerMask::ResetNames();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        std::filesystem::remove_all(folder);
    }

    // The process id gives test processes running side by side separate folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-pools-" + std::to_string(::getpid()));
    PoolMgrCollection* pools = nullptr;
};

} // namespace Zor
