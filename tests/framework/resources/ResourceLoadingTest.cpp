/*
 * Drives bundle loading from a path to a usable asset and on to the release of idle bundles. The
 * fixture ships four bundles, where the role needs the hat and the hat needs the material, and a
 * manager loads them at once or over several frames. A load yields a shared record that holds the
 * records of its dependencies; instantiating from it or requiring an asset for an owner registers
 * a user. Release passes drop dead users and unload a bundle once its counted idle time has gone
 * past five seconds.
 */
#include "ShippedContent.h"

#include "../../engine/core/LogCapture.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"

#include "engine/assets/BundleReadQueue.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace Framework {
namespace {

using Bundle = ShippedContent::Bundle;

// Kept without its suffix, unlike the other paths, so that a test can have the manager append it.
const std::string kTable = "Assets/ABData/StaticData/SDWeapon";
const std::string kMaterial = "Assets/ABData/Materials/Fur.mat";
const std::string kHat = "Assets/ABData/Prefabs/Hat.prefab";
const std::string kRole = "Assets/ABData/Prefabs/Role.prefab";

uint32_t Hash(const std::string& path) {
    return FileHelper::Path2Hash(path);
}

// A character that needs a hat that needs a material, and a static table on its own.
class ResourceLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The content is shipped before the manager is initialised, so whatever the manager reads
        // from it is already in place.
        content.Ship({
            {kTable + ".bytes", "text", "table rows"},
            {kMaterial, "material", R"({"color": [1, 1, 1, 1]})"},
            {kHat, "prefab", R"({"name": "Hat"})", {kMaterial}},
            {kRole, "prefab", R"({"name": "Role", "children": [{"name": "Head"}]})", {kHat}},
        });
        manager = engine::GameObject::Create("Main")->AddComponent<ResourceManager>();
        manager->Init();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        // Loaded bundles and the index live in the loader, not in the manager, so resetting the
        // runtime alone would leave them to the next test.
        ResourcesLoader::Reset();
    }

    // Each frame after the worker has read what the last one asked for, so loads end on fixed frames.
    static void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            engine::BundleReadQueue::Get().WaitUntilRead();
            engine::Runtime::Get().Frame(seconds);
        }
    }
    // Lines of one kind, in order, to see what loaded when.
    std::vector<std::string> InfoLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.lines) {
            if (line.find(" dependcies") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    ShippedContent content{"loading"};
    LogCapture log;
    ResourceManager* manager = nullptr;
};

TEST_F(ResourceLoadingTest, SuffixesAreAppendedBeforeHashing) {
    std::shared_ptr<ResourceInfo> table = manager->LoadAssetSyncWithSuffix(kTable, EResSuffix::bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->hash, Hash(kTable + ".bytes"));
    EXPECT_EQ(table->RequireAsset<engine::TextAsset>(nullptr)->text(), "table rows");

    engine::GameObject* role = manager->InstantiatePrefab("Assets/ABData/Prefabs/Role");
    ASSERT_TRUE(role);
    EXPECT_EQ(role->name, "Role(Clone)");
    EXPECT_TRUE(role->FindInChildren("Head"));
}

TEST_F(ResourceLoadingTest, DependenciesLoadWithTheBundleAndAReloadOpensNoFile) {
    std::shared_ptr<ResourceInfo> role = manager->LoadAssetSync(kRole);
    ASSERT_TRUE(role);
    ASSERT_EQ(role->dependcies.size(), 1u);
    std::shared_ptr<ResourceInfo> hat = role->dependcies.front();
    EXPECT_EQ(hat->hash, Hash(kHat));
    ASSERT_EQ(hat->dependcies.size(), 1u);
    EXPECT_EQ(hat->dependcies.front()->hash, Hash(kMaterial));
    EXPECT_TRUE(ResourcesLoader::IsBundleLoaded(Hash(kMaterial)));

    // With the combined file gone, a load that opened it again would fail. Getting the same record
    // pointers and an empty log shows that the loaded bundles were reused.
    std::filesystem::remove(ResourcesLoader::COMBINE_BUNDLE_PATH());
    EXPECT_EQ(manager->LoadAssetSync(kRole), role) << "a loaded bundle is never opened again";
    EXPECT_EQ(manager->LoadAssetSync(kHat), hat);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourceLoadingTest, APathTheIndexLacksLoadsNothing) {
    const std::string path = "Assets/ABData/Prefabs/Nothing.prefab";
    EXPECT_FALSE(manager->LoadAssetSync(path));
    EXPECT_TRUE(log.Contains("error: can not find path " + std::to_string(Hash(path))));
    EXPECT_TRUE(log.Contains("error: load  " + path + " failed!!"));
    EXPECT_FALSE(manager->InstantiatePrefab("Assets/ABData/Prefabs/Nothing"));

    bool called = false;
    // Starts as a non-null record, so the last check proves that the callback passed null and did
    // not merely leave the variable untouched.
    std::shared_ptr<ResourceInfo> result = std::make_shared<ResourceInfo>(0, nullptr);
    manager->LoadAssetAsync(path, [&](std::shared_ptr<ResourceInfo> record) {
        called = true;
        result = record;
    });
    Frames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
}

TEST_F(ResourceLoadingTest, AWrongTypeOrNameGivesNullAndRecordsNoUser) {
    std::shared_ptr<ResourceInfo> hat = manager->LoadAssetSync(kHat);
    ASSERT_TRUE(hat);
    // This owner lives until the test ends. Had either failed request registered it, the passes
    // below could not unload the bundle.
    auto owner = std::make_shared<int>(0);
    EXPECT_FALSE(hat->RequireAsset<engine::TextAsset>(owner));
    EXPECT_FALSE(hat->RequireAsset<engine::Prefab>(owner, "no such sprite"));
    EXPECT_TRUE(hat->RequireAsset<engine::Prefab>(nullptr));
    // Thirty passes of 0.25 s count 7.5 s of idle time, past the five-second limit.
    for (int pass = 0; pass < 30; ++pass) {
        engine::Runtime::Get().Frame(0.25f);
        ResourcesLoader::CheckAssetBundle();
    }
    EXPECT_FALSE(ResourcesLoader::IsBundleLoaded(Hash(kHat))) << "the live owner was never recorded";
}

TEST_F(ResourceLoadingTest, TwoAsyncLoadsOfOnePathShareOneOpen) {
    std::vector<std::pair<int, std::shared_ptr<ResourceInfo>>> calls;
    manager->LoadAssetAsync(kTable + ".bytes",
                            [&](std::shared_ptr<ResourceInfo> record) { calls.emplace_back(1, record); });
    // The second request comes before any frame has run, so it has to join the first one's load;
    // both callbacks then receive the same record, in the order of the requests.
    manager->LoadAssetAsync(kTable + ".bytes",
                            [&](std::shared_ptr<ResourceInfo> record) { calls.emplace_back(2, record); });
    Frames(3);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    ASSERT_TRUE(calls[0].second);
    EXPECT_EQ(calls[0].second, calls[1].second);
    EXPECT_TRUE(calls[0].second->mainAsset);
    EXPECT_EQ(InfoLines().size(), 1u) << "the bundle was opened once";
}

TEST_F(ResourceLoadingTest, AnAsyncLoadOpensDependenciesFirst) {
    std::shared_ptr<ResourceInfo> role;
    manager->LoadAssetAsync(kRole, [&](std::shared_ptr<ResourceInfo> record) { role = record; });
    Frames(10);
    ASSERT_TRUE(role);
    // A bundle's line is logged as it opens, so the order of lines is the order of opening: the
    // material, which needs nothing, then the hat, then the role.
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "info: " + std::to_string(Hash(kMaterial)) + " has 0 dependcies",
                               "info: " + std::to_string(Hash(kHat)) + " has 1 dependcies",
                               "info: " + std::to_string(Hash(kRole)) + " has 1 dependcies",
                           }));
    ASSERT_EQ(role->dependcies.size(), 1u);
    // The synchronous load must return the very record the role holds; a second record for one
    // bundle would split its users between two lists.
    EXPECT_EQ(role->dependcies.front(), manager->LoadAssetSync(kHat));
}

TEST_F(ResourceLoadingTest, ASyncLoadDuringAnAsyncOneKeepsOneRecordPerBundle) {
    std::shared_ptr<ResourceInfo> asynchronous;
    manager->LoadAssetAsync(kMaterial, [&](std::shared_ptr<ResourceInfo> record) { asynchronous = record; });
    // No frame has run yet, so this load overtakes the pending one, which must then hand its
    // callback the existing record rather than make another.
    std::shared_ptr<ResourceInfo> synchronous = manager->LoadAssetSync(kMaterial);
    Frames(3);
    ASSERT_TRUE(synchronous);
    EXPECT_EQ(asynchronous, synchronous);
}

// With frames of 0.25 s, every pass adds exactly 0.25 s of idle time: 20 idle passes sum to 5.0 s,
// the 21st to 5.25 s, and the 22nd unloads.
TEST_F(ResourceLoadingTest, TheReleasePassRunsEvery300thFrameAndUnloadsAfterTheIdleTime) {
    // 300 frames of 0.25 s last 75 s, but a pass counts only the length of the frame it runs in,
    // which is why so many passes are needed. A sum of exactly 5.0 does not exceed the limit, and
    // the pass that brings it to 5.25 leaves the unloading to the next.
    engine::GameObject* copy = manager->InstantiatePrefab("Assets/ABData/Prefabs/Hat");
    ASSERT_TRUE(copy);
    engine::Destroy(copy);
    engine::Runtime::Get().Frame(0.25f);
    // The loop leaves the count at 6599. The next frame is number 6600, the 22nd multiple of 300,
    // and its pass does the unloading.
    while (engine::Time::frameCount() < 300 * 22 - 1) {
        engine::Runtime::Get().Frame(0.25f);
    }
    EXPECT_TRUE(ResourcesLoader::IsBundleLoaded(Hash(kHat)));
    engine::Runtime::Get().Frame(0.25f);
    EXPECT_FALSE(ResourcesLoader::IsBundleLoaded(Hash(kHat)));
    EXPECT_FALSE(ResourcesLoader::IsBundleLoaded(Hash(kMaterial)));
}

TEST_F(ResourceLoadingTest, ALiveUserKeepsItsBundleAndEveryDependencyLoaded) {
    engine::GameObject* role = manager->InstantiatePrefab("Assets/ABData/Prefabs/Role");
    std::shared_ptr<ResourceInfo> table = manager->LoadAssetSync(kTable + ".bytes");
    // The shared pointer keeps the text asset itself alive, whatever becomes of the bundle it came
    // from.
    std::shared_ptr<engine::TextAsset> rows = table->RequireAsset<engine::TextAsset>(nullptr);
    table.reset();
    // Forty passes count 10 s, twice the limit, so only a live user can explain a bundle that is
    // still loaded afterwards.
    for (int pass = 0; pass < 40; ++pass) {
        engine::Runtime::Get().Frame(0.25f);
        ResourcesLoader::CheckAssetBundle();
    }
    for (const std::string& path : {kRole, kHat, kMaterial}) {
        EXPECT_TRUE(ResourcesLoader::IsBundleLoaded(Hash(path))) << path;
    }
    EXPECT_FALSE(ResourcesLoader::IsBundleLoaded(Hash(kTable + ".bytes"))) << "a null user is never live";
    EXPECT_EQ(rows->text(), "table rows") << "bytes taken stay valid after the release";

    // One pass after the copy dies counts 0.25 s, far below the limit. The 25 that follow bring
    // the total to 26, more than the 22 an unload takes.
    engine::Destroy(role);
    engine::Runtime::Get().Frame(0.25f);
    ResourcesLoader::CheckAssetBundle();
    EXPECT_TRUE(ResourcesLoader::IsBundleLoaded(Hash(kRole))) << "released only after the idle time";
    for (int pass = 0; pass < 25; ++pass) {
        engine::Runtime::Get().Frame(0.25f);
        ResourcesLoader::CheckAssetBundle();
    }
    EXPECT_FALSE(ResourcesLoader::IsBundleLoaded(Hash(kRole)));
    EXPECT_FALSE(ResourcesLoader::IsBundleLoaded(Hash(kMaterial)));

    std::shared_ptr<ResourceInfo> again = manager->LoadAssetSync(kRole);
    ASSERT_TRUE(again) << "a released bundle loads anew";
    EXPECT_TRUE(again->InstantiateGo());
}

// Copies come and go all game long; the user lists keep only about as many entries as live users.
TEST_F(ResourceLoadingTest, DeadUsersAreDroppedSoUserListsStayBounded) {
    std::shared_ptr<ResourceInfo> hat = manager->LoadAssetSync(kHat);
    ASSERT_TRUE(hat);
    std::shared_ptr<ResourceInfo> material = hat->dependcies.front();
    // The one user that stays alive, so the lists should end up holding it and nothing else.
    auto keeper = std::make_shared<int>(0);
    hat->RequireAsset<engine::Prefab>(keeper);
    for (int round = 0; round < 50; ++round) {
        // Each turn leaves two dead users behind: a destroyed copy, and an int owned only by a
        // temporary pointer. 50 rounds of 20 turns make 2000 in all.
        for (int i = 0; i < 20; ++i) {
            engine::Destroy(hat->InstantiateGo());
            hat->RequireAsset<engine::Prefab>(std::make_shared<int>(i));
        }
        // Fifty frames cannot count on a pass that runs every 300th, so the bound on the lists has
        // to come from trimming while users are added.
        engine::Runtime::Get().Frame(1.0f / 60.0f);
    }
    for (const std::shared_ptr<ResourceInfo>& record : {hat, material}) {
        EXPECT_LE(record->userCount(), 64u) << "a thousand dead copies, one live owner";
    }
    ResourcesLoader::CheckAssetBundle();
    EXPECT_EQ(hat->userCount(), 1u) << "the release pass keeps only the live owner";
    EXPECT_EQ(material->userCount(), 1u);
    EXPECT_TRUE(ResourcesLoader::IsBundleLoaded(Hash(kHat)));

    keeper.reset();
    // This pass empties the list but counts hardly any idle time: dropping users and unloading the
    // bundle are separate steps.
    ResourcesLoader::CheckAssetBundle();
    EXPECT_EQ(hat->userCount(), 0u);
    EXPECT_TRUE(ResourcesLoader::IsBundleLoaded(Hash(kHat))) << "unloaded only after the idle time";
}

TEST_F(ResourceLoadingTest, ABrokenBundleOrIndexFailsTheLoadWithoutCrashing) {
    // The hat's record points into the middle of the combined file, the role's dependencies loop.
    const std::string hatBundle = ShippedContent::Encode({kHat, "prefab", R"({"name": "Hat"})"});
    // An index record needs only the path and the dependencies, so kind and content stay empty.
    // Offset 3 falls inside the hat's bundle, and what is read there as its start makes no sense.
    ResourceItem hat = ShippedContent::Item({kHat, "", ""}, 3);
    // Offset 0 is where the hat's intact bundle lies, so the role's record leads to readable bytes
    // and only the loop in its dependency list is at fault. The load therefore succeeds with that
    // dependency left out.
    ResourceItem role = ShippedContent::Item({kRole, "", "", {kRole}}, 0);
    ShippedContent::WriteFile(ResourcesLoader::COMBINE_BUNDLE_PATH(), hatBundle);
    content.WriteRc(ShippedContent::Index({hat, role}));

    EXPECT_FALSE(manager->LoadAssetSync(kHat));
    EXPECT_TRUE(log.Contains("main.d at offset 3 declares"));
    std::shared_ptr<ResourceInfo> loop = manager->LoadAssetSync(kRole);
    EXPECT_TRUE(log.Contains("depends on itself"));
    ASSERT_TRUE(loop) << "the bundle itself is fine";
    EXPECT_TRUE(loop->dependcies.empty());

    std::shared_ptr<ResourceInfo> asynchronous;
    // Forgets the role loaded above, so the asynchronous load has to meet the loop itself.
    ResourcesLoader::Reset();
    manager->LoadAssetAsync(kRole, [&](std::shared_ptr<ResourceInfo> record) { asynchronous = record; });
    Frames(5);
    EXPECT_TRUE(asynchronous);
}

// Twelve records, each listing the next twice, whose bundles cannot be read, and a last one the index
// lacks: a walk that follows every listing visits the last one 4096 times.
TEST_F(ResourceLoadingTest, ABundleListedManyTimesIsWalkedOncePerLoad) {
    constexpr int kLevels = 12;
    auto level = [](int i) { return "Assets/ABData/Chain/" + std::to_string(i); };
    std::vector<ResourceItem> items;
    for (int i = 0; i < kLevels; ++i) {
        // Offset 3 fails as in the previous test, so no level ever counts as loaded and a check
        // for loaded bundles would not cut the walk short.
        items.push_back(ShippedContent::Item({level(i), "", "", {level(i + 1), level(i + 1)}}, 3));
    }
    content.WriteRc(ShippedContent::Index(items));
    auto linesWith = [this](const std::string& text) {
        return std::count_if(log.lines.begin(), log.lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };

    EXPECT_FALSE(manager->LoadAssetSync(level(0)));
    EXPECT_EQ(linesWith("can not find path"), 1) << "one line for the one bundle the index lacks";
    EXPECT_EQ(linesWith("main.d at offset 3 declares"), kLevels) << "one line per unreadable bundle";

    // The second load must log the same number of lines again: a bundle is tried once within a
    // load, but its failure is not remembered for the next one.
    log.lines.clear();
    bool called = false;
    std::shared_ptr<ResourceInfo> asynchronous;
    manager->LoadAssetAsync(level(0), [&](std::shared_ptr<ResourceInfo> record) {
        called = true;
        asynchronous = record;
    });
    // Three frames a level, 36 in all, give the chain time to fail from end to end.
    Frames(3 * kLevels);
    EXPECT_TRUE(called);
    EXPECT_FALSE(asynchronous);
    EXPECT_EQ(linesWith("can not find path"), 1);
    EXPECT_EQ(linesWith("main.d at offset 3 declares"), kLevels);
}

TEST_F(ResourceLoadingTest, ASecondInitIsReportedAndWins) {
    // The manager from SetUp is already the instance. The newcomer logs an error and takes its
    // place all the same.
    ResourceManager* second = engine::GameObject::Create("Other")->AddComponent<ResourceManager>();
    second->Init();
    EXPECT_TRUE(log.Contains("error: already exist resource manager instance!!"));
    EXPECT_EQ(ResourceManager::instance.get(), second);
}

} // namespace
} // namespace Framework
