/*
 * Drives whole games from boot through fights, home and coin rounds, and checks which scene loads
 * next, how games are counted and what reaches the disk. A test boots a main object, waits for the
 * first fight, then ends the running game so that the rules load the next kind. The steps
 * therefore build on each other, and a count or a must-load scene carries over from one to the
 * next. Saved state is read back through a separate document manager, and a relaunch is played by
 * resetting the world over the same data folder.
 */
#include "RoadFixture.h"

#include "data/archives/BattleCardArchive.h"
#include "data/docs/userInfo.pb.h"
#include "fighters/role/Player.h"
#include "data/static/SDNormalFightGener.h"
#include "game/MapManager.h"

#include "../../engine/core/LogCapture.h"

#include <algorithm>
#include <vector>

namespace Zor {
namespace {

class RoadTest : public RoadFixture {
protected:
    // Boots and runs up to the start of the first game, the tutorial's fight of a new player.
    Main* BootToFirstFight() {
        Main* main = Boot();
        // These checks are EXPECT because a gtest ASSERT needs a function that returns void. After
        // a failure here the caller still gets the pointer and runs on.
        EXPECT_TRUE(main->created());
        EXPECT_GE(UntilStarted(GameType::NormalFight), 0) << "the first fight never started";
        // The spawning manager made the user's slot with the user's first character; the results of
        // a game are booked only for it.
        EXPECT_NE(main->selfBattlePlayer, nullptr) << "the first fight made no slot for the user";
        return main;
    }
    // Ends the running game and runs until the next one of that kind has started.
    static void EndAndStart(GameType next) {
        EndGame();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_GE(UntilStarted(next), 0) << "no " << GameTypeName(next) << " game started";
    }
    // What the data folder holds now.
    struct Saved {
        int battleCnt = 0;
        std::string mustLoadScene;
    };
    // Loads the documents into a second DocMgr on a throwaway object, so the values come from the
    // files and not from the running manager's memory. A change that was made but not saved
    // therefore shows up as a difference. The values are copied into Saved before the object is
    // destroyed, since the documents belong to its manager.
    static Saved OnDisk() {
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        Saved saved{docs->commonItemDoc()->battlecnt(), docs->userInfoDoc()->mustloadscene()};
        engine::Runtime::Get().DestroyNow(object);
        return saved;
    }
    static bool Holds(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

TEST_F(RoadTest, TheRoadGoesFromTheFirstFightHomeAndOnToAMatchedFight) {
    Main* main = BootToFirstFight();
    std::vector<GameType> ended;
    // Added once the first fight runs, so the list holds only games that end from here on. Three
    // EndAndStart calls give fight, home, fight; the home still running at the end is not in it.
    main->GameEndAction.Add([&ended](GameType type) { ended.push_back(type); });
    EXPECT_EQ(main->curGameConfig->targetSceneName, "01 - Worlds 1");
    EXPECT_FALSE(main->needMatching) << "the first game since launch shows no matching";
    EXPECT_FALSE(main->firstOpenGame);
    EXPECT_FALSE(main->initScene);
    EXPECT_EQ(main->CurGameCount, 1);
    ASSERT_NE(main->sceneConfig.get(), nullptr);
    EXPECT_NE(main->mapMng.get(), nullptr);
    EXPECT_NE(main->gameResMng.get(), nullptr);

    bool fired = false;
    // Registered in the fight and due after it has ended. The 180 frames run at home are three
    // seconds at 60 frames a second, long enough for a surviving countdown of 2 to fire.
    const int countdown = main->countdownHelper->Regist(2, [&fired](const std::any&) { fired = true; });
    EndAndStart(GameType::Home);
    EXPECT_EQ(main->curGameConfig->targetSceneName, "Home");
    EXPECT_EQ(main->lastGameConfig->type, GameType::NormalFight);
    EXPECT_EQ(main->CurGameCount, 1) << "a home load is no game";
    Frames(180);
    EXPECT_FALSE(fired) << "a countdown of the fight outlived its scene";
    EXPECT_EQ(main->countdownHelper->GetData(countdown), nullptr);
    EXPECT_EQ(OnDisk().battleCnt, 1) << "the finished fight is saved";

    EndAndStart(GameType::NormalFight);
    EXPECT_TRUE(main->needMatching);
    EXPECT_EQ(main->CurGameCount, 2);
    EndAndStart(GameType::Home);
    EXPECT_EQ(main->CurGameCount, 2);
    EXPECT_EQ(OnDisk().battleCnt, 2);
    EXPECT_EQ(ended, (std::vector<GameType>{GameType::NormalFight, GameType::Home, GameType::NormalFight}));
}

// Starts from the shipped first scene through BuildLaunch instead of the hand-built object of
// Boot, so the scene's own setup is covered too.
TEST_F(RoadTest, FromTheShippedFirstSceneTheRoadLoadsTheFightThenHomeThenAFightAgain) {
    Main* main = BuildLaunch();
    ASSERT_NE(main, nullptr);
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0) << "a new player's first game is the tutorial's fight";
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "01 - Worlds 1");
    EXPECT_NE(main->selfBattlePlayer, nullptr) << "the first fight made no slot for the user";
    EndAndStart(GameType::Home);
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "Home");
    EndAndStart(GameType::NormalFight);
    EXPECT_TRUE(main->needMatching);
    EXPECT_EQ(main->CurGameCount, 2);
}

TEST_F(RoadTest, ACoinRoundCountsAsAGameAndItsNextTypeChangesOnlyTheRunningCopy) {
    Main* main = BootToFirstFight();
    EndAndStart(GameType::Home);
    // The coin-round entry sends the player on by changing the running game's next kind.
    main->curGameConfig->nextType = GameType::BonusCoin;
    EndAndStart(GameType::BonusCoin);
    EXPECT_EQ(main->curGameConfig->targetSceneName, "03 - Bonus Coin");
    EXPECT_EQ(main->CurGameCount, 2);
    EXPECT_EQ(main->gameCfgDB->GetGameConfig(GameType::Home)->nextType, GameType::NormalFight);
    EndAndStart(GameType::Home);
    EXPECT_EQ(main->CurGameCount, 2);
    EndAndStart(GameType::NormalFight);
    EXPECT_EQ(main->CurGameCount, 3);
}

TEST_F(RoadTest, UnlockedArenasMakeTheLastTheMustLoadSceneWhichTheNextFightSpends) {
    Boot();
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    BattleCardDoc* cards = Main::Instance->docMgr->battleCardDoc();
    for (const char* scene : {"Unlocked A", "Unlocked B", "02 - Worlds 2"}) {
        cards->add_scenelist(scene);
    }
    // The second boot reads the cards from disk, so they must be saved before Restart drops the
    // running world.
    Main::Instance->docMgr->SaveBattleCardDoc();
    Restart();

    Main* main = Boot();
    // Checked before any frame runs: the boot picks the last unlocked scene and saves it, and the
    // coming fight's load clears it again in memory and on disk.
    EXPECT_EQ(main->gameCfgDB->mustLoadScene(), "02 - Worlds 2");
    EXPECT_EQ(OnDisk().mustLoadScene, "02 - Worlds 2");
    const std::vector<std::string>& arenas = main->gameCfgDB->GetGameConfig(GameType::NormalFight)->sceneNames;
    EXPECT_TRUE(Holds(arenas, "Unlocked A") && Holds(arenas, "Unlocked B") && Holds(arenas, "02 - Worlds 2"));
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    EXPECT_EQ(main->curGameConfig->targetSceneName, "02 - Worlds 2");
    EXPECT_EQ(main->mapMng->edgeType, EdgeType::Cube);
    EXPECT_EQ(main->gameCfgDB->mustLoadScene(), "");
    EXPECT_EQ(OnDisk().mustLoadScene, "");
}

TEST_F(RoadTest, AnArenaUnlockedAtHomeIsTheNextFightsArena) {
    Main* main = BootToFirstFight();
    EndAndStart(GameType::Home);
    // The battle card that unlocks the second arena.
    BattleCardArchive::AddScene("02 - Worlds 2");
    EndAndStart(GameType::NormalFight);
    EXPECT_EQ(main->curGameConfig->targetSceneName, "02 - Worlds 2");
    EXPECT_EQ(main->gameCfgDB->mustLoadScene(), "");
}

TEST_F(RoadTest, AddNewSceneAppendsNewNamesAndLeavesTheLastAsMustLoadForFightsOnly) {
    Main* main = BootToFirstFight();
    GameConfigDatabase& database = *main->gameCfgDB;
    struct Case {
        const char* what;
        GameType type;
        std::vector<std::string> names;
        // Passes a null pointer instead of the names, which is a different input from an empty
        // list.
        bool absent;
        std::vector<std::string> fightScenes;
        std::vector<std::string> coinScenes;
        std::string mustLoad;
    };
    // The cases share one database, so their order matters and each expected list includes what
    // earlier cases added. The repeated name appends X once, skips the arena already there and
    // leaves X as must-load; the next case appends Y, does not append the empty name, and its
    // empty last entry clears X.
    const std::vector<Case> cases = {
        {"an absent list", GameType::NormalFight, {}, true, {"01 - Worlds 1"}, {"03 - Bonus Coin"}, ""},
        {"a repeated name", GameType::NormalFight, {"X", "01 - Worlds 1", "X"}, false, {"01 - Worlds 1", "X"},
         {"03 - Bonus Coin"}, "X"},
        {"an empty last name", GameType::NormalFight, {"Y", ""}, false, {"01 - Worlds 1", "X", "Y"},
         {"03 - Bonus Coin"}, ""},
        {"a coin-round scene", GameType::BonusCoin, {"Z"}, false, {"01 - Worlds 1", "X", "Y"},
         {"03 - Bonus Coin", "Z"}, ""},
        {"a kind without configuration", GameType::Null, {"W"}, false, {"01 - Worlds 1", "X", "Y"},
         {"03 - Bonus Coin", "Z"}, ""},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps one case's message from counting for another.
        LogCapture log;
        database.AddNewScene(c.type, c.absent ? nullptr : &c.names);
        EXPECT_EQ(database.GetGameConfig(GameType::NormalFight)->sceneNames, c.fightScenes) << c.what;
        EXPECT_EQ(database.GetGameConfig(GameType::BonusCoin)->sceneNames, c.coinScenes) << c.what;
        EXPECT_EQ(database.mustLoadScene(), c.mustLoad) << c.what;
        EXPECT_EQ(OnDisk().mustLoadScene, c.mustLoad) << c.what;
        // Compares two truth values, so the message must appear for Null and must be absent for
        // the other kinds.
        EXPECT_EQ(log.Contains("cant find gameConfig:Null"), c.type == GameType::Null) << c.what;
    }
}

TEST_F(RoadTest, AKindWithoutConfigurationLoadsNothingAndLeavesTheGameRunning) {
    Main* main = BootToFirstFight();
    LogCapture log;
    EXPECT_EQ(main->StartLoadScene(GameType::Null, false), nullptr);
    EXPECT_TRUE(log.Contains("no game configuration for Null"));
    EXPECT_FALSE(main->loadingScene);
    EXPECT_TRUE(main->isStartGame);
    EXPECT_EQ(Main::CurGameType(), GameType::NormalFight);
}

// What a matched fight of one seed looks like from its load to its start.
struct MatchedFight {
    std::string scene;
    float matchingTime = 0;
    int enemyGenerCount = 0;
    int framesToStart = 0;

    // Compares the floats exactly, which suits a check that one seed repeats the same run.
    bool operator==(const MatchedFight&) const = default;
};

class MatchingWaitTest : public RoadTest {
protected:
    // Plays a new player's run up to the second fight. The data folder is removed so that no
    // earlier run's progress is loaded, and the seed is set before the boot so that both runs draw
    // the same random numbers from the start.
    MatchedFight RunMatchedFight(uint32_t seed) {
        Restart();
        std::filesystem::remove_all(folder);
        engine::Random::InitState(seed);
        Main* main = BootToFirstFight();
        EndAndStart(GameType::Home);
        // Ends home without EndAndStart, because the test has to stop between the end of the load
        // and the start of the fight, while the matching is still to run.
        EndGame();
        EXPECT_GE(FramesUntil([main] { return !main->loadingScene; }), 0);
        // A braced list is evaluated from left to right, so the scene, time and count are read
        // before UntilStarted runs the frames it counts.
        MatchedFight fight{main->curGameConfig->targetSceneName, main->matchingTime, main->enemyGenerCount,
                           UntilStarted(GameType::NormalFight)};
        EXPECT_TRUE(main->needMatching);
        return fight;
    }
};

TEST_F(MatchingWaitTest, TheSameSeedGivesTheSameMatchingAndItLastsAtLeastItsTimeAndTwoBeats) {
    const MatchedFight first = RunMatchedFight(11);
    const MatchedFight again = RunMatchedFight(11);
    EXPECT_EQ(first, again);
    EXPECT_GE(first.matchingTime, 2.0f);
    EXPECT_LE(first.matchingTime, 5.0f);
    EXPECT_GT(first.enemyGenerCount, 0);
    // The two beats add one second to the matching time, with one frame of slack below and 0.3
    // seconds above. A matching time of 3 thus allows from 4 seconds less a frame up to 4.3
    // seconds.
    EXPECT_GE(first.framesToStart * kFrame, first.matchingTime + 1.0f - kFrame);
    EXPECT_LE(first.framesToStart * kFrame, first.matchingTime + 1.0f + 0.3f);
}

TEST_F(RoadTest, TheOpponentRowShiftsByTheDifficultyStepWithinTheTable) {
    Main* main = BootToFirstFight();
    const auto& rows = StaticData::SDNormalFightGener::dataList;
    // The row numbers below assume a table of four rows, so the last valid index is 3.
    ASSERT_EQ(rows.size(), 4u);
    struct Case {
        int cups;
        int extraLvl;
        size_t matched;
        size_t rolesFrom;
        int extraLvlAfter;
    };
    // The cups pick the matched row, the step shifts it, and the result is held within 0 to 3. The
    // step is then cut to the shift that was really made. With 60 cups and step 3, row 2 would
    // become 5, is held at 3, and the step becomes 1; with step -5 it would become -3, is held at
    // 0, and the step becomes -2.
    for (const Case& c :
         {Case{10, 0, 0, 0, 0}, Case{11, 0, 1, 1, 0}, Case{40, 1, 1, 2, 1}, Case{121, 0, 3, 3, 0},
          Case{900, 2, 3, 3, 0}, Case{60, 3, 2, 3, 1}, Case{60, -5, 2, 0, -2}}) {
        // Set anew for each case because the call below writes the shortened step back.
        main->extraLvl = c.extraLvl;
        const StaticData::SDNormalFightGener* gener = nullptr;
        const std::vector<std::string> roles = main->GetNormalFightAllEnemyIDs(c.cups, gener);
        // The out parameter points at the row matched by cups inside the table itself, even when
        // the roles come from a shifted row.
        EXPECT_EQ(gener, &rows[c.matched]) << c.cups << " cups";
        EXPECT_EQ(roles, rows[c.rolesFrom].roles) << c.cups << " cups, step " << c.extraLvl;
        EXPECT_EQ(main->extraLvl, c.extraLvlAfter) << c.cups << " cups, step " << c.extraLvl;
    }
}

} // namespace
} // namespace Zor
