#include "fighters/items/Diamond.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace Zor {
namespace {

// The shipped diamond template behind a resource manager, with the game's layers; the shared diamond
// pool is emptied after each test.
class DiamondPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        engine::Runtime::Reset();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        ASSERT_TRUE(engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json"));
        engine::GameObject* object = engine::GameObject::Create("Pools");
        object->AddComponent<Framework::ResourceManager>()->Init();
        pools = object->AddComponent<PoolMgrCollection>();
    }
    void TearDown() override {
        PoolMgrCollection::diamondPoolMgr.Clear();
        engine::Runtime::Reset();
        engine::LayerMask::ResetNames();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        std::filesystem::remove_all(folder);
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-pools-" + std::to_string(::getpid()));
    PoolMgrCollection* pools = nullptr;
};

TEST_F(DiamondPoolTest, PreloadFillsThePoolWithHiddenDiamondsThatPointBackToTheirEntries) {
    pools->PreLoadDiamond();
    DiamondPoolMgr& pool = PoolMgrCollection::diamondPoolMgr;
    EXPECT_EQ(pool.capacity(), 20);
    EXPECT_EQ(pool.idleCount(), 20);
    const std::shared_ptr<DiamondPoolObj> entry = pool.Spawn();
    ASSERT_TRUE(entry && entry->diamond);
    EXPECT_EQ(entry->diamond->poolObj.lock(), entry);
    EXPECT_TRUE(entry->diamond->gameObject()->activeSelf()) << "spawning shows the diamond";
    pool.Despawn(entry);
    EXPECT_FALSE(entry->diamond->gameObject()->activeSelf()) << "returning hides it";
    EXPECT_EQ(pool.idleCount(), 20);
}

TEST_F(DiamondPoolTest, AfterTheGameEndsTheNextSpawnMakesANewDiamond) {
    pools->PreLoadDiamond();
    const std::shared_ptr<DiamondPoolObj> queued = PoolMgrCollection::diamondPoolMgr.Spawn();
    PoolMgrCollection::diamondPoolMgr.Despawn(queued);
    pools->OnGameEnd();
    EXPECT_EQ(PoolMgrCollection::diamondPoolMgr.idleCount(), 0);
    const std::shared_ptr<DiamondPoolObj> fresh = PoolMgrCollection::diamondPoolMgr.Spawn();
    ASSERT_TRUE(fresh && fresh->diamond);
    EXPECT_NE(fresh, queued);
    EXPECT_TRUE(fresh->diamond->gameObject()->activeSelf());
}

} // namespace
} // namespace Zor
