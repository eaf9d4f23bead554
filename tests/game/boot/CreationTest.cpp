/*
 * Launches the shipped start scene and checks what the main object has built by the time the
 * launch returns: the order of its creation steps, its managers, the screen registry and the
 * matching events. The order is read from the start-up lines that the boot fixture picks out of
 * the log, so those lines are part of what is tested. Two tests read only the static registry and
 * launch nothing themselves. The last test damages a saved document before the launch and follows
 * how creation stops halfway.
 */
#include "BootFixture.h"

#include "data/docs/DocMgr.h"
#include "data/static/SDMatch.h"
#include "data/static/SDRole.h"
#include "fighters/bodyparts/BodyPartDatabase.h"
#include "fighters/input/InputMng.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/events/EventMgr.h"
#include "framework/resources/ResourceManager.h"
#include "framework/scenes/PreLoadSceneMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Const.h"
#include "game/cameras/CameraMng.h"
#include "game/config/GameConfigDatabase.h"
#include "game/debug/GM.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/startup/ScreenRegistry.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/AtomicFile.h"
#include "engine/ui/events/EventSystem.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace Zor {
namespace {

using CreationTest = BootFixture;

TEST_F(CreationTest, TheStartSceneCreatesTheMainObjectInItsFixedOrder) {
    Main* created = BuildLaunch();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->created());
    // Entries without a factory are left out, since the trace is expected to report only the
    // screens that have a handler.
    const auto withHandler = std::count_if(ScreenRegistry::Entries().begin(), ScreenRegistry::Entries().end(),
                                           [](const ScreenRegistry::Entry& entry) { return entry.make != nullptr; });
    // The whole list is compared, so a missing, added or swapped step fails, as does any change to
    // the wording of a start-up line.
    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "platform services set up, main object kept across scenes",
                           "static tables loaded: 33",
                           "screen manager, event bus and countdown pool made",
                           "weapon and body-part databases and input set up",
                           "player documents loaded",
                           "game configurations and pools set up",
                           "screens registered: " + std::to_string(withHandler),
                           "grade index 0",
                       }));
    EXPECT_EQ(created->channelType, Framework::EChannelType::Dorvik);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // Living in the persistent scene is what lets the main object outlast a scene change.
    EXPECT_EQ(created->gameObject()->scene(), &engine::Runtime::Get().persistentScene());
    EXPECT_FALSE(log.Contains("error"));
}

TEST_F(CreationTest, EveryLongLivedManagerIsFetchedFromTheObjectOrMade) {
    Main* created = BuildLaunch();
    ASSERT_NE(created, nullptr);
    engine::GameObject* object = created->gameObject();
    EXPECT_EQ(created->resMng, object->GetComponent<Framework::ResourceManager>());
    EXPECT_EQ(created->countdownHelper, object->GetComponent<Framework::CountdownHelper>());
    EXPECT_EQ(created->weaponDB, object->GetComponent<WeaponsDatabase>());
    EXPECT_EQ(created->bodyPartDB, object->GetComponent<BodyPartDatabase>());
    EXPECT_EQ(created->weaponMng, object->GetComponent<WeaponManager>());
    EXPECT_EQ(created->inputMng, object->GetComponent<InputMng>());
    EXPECT_EQ(created->gameCfgDB, object->GetComponent<GameConfigDatabase>());
    EXPECT_EQ(created->sceneMgr, object->GetComponent<Framework::PreLoadSceneMgr>());
    EXPECT_EQ(created->poolMgrCollection, object->GetComponent<PoolMgrCollection>());
    EXPECT_EQ(created->docMgr, object->GetComponent<DocMgr>());
    EXPECT_EQ(created->cameraMng, object->GetComponent<CameraMng>());
    EXPECT_EQ(created->gm, object->GetComponent<GM>());
    EXPECT_EQ(engine::EventSystem::current(), object->GetComponent<engine::EventSystem>())
        << "taps reach the screens";
    // These three are not looked up as components of the main object, so only their existence is
    // checked. The casts to a plain pointer let unrelated types share one loop.
    for (auto* made :
         {static_cast<const void*>(created->uiMgr.get()), static_cast<const void*>(created->eventMgr.get()),
          static_cast<const void*>(SDKMgr::instance.get())}) {
        EXPECT_NE(made, nullptr);
    }
    // The set-up calls ran: rows, layers, input slots, documents and configurations are there.
    EXPECT_FALSE(created->weaponDB->weaponsDic.empty());
    EXPECT_FALSE(created->inputMng->inputsList.empty());
    EXPECT_NE(created->docMgr->userInfoDoc(), nullptr);
    EXPECT_NE(created->gameCfgDB->GetGameConfig(GameType::Home), nullptr);
    EXPECT_FALSE(StaticData::SDMatch::dataList.empty()) << "the last of the 33 tables is loaded";
    // The pool of 200 countdown records takes 200 countdowns at once.
    for (int i = 0; i < 200; ++i) {
        // A result of -1 means that no countdown was registered. The assertion stops at the first
        // refusal and prints how many had been taken before it.
        ASSERT_NE(created->countdownHelper->Regist(1, {}), -1) << i;
    }
}

TEST_F(CreationTest, TheRegistryNamesEveryScreenOnceUnderItsTemplateFolder) {
    std::set<int32_t> ids;
    for (const ScreenRegistry::Entry& entry : ScreenRegistry::Entries()) {
        // The set refuses an id it already holds, so a duplicate is reported here with its number.
        EXPECT_TRUE(ids.insert(entry.id).second) << entry.id;
        EXPECT_TRUE(entry.mode == ScreenRegistry::kOverlay || entry.mode == ScreenRegistry::kCamera);
        EXPECT_FALSE(entry.templateName.empty());
    }
    EXPECT_EQ(ids.size(), 35u);
    // The set is sorted, so its first and last elements are the lowest and highest ids; together
    // with the count they pin the range of the registry.
    EXPECT_EQ(*ids.begin(), Framework::NoticeUI);
    EXPECT_EQ(*ids.rbegin(), Framework::UIWin);
}

TEST_F(CreationTest, EveryScreenHasAHandlerAndAShippedTemplate) {
    for (const ScreenRegistry::Entry& entry : ScreenRegistry::Entries()) {
        EXPECT_NE(entry.make, nullptr) << entry.id;
        // Loads the prefab by its real asset path, so a template name that does not match a
        // shipped file fails here and not when a player opens the screen.
        EXPECT_TRUE(engine::Assets::LoadPrefab("Assets/ABData/Prefabs/UI/" + std::string(entry.templateName)))
            << entry.templateName;
    }
}

TEST_F(CreationTest, OpeningAnUnknownScreenDoesNothing) {
    Main* created = BuildLaunch();
    ASSERT_NE(created, nullptr);
    // Counted after the launch and compared at the end, so an object that any of the calls below
    // leaves at the root of the active scene is noticed.
    const size_t before = engine::Runtime::Get().activeScene().GetRootGameObjects().size();
    constexpr int32_t kUnknown = 9999;
    created->uiMgr->OpenUISync(kUnknown);
    EXPECT_EQ(created->uiMgr->Find(kUnknown), nullptr);
    created->HideMatching();
    created->ShowMsg("hello");
    EXPECT_EQ(engine::Runtime::Get().activeScene().GetRootGameObjects().size(), before);
    EXPECT_FALSE(log.Contains("error"));
}

TEST_F(CreationTest, MatchingIsAnnouncedOnTheEventBus) {
    Main* created = BuildLaunch();
    ASSERT_NE(created, nullptr);
    float announcedTime = 0;
    int announcedPlayers = 0;
    int entries = 0;
    const Framework::Callback<float, int> onMatching = [&](float time, int players) {
        announcedTime = time;
        announcedPlayers = players;
    };
    const Framework::Callback<> onEntry = [&] { ++entries; };
    created->eventMgr->RegisterAction(Const::matchingStart, onMatching);
    created->eventMgr->RegisterAction(Const::matchEnterStart, onEntry);
    // Both fields must be set before ShowMatching, which announces the time unchanged and the
    // enemies plus one: 5 enemies become 6 players.
    created->matchingTime = 3.5f;
    created->enemyGenerCount = 5;
    created->ShowMatching();
    EXPECT_EQ(announcedTime, 3.5f);
    EXPECT_EQ(announcedPlayers, 6) << "the user counts among the players";
    created->ShowMatchEnterCD();
    EXPECT_EQ(entries, 1);
}

TEST_F(CreationTest, ALaterSceneMainObjectGivesWayToThePersistentOne) {
    Main* created = BuildLaunch();
    ASSERT_NE(created, nullptr);
    engine::SceneManager::LoadScene("FighterTestArena");
    // Gives the scene load and the removal of the extra main object time to finish before anything
    // is counted.
    Frames(3);
    EXPECT_EQ(Main::Instance.get(), created);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "FighterTestArena");
    int mains = 0;
    // Looks only at the root objects of each loaded scene; a main object placed under another
    // object would not be counted.
    for (engine::Scene* scene : engine::Runtime::Get().loadedScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            mains += root->GetComponent<Main>() != nullptr;
        }
    }
    EXPECT_EQ(mains, 1);
}

// Start-up data that cannot be read ends the creation step there, with one line of the main object
// after the loader's own, and asks the program to quit.
class BrokenDocumentTest : public BootFixture {
protected:
    // Must be called before BuildLaunch, because the documents are read during creation. The
    // folder is made first since a fresh save path may lack it, and the temporary stream closes at
    // the end of its statement, so the text is written out before the launch.
    void BreakUserInfo() {
        const std::filesystem::path file = Framework::LoadSaveSystem::savePath() / "USER_INFO.bytes";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "this is no document";
    }
};

TEST_F(BrokenDocumentTest, AnUnreadableDocumentStopsStartUpBeforeTheScreens) {
    BreakUserInfo();
    // Noted before the launch, so the comparison after five more frames shows that start-up did
    // not move on to another scene.
    const std::string scene = engine::SceneManager::GetActiveSceneName();
    Main* created = BuildLaunch();
    ASSERT_NE(created, nullptr);
    // The launch still returns the main object when creation breaks off, so a pointer that is not
    // null does not mean start-up succeeded; created() tells the two apart.
    EXPECT_FALSE(created->created());
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_TRUE(log.Contains("Main: a player document could not be read; start-up stops and the game exits"));
    const std::vector<std::string> trace = Trace();
    ASSERT_FALSE(trace.empty());
    // In a full start this line comes just before "player documents loaded", so finding it last
    // shows that creation ended at the documents.
    EXPECT_EQ(trace.back(), "weapon and body-part databases and input set up");
    // Nothing after the documents runs: no start-up sequence either.
    Frames(5);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), scene);
    EXPECT_EQ(engine::GameObject::Find("Logo(Clone)"), nullptr);
}

} // namespace
} // namespace Zor
