/*
 * Checks weapon ownership, levels, talents and the wait for new weapons. The document keeps the
 * list of owned weapons apart from the dictionary of entries with level, wait and talent, so a
 * weapon can have an entry without being owned, and many tests turn on that difference. Tests
 * either launch empty with Start() or go through StoreWeapons(), which stores a document and
 * launches from it. Waits are kept twice, as seconds left and as an end time, and both have to
 * move together. WatchSaves() and the backup file show when and how often the document is written.
 */
#include "ArchiveFixture.h"

#include "data/archives/WeaponArchives.h"
#include "framework/time/TimeMgr.h"

#include "engine/scene/Runtime.h"

#include <limits>
#include <set>

namespace {

using namespace Zor;

// Adds a launch from prepared weapons and a look at one stored entry. Failed assertions inside
// StoreWeapons() end only that function, not the test that called it.
class WeaponArchivesTest : public ArchiveTest {
protected:
    // Stores a player owning weapons with entries of the given levels and talents, and launches.
    void StoreWeapons(std::initializer_list<std::tuple<const char*, int, int>> weapons) {
        WeaponDoc doc;
        // A weapon in use is given because the launch would otherwise fill in the default one.
        // Spear is in use here without being owned, unless a test lists it.
        doc.set_curweapon("Spear");
        for (const auto& [id, lvl, talent] : weapons) {
            // Owning and having an entry are separate, so both the list and the dictionary are
            // filled.
            doc.add_weaponlist(id);
            WeaponDoc::WeaponInfo& info = (*doc.mutable_weaponinfodic())[id];
            info.set_lvl(lvl);
            info.set_talentid(talent);
        }
        StoreReturningPlayer({});
        ASSERT_TRUE(Framework::LoadSaveSystem::SaveMessage(doc, "WEAPON"));
        Restart();
    }
    // Reads the file and not the archive's memory, and returns a copy because the parsed document
    // ends with the call. The entry must exist, since at() does not create one.
    static WeaponDoc::WeaponInfo StoredInfo(const std::string& id) {
        return Stored<WeaponDoc>(File("WEAPON")).weaponinfodic().at(id);
    }
};

TEST_F(WeaponArchivesTest, EmptyWeaponInUseBecomesTheDefaultOneWithoutOwningIt) {
    Start();
    EXPECT_EQ(WeaponArchives::curUseWeapon(), "Spear");
    EXPECT_EQ(Stored<WeaponDoc>(File("WEAPON")).curweapon(), "Spear");
    EXPECT_FALSE(WeaponArchives::HasWeapon("Spear"));
    // Going through Bow first makes sure that Spear is set by the empty id and is not simply left
    // over from the launch.
    WeaponArchives::SetWeaponUsed("Bow");
    WeaponArchives::SetWeaponUsed("");
    EXPECT_EQ(WeaponArchives::curUseWeapon(), "Spear");
    EXPECT_FALSE(WeaponArchives::HasWeapon("Spear"));
}

// A weapon of level from is raised by by; to is the level expected and skill whether the super
// skill is unlocked then.
struct Upgrade {
    int from;
    int by;
    int to;
    bool skill;
};

class UpgradeTest : public WeaponArchivesTest, public ::testing::WithParamInterface<Upgrade> {};

TEST_P(UpgradeTest, StopsAt13AndUnlocksTheSkillFrom6) {
    const Upgrade upgrade = GetParam();
    StoreWeapons({{"Bow", upgrade.from, 0}});
    WatchSaves("WEAPON");
    WeaponArchives::UpgradeWeaponLvl("Bow", upgrade.by);
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithoutTalent("Bow"), upgrade.to);
    EXPECT_EQ(WeaponArchives::CheckWeaponHasSuperSkill("Bow"), upgrade.skill);
    // Saves in between would have left a raised level without its skill as the backup.
    EXPECT_EQ(Stored<WeaponDoc>(Backup("WEAPON")).weaponinfodic().at("Bow").lvl(), upgrade.from);
    EXPECT_EQ(StoredInfo("Bow").lvl(), upgrade.to);
    EXPECT_EQ(StoredInfo("Bow").hasskill(), upgrade.skill);
}

// 5 + 3 = 8 crosses level 6 and unlocks the skill, while 2 + 3 and 3 + 2 end at 5 without it. 12 +
// 3 would be 15 and stops at 13; 1 + 12 lands on 13 exactly. In the last row the plain sum would
// overflow an int, so the limit has to hold before adding.
INSTANTIATE_TEST_SUITE_P(Levels, UpgradeTest,
                         ::testing::Values(Upgrade{5, 3, 8, true}, Upgrade{12, 3, 13, true},
                                           Upgrade{2, 3, 5, false}, Upgrade{1, 12, 13, true},
                                           Upgrade{3, 2, 5, false},
                                           Upgrade{std::numeric_limits<int>::max(), 3, 13, true}));

TEST_F(WeaponArchivesTest, LevelsWithAndWithoutTalent) {
    StoreWeapons({{"Bow", 7, 15}, {"Axe", 7, 1}, {"Hammer", 0, 0}});
    // Talent 15 lifts Bow from 7 to 15, while talent 1 leaves Axe at its own level 7.
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithTalent("Bow"), 15);
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithTalent("Axe"), 7);
    // An entry of level 0 reads as 0 with talent but as 1 without. A weapon with no entry reads as
    // 1 both ways.
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithTalent("Hammer"), 0);
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithoutTalent("Hammer"), 1);
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithoutTalent("NoEntry"), 1);
    EXPECT_EQ(WeaponArchives::GetWeaponLvlWithTalent("NoEntry"), 1);
}

TEST_F(WeaponArchivesTest, OperationsOnAWeaponWithoutAnEntryChangeAndSaveNothing) {
    Start();
    // The launch itself saves the default weapon in use, so watching can start only after it.
    WatchSaves("WEAPON");
    WeaponArchives::UpgradeWeaponLvl("Bow", 3);
    WeaponArchives::SetWeaponSkillUnlocked("Bow");
    WeaponArchives::AddProgress("Bow");
    WeaponArchives::SetWeaponTanlentId("Bow", 15);
    WeaponArchives::SetWeaponSkin("Bow", 2);
    WeaponArchives::ChangeWeaponMatchState("Bow", EMatchState::Done);
    WeaponArchives::SpeedUp("Bow", false);
    EXPECT_FALSE(Saved("WEAPON"));
    // Reading a missing entry gives talent 0, which also shows that setting talent 15 created
    // nothing.
    EXPECT_EQ(WeaponArchives::GetWeaponTalentId("Bow"), 0);
}

TEST_F(WeaponArchivesTest, UnlockStartsTheFullWaitOnceAndConfirmOwnsTheWeapon) {
    Start();
    WeaponArchives::UnlockWeapon("Bow");
    EXPECT_EQ(WeaponArchives::curMainStageWeapon(), "Bow");
    // Bow's full wait is 7200 s. Unlocking writes it as seconds left and as an end time 7200 s
    // from now, in an entry of level 1.
    EXPECT_EQ(WeaponArchives::GetWeaponLeftTime("Bow"), 7200);
    const WeaponDoc::WeaponInfo stored = StoredInfo("Bow");
    EXPECT_EQ(stored.lvl(), 1);
    EXPECT_EQ(stored.lefttime(), 7200);
    EXPECT_EQ(stored.time(), Framework::TimeMgr::AddSec(kNow.ToBinary(), 7200));
    EXPECT_EQ(Stored<WeaponDoc>(File("WEAPON")).mainstageweapon(), "Bow");

    WeaponArchives::Update(100);
    // Unlocking again must not start the wait over: 7200 - 100 stays 7100.
    WeaponArchives::UnlockWeapon("Bow");
    EXPECT_EQ(WeaponArchives::GetWeaponLeftTime("Bow"), 7100);

    WeaponArchives::ConfirmNewWeapon("Bow");
    // The empty id is passed to leave no weapon on the main stage, which the relaunch confirms.
    WeaponArchives::UnlockWeapon("");
    Restart();
    EXPECT_TRUE(WeaponArchives::HasWeapon("Bow"));
    // Owning the weapon does not end its wait. Reading 7100 and not 7200 after the relaunch shows
    // that the countdown was stored along with the later changes.
    EXPECT_EQ(WeaponArchives::GetWeaponLeftTime("Bow"), 7100);
    EXPECT_EQ(WeaponArchives::curMainStageWeapon(), "");
}

TEST_F(WeaponArchivesTest, ConfirmingAWeaponWithoutAnEntryGrantsItAtLevelOneNow) {
    Start();
    WeaponArchives::ConfirmNewWeapon("Axe");
    EXPECT_TRUE(WeaponArchives::HasWeapon("Axe"));
    EXPECT_EQ(StoredInfo("Axe").lvl(), 1);
    // Unlike an unlocked weapon, this one has the current time as its time, with no wait added.
    EXPECT_EQ(StoredInfo("Axe").time(), kNow.ToBinary());
}

// goldHours goes into the constant table, isAd selects the kind of speed-up, and cut is the number
// of seconds expected off. It needs 64 bits, as the largest cut of 3155760000 exceeds an int.
struct SpeedUpCase {
    float goldHours;
    bool isAd;
    int64_t cut;
};

class SpeedUpTest : public WeaponArchivesTest, public ::testing::WithParamInterface<SpeedUpCase> {};

TEST_P(SpeedUpTest, TakesTheTruncatedSecondsOffTheWaitAndTheEndTime) {
    const SpeedUpCase speedUp = GetParam();
    InstallRows<StaticData::SDConstant>({Constant("GoldSpeedUpTime", {}, {}, {speedUp.goldHours})});
    Start();
    WeaponArchives::UnlockWeapon("Bow");
    // The end time is read before the speed-up, so the check below measures the change and not an
    // absolute time.
    const int64_t end = StoredInfo("Bow").time();
    WeaponArchives::SpeedUp("Bow", speedUp.isAd);
    // The wait may drop below zero: 3 h take 10800 s off 7200 and leave -3600. The expected value
    // is computed in float, as the wait is stored in one, whereas the end time is compared in
    // whole seconds.
    EXPECT_EQ(WeaponArchives::GetWeaponLeftTime("Bow"), 7200.0f - static_cast<float>(speedUp.cut));
    EXPECT_EQ(StoredInfo("Bow").lefttime(), 7200.0f - static_cast<float>(speedUp.cut));
    EXPECT_EQ(StoredInfo("Bow").time(), Framework::TimeMgr::AddSec(end, -speedUp.cut));
}

// The ad speed-up uses the weapon's own 0.13 h, whose single-precision product is 467.99997 s. A
// table's typo takes at most a hundred years (3 155 760 000 s) off, either way, and no number none.
INSTANTIATE_TEST_SUITE_P(Hours, SpeedUpTest,
                         ::testing::Values(SpeedUpCase{0.5f, false, 1800}, SpeedUpCase{0.3f, false, 1080},
                                           SpeedUpCase{0.13f, false, 467}, SpeedUpCase{0.5f, true, 467},
                                           SpeedUpCase{3, false, 10800},
                                           SpeedUpCase{1e38f, false, 3'155'760'000},
                                           SpeedUpCase{-1e38f, false, -3'155'760'000},
                                           SpeedUpCase{std::numeric_limits<float>::quiet_NaN(), false, 0}));

TEST_F(WeaponArchivesTest, CountdownSavesOnceEvery30SecondsOfGameTime) {
    Start();
    WeaponArchives::UnlockWeapon("Bow");
    // Unlocking saves too, so the watch starts after it and the first frame recorded belongs to
    // the countdown.
    WatchSaves("WEAPON");
    std::vector<int> saveFrames;
    for (int frame = 1; frame <= 6000; ++frame) {
        // The engine's clock and the weapon countdown are advanced separately and by the same
        // step. Without the frame, game time would stand still while the wait ran down.
        engine::Runtime::Get().Frame(0.016f);
        WeaponArchives::Update(0.016f);
        if (Saved("WEAPON")) {
            saveFrames.push_back(frame);
            // The watch is renewed after each save; otherwise one save would be reported again on
            // every following frame.
            WatchSaves("WEAPON");
        }
    }
    // 6000 frames are 96 s: saves once the game time passes 30, 60 and 90 s.
    ASSERT_EQ(saveFrames.size(), 3u);
    // 30 s fall on frame 1875. The tolerance of 0.05 s allows about three frames for rounding in
    // the summed time.
    EXPECT_NEAR(saveFrames[0] * 0.016, 30, 0.05);
    EXPECT_NEAR(saveFrames[1] * 0.016, 60, 0.05);
    EXPECT_NEAR(saveFrames[2] * 0.016, 90, 0.05);
    EXPECT_NEAR(WeaponArchives::GetWeaponLeftTime("Bow"), 7200 - 96, 1);
}

TEST_F(WeaponArchivesTest, SuperSkillOfWeaponsNotOwnedTriedOrDefault) {
    StoreWeapons({{"Bow", 3, 0}});
    // Bow is owned at level 3, too low for the skill, so only having been tried last gives it one.
    // Clearing the name takes it away again.
    Main::Instance->lastTryWeapon = "Bow";
    EXPECT_TRUE(WeaponArchives::CheckWeaponHasSuperSkill("Bow"));
    Main::Instance->lastTryWeapon = "";
    EXPECT_FALSE(WeaponArchives::CheckWeaponHasSuperSkill("Bow"));
    // Axe is not owned, and a weapon not owned counts as having the skill.
    EXPECT_TRUE(WeaponArchives::CheckWeaponHasSuperSkill("Axe"));

    // Spear and Hammer are added in the same way, so the different answers come from Spear being
    // the default weapon. Hammer gets the skill only as the weapon tried last.
    WeaponArchives::AddWeapon("Spear");
    WeaponArchives::AddWeapon("Hammer");
    EXPECT_TRUE(WeaponArchives::CheckWeaponHasSuperSkill("Spear"));
    EXPECT_FALSE(WeaponArchives::CheckWeaponHasSuperSkill("Hammer"));
    Main::Instance->lastTryWeapon = "Hammer";
    EXPECT_TRUE(WeaponArchives::CheckWeaponHasSuperSkill("Hammer"));
}

TEST_F(WeaponArchivesTest, RandomOwnedWeaponPrefersThoseStillUpgradable) {
    // Draws 200 times and keeps the distinct results, so the tests compare the set of possible
    // weapons and not a single random pick. Owning nothing gives the empty id.
    auto draws = [] {
        std::set<std::string> seen;
        for (int i = 0; i < 200; ++i) {
            seen.insert(WeaponArchives::GetRandomOwnedWeapon());
        }
        return seen;
    };
    Start();
    EXPECT_EQ(draws(), (std::set<std::string>{""}));

    StoreWeapons({{"Bow", 13, 0}, {"Axe", 13, 0}});
    // With both at the top level of 13 there is nothing left to upgrade, and the choice falls back
    // to all owned weapons.
    EXPECT_EQ(draws(), (std::set<std::string>{"Bow", "Axe"}));

    StoreWeapons({{"Bow", 13, 0}, {"Axe", 12, 0}, {"Hammer", 13, 0}});
    // Axe at 12 is the only one below 13, so it must be the result of every draw.
    EXPECT_EQ(draws(), (std::set<std::string>{"Axe"}));
}

TEST_F(WeaponArchivesTest, ProgressTalentSkinAndMatchStateAreStored) {
    StoreWeapons({{"Bow", 3, 0}});
    WeaponArchives::AddProgress("Bow");
    // Each call adds one, so two calls are read back as 2 after the relaunch.
    WeaponArchives::AddProgress("Bow");
    WeaponArchives::SetWeaponTanlentId("Bow", 16);
    WeaponArchives::SetWeaponSkin("Bow", 2);
    WeaponArchives::ChangeWeaponMatchState("Bow", EMatchState::WaitAward);
    Restart();
    EXPECT_EQ(WeaponArchives::GetProgress("Bow"), 2);
    EXPECT_EQ(WeaponArchives::GetWeaponTalentId("Bow"), 16);
    EXPECT_EQ(WeaponArchives::GetWeaponSkin("Bow"), 2);
    EXPECT_EQ(WeaponArchives::GetWeaponMatchState("Bow"), static_cast<int>(EMatchState::WaitAward));
}

TEST_F(WeaponArchivesTest, LastFinishTimeIsTheFirstWaitingEntryInIdOrder) {
    Start();
    EXPECT_EQ(WeaponArchives::GetLastWeaponFinishTime(), 0);
    WeaponArchives::UnlockWeapon("Bow");
    WeaponArchives::UnlockWeapon("Axe");
    // Axe is unlocked second but comes before Bow in id order, so its wait of 3600 s is returned
    // and not Bow's 7200.
    EXPECT_EQ(WeaponArchives::GetLastWeaponFinishTime(), 3600);
}

// A damaged save's wait longer than an int of seconds reads as the longest one.
TEST_F(WeaponArchivesTest, LastFinishTimeOfAHugeStoredWaitIsTheLongestInt) {
    // Converting 4.8e33 to an int directly is undefined in C++, so the value has to be limited
    // first. Bow has an entry but is not listed as owned, and its wait counts all the same.
    WeaponDoc doc;
    (*doc.mutable_weaponinfodic())["Bow"].set_lefttime(4.8e33f);
    StoreReturningPlayer({});
    ASSERT_TRUE(Framework::LoadSaveSystem::SaveMessage(doc, "WEAPON"));
    Restart();
    EXPECT_EQ(WeaponArchives::GetLastWeaponFinishTime(), std::numeric_limits<int>::max());
}

} // namespace
