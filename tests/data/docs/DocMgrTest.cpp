#include "DocsFixture.h"

#include <set>

namespace {

namespace fs = std::filesystem;
using Framework::LoadSaveSystem;
using namespace Zor;

std::set<std::string> SavedFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(LoadSaveSystem::savePath())) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

using DocMgrTest = DocsTest;

TEST_F(DocMgrTest, FirstLaunchWipesPreferencesAndWritesOnlyTheVersion) {
    engine::Preferences::SetInt("set earlier in this launch", 1);
    ASSERT_TRUE(docs().LoadAllDocument(""));

    EXPECT_EQ(docs().userInfoDoc()->appversion(), "2.0.0");
    for (const google::protobuf::Message* doc : std::initializer_list<const google::protobuf::Message*>{
             docs().weaponDoc(), docs().homeDoc(), docs().commonItemDoc(), docs().dressDoc(),
             docs().battleCardDoc(), docs().adsInfoDoc()}) {
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->ByteSizeLong(), 0u) << doc->GetTypeName();
    }
    EXPECT_EQ(SavedFiles(), (std::set<std::string>{"USER_INFO.bytes"}));
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).appversion(), "2.0.0");
    EXPECT_FALSE(engine::Preferences::HasKey("set earlier in this launch"));
    EXPECT_TRUE(log_.Contains("info: Clear Succeed!"));
}

// The first save-data version kept what the battle cards gave and the ads counters, and nothing else.
TEST_F(DocMgrTest, FirstVersionDataIsWipedButBattleCardsAndAdsAreKeptAndSavedAgain) {
    UserInfoDoc user;
    user.set_appversion("1.0.0");
    user.set_username("old");
    WeaponDoc weapon;
    weapon.add_weaponlist("Spear");
    BattleCardDoc card;
    card.add_buff("Speed");
    AdsInfoDoc ads;
    ads.set_totalrewardcnt(3);
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(user, "USER_INFO"));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(weapon, "WEAPON"));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(card, "BATTLECARD_INFO"));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(ads, "ADS_INFO"));
    fs::create_directories(LoadSaveSystem::savePath().parent_path() / "otherUser");

    ASSERT_TRUE(docs().LoadAllDocument(""));
    EXPECT_EQ(docs().userInfoDoc()->username(), "");
    EXPECT_EQ(docs().weaponDoc()->weaponlist_size(), 0);
    EXPECT_EQ(docs().battleCardDoc()->buff_size(), 1);
    EXPECT_EQ(docs().adsInfoDoc()->totalrewardcnt(), 3);
    EXPECT_FALSE(fs::exists(LoadSaveSystem::savePath().parent_path() / "otherUser"));
    EXPECT_EQ(SavedFiles(),
              (std::set<std::string>{"USER_INFO.bytes", "BATTLECARD_INFO.bytes", "ADS_INFO.bytes"}));

    // Quit right after the wipe: the next launch still has them.
    DocMgr& next = Launch();
    ASSERT_TRUE(next.LoadAllDocument(""));
    EXPECT_EQ(next.userInfoDoc()->appversion(), "2.0.0");
    EXPECT_EQ(next.battleCardDoc()->buff(0), "Speed");
    EXPECT_EQ(next.adsInfoDoc()->totalrewardcnt(), 3);
}

class LaterVersionTest : public DocsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LaterVersionTest, LoadsWithoutAWipe) {
    UserInfoDoc user;
    user.set_appversion(GetParam());
    user.set_username("kept");
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(user, "USER_INFO"));
    engine::Preferences::SetInt("kept too", 1);

    ASSERT_TRUE(docs().LoadAllDocument(""));
    EXPECT_EQ(docs().userInfoDoc()->appversion(), GetParam());
    EXPECT_EQ(docs().userInfoDoc()->username(), "kept");
    EXPECT_TRUE(engine::Preferences::HasKey("kept too"));
}

INSTANTIATE_TEST_SUITE_P(Versions, LaterVersionTest, ::testing::Values("2.0.0", "1.0.1", "0.9"));

// One launch ends on every unreadable document at once, before any wipe; the next one starts those
// documents afresh and keeps the rest of the player's progress.
TEST_F(DocMgrTest, UnreadableDocumentsEndOneLaunchAndTheNextStartsThemAfresh) {
    const std::string damaged = Scramble("\x0A\x05");
    WriteBytes(File("HOME"), damaged);
    WriteBytes(File("ADS_INFO"), damaged);
    UserInfoDoc user;
    user.set_appversion("2.0.0");
    user.set_username("kept");
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(user, "USER_INFO"));

    EXPECT_FALSE(docs().LoadAllDocument(""));
    EXPECT_TRUE(log_.Contains("the document HOME cannot be read"));
    EXPECT_TRUE(log_.Contains("the document ADS_INFO cannot be read"));
    EXPECT_FALSE(log_.Contains("Clear Succeed!"));
    EXPECT_EQ(ReadBytes(File("HOME").string() + ".broken"), damaged);

    DocMgr& next = Launch();
    ASSERT_TRUE(next.LoadAllDocument(""));
    EXPECT_TRUE(log_.Contains("warning: LoadSaveSystem: the document HOME starts afresh"));
    EXPECT_TRUE(log_.Contains("warning: LoadSaveSystem: the document ADS_INFO starts afresh"));
    EXPECT_EQ(next.userInfoDoc()->username(), "kept");
    EXPECT_EQ(next.homeDoc()->ByteSizeLong(), 0u);
    EXPECT_FALSE(log_.Contains("Clear Succeed!"));
}

// A user info that had to start afresh has no version, like a first launch; wiping on it would delete
// everything else the player owns, and the damaged files kept aside with it.
TEST_F(DocMgrTest, UnreadableUserInfoStartsAfreshWithoutAWipe) {
    WeaponDoc weapon;
    weapon.add_weaponlist("Spear");
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(weapon, "WEAPON"));
    WriteBytes(File("USER_INFO"), Scramble("\x0A\x05"));
    EXPECT_FALSE(docs().LoadAllDocument(""));

    DocMgr& next = Launch();
    ASSERT_TRUE(next.LoadAllDocument(""));
    EXPECT_FALSE(log_.Contains("Clear Succeed!"));
    EXPECT_EQ(next.weaponDoc()->weaponlist_size(), 1);
    EXPECT_EQ(next.userInfoDoc()->appversion(), "2.0.0");
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).appversion(), "2.0.0");
    EXPECT_TRUE(fs::exists(File("USER_INFO").string() + ".broken"));
}

TEST_F(DocMgrTest, NamedUserFolder) {
    ASSERT_TRUE(docs().LoadAllDocument("player2"));
    EXPECT_EQ(LoadSaveSystem::savePath(), folder_ / "UserFiles" / "player2");
    EXPECT_TRUE(fs::exists(LoadSaveSystem::savePath() / "USER_INFO.bytes"));
}

TEST_F(DocMgrTest, AddCommonItemNeverGoesBelowZero) {
    ASSERT_TRUE(docs().LoadAllDocument(""));
    docs().AddCommonItem("Coin", 5, false);
    docs().AddCommonItem("Coin", -8, true);
    EXPECT_EQ(docs().commonItemDoc()->itemdic().at("Coin"), 0);
    EXPECT_EQ(Stored<CommonItemDoc>(File("COMMON_ITEM")).itemdic().at("Coin"), 0);
}

// A purchase inside a group, with a nested group as a helper that saves may open: nothing is stored
// before the outermost end, and then both documents are; a save outside a group is stored at once.
TEST_F(DocMgrTest, SavesInAGroupWaitForItsOutermostEndAndSavesOutsideOneAreStoredAtOnce) {
    ASSERT_TRUE(docs().LoadAllDocument(""));
    docs().AddCommonItem("Coin", 100, true);
    ASSERT_EQ(GoldOnDisk(), 100);
    {
        DocMgr::SaveGroup purchase;
        EXPECT_TRUE(docs().saveGrouped());
        docs().AddCommonItem("Coin", -40, true);
        {
            DocMgr::SaveGroup helper;
            docs().homeDoc()->add_homeitemlist("Lamp");
            docs().SaveHomeDoc();
            docs().SaveCommonItemDoc();
        }
        EXPECT_EQ(GoldOnDisk(), 100) << "the end of an inner group stores nothing";
        EXPECT_FALSE(fs::exists(File("HOME")));
    }
    EXPECT_FALSE(docs().saveGrouped());
    EXPECT_EQ(GoldOnDisk(), 60);
    EXPECT_EQ(Stored<HomeDoc>(File("HOME")).homeitemlist_size(), 1);
    EXPECT_EQ(SavedFiles(), (std::set<std::string>{"USER_INFO.bytes", "COMMON_ITEM.bytes",
                                                   "COMMON_ITEM.bytes.bak", "HOME.bytes"}));

    docs().AddCommonItem("Coin", 5, true);
    EXPECT_EQ(GoldOnDisk(), 65);
}

// The run ends with a group open: the purchase it held was never finished, so nothing of it lands.
TEST_F(DocMgrTest, AGroupThatOutlivesItsManagerStoresNothing) {
    ASSERT_TRUE(docs().LoadAllDocument(""));
    docs().AddCommonItem("Coin", 100, true);
    auto group = std::make_unique<DocMgr::SaveGroup>();
    docs().AddCommonItem("Coin", -40, true);
    Launch();
    group.reset();
    EXPECT_EQ(GoldOnDisk(), 100);
}

} // namespace
