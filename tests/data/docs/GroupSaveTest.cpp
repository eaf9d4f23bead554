#include "DocsFixture.h"

#include "data/docs/SaveJournal.h"

#include <set>

namespace {

namespace fs = std::filesystem;
using Framework::LoadSaveSystem;
using Framework::SaveJournal;
using Zor::CommonItemDoc;
using Zor::HomeDoc;

// A payment and what it bought: the gold left, and the home's items.
class GroupSaveTest : public DocsTest {
protected:
    static CommonItemDoc Gold(int gold) {
        CommonItemDoc doc;
        (*doc.mutable_itemdic())["Coin"] = gold;
        return doc;
    }
    static HomeDoc Items(std::initializer_list<const char*> items) {
        HomeDoc doc;
        for (const char* item : items) {
            doc.add_homeitemlist(item);
        }
        return doc;
    }
    static int GoldIn(const CommonItemDoc& doc) {
        const auto found = doc.itemdic().find("Coin");
        return found == doc.itemdic().end() ? -1 : found->second;
    }

    // The files of the current save folder.
    static std::set<std::string> Files() {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(LoadSaveSystem::savePath())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The player had 100 gold and a sofa, then paid 40 of it for a lamp: the two documents as saved
    // before, one by one, each twice so that both have a backup.
    static void StoreBeforeThePurchase() {
        for (int save = 0; save < 2; ++save) {
            ASSERT_TRUE(LoadSaveSystem::SaveMessage(Gold(100), "COMMON_ITEM"));
            ASSERT_TRUE(LoadSaveSystem::SaveMessage(Items({"Sofa"}), "HOME"));
        }
    }
    static bool SavePurchase() {
        const CommonItemDoc gold = Gold(60);
        const HomeDoc items = Items({"Sofa", "Lamp"});
        const LoadSaveSystem::Document documents[] = {{&gold, "COMMON_ITEM"}, {&items, "HOME"}};
        return LoadSaveSystem::SaveMessages(documents);
    }

    // What the documents read as, as the next launch loads them: the gold and the number of items.
    static std::pair<int, int> Loaded() {
        CommonItemDoc gold;
        HomeDoc items;
        EXPECT_TRUE(LoadSaveSystem::LoadMessage(gold, "COMMON_ITEM"));
        EXPECT_TRUE(LoadSaveSystem::LoadMessage(items, "HOME"));
        return {GoldIn(gold), items.homeitemlist_size()};
    }

    // The purchase as a crash leaves it: both documents staged, the journal stored or not, and so
    // many of them already renamed over their files, so many having kept their backup.
    static void CutShort(bool journal, int renamed, int backedUp = 0) {
        const std::string staged[] = {Scramble(Gold(60).SerializeAsString()),
                                      Scramble(Items({"Sofa", "Lamp"}).SerializeAsString())};
        const std::string names[] = {"COMMON_ITEM", "HOME"};
        for (int i = 0; i < 2; ++i) {
            WriteBytes(SaveJournal::StagedPath(File(names[i])), staged[i]);
        }
        if (journal) {
            std::string error;
            ASSERT_TRUE(
                SaveJournal::Write(LoadSaveSystem::savePath(), {"COMMON_ITEM.bytes", "HOME.bytes"}, &error))
                << error;
        }
        for (int i = 0; i < std::max(renamed, backedUp); ++i) {
            fs::remove(Backup(names[i]));
            fs::create_hard_link(File(names[i]), Backup(names[i]));
        }
        for (int i = 0; i < renamed; ++i) {
            fs::rename(SaveJournal::StagedPath(File(names[i])), File(names[i]));
        }
    }

    static const std::set<std::string>& DocumentsAndBackups() {
        static const std::set<std::string> files{"COMMON_ITEM.bytes", "COMMON_ITEM.bytes.bak", "HOME.bytes",
                                                 "HOME.bytes.bak"};
        return files;
    }

    std::vector<std::string> Complaints() const {
        std::vector<std::string> complaints;
        for (const std::string& line : log_.lines) {
            if (!line.starts_with("info: ")) {
                complaints.push_back(line);
            }
        }
        return complaints;
    }
};

TEST_F(GroupSaveTest, BothDocumentsAreReplacedEachKeepingItsBackupAndNothingIsLeftBeside) {
    StoreBeforeThePurchase();
    ASSERT_TRUE(SavePurchase());

    EXPECT_EQ(GoldIn(Stored<CommonItemDoc>(File("COMMON_ITEM"))), 60);
    EXPECT_EQ(Stored<HomeDoc>(File("HOME")).homeitemlist_size(), 2);
    EXPECT_EQ(GoldIn(Stored<CommonItemDoc>(Backup("COMMON_ITEM"))), 100);
    EXPECT_EQ(Stored<HomeDoc>(Backup("HOME")).homeitemlist_size(), 1);
    EXPECT_EQ(Files(), DocumentsAndBackups());
    EXPECT_TRUE(Complaints().empty());
}

// Whenever the process dies during the save, the next launch finds the purchase made or not made,
// never the gold gone without the lamp, and says nothing is damaged.
TEST_F(GroupSaveTest, AKillAtAnyStepOfTheSaveLeavesBothOldOrBothNew) {
    struct Stop {
        const char* name;
        bool journal;
        int renamed;
        std::pair<int, int> loaded;
        // What the info line says was done.
        const char* told;
    };
    const Stop stops[] = {
        {"after staging", false, 0, {100, 1}, ".staging of a save that was cut short"},
        {"after the journal", true, 0, {60, 2}, "HOME.bytes that was cut short is finished"},
        {"after the first rename", true, 1, {60, 2}, "HOME.bytes that was cut short is finished"},
        {"after every rename", true, 2, {60, 2}, "HOME.bytes that was cut short is finished"},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        fs::remove_all(LoadSaveSystem::savePath());
        Launch();
        StoreBeforeThePurchase();
        CutShort(stop.journal, stop.renamed);
        log_.lines.clear();

        Launch();
        EXPECT_EQ(Loaded(), stop.loaded);
        EXPECT_TRUE(Complaints().empty()) << Complaints().front();
        EXPECT_TRUE(log_.Contains(std::string("info: LoadSaveSystem: ") +
                                  (stop.journal ? "the save of " : "dropped ")));
        EXPECT_TRUE(log_.Contains(stop.told));
        EXPECT_EQ(Files(), DocumentsAndBackups());
        // A backup is what a later damaged file falls back on: it holds a whole document.
        EXPECT_EQ(GoldIn(Stored<CommonItemDoc>(Backup("COMMON_ITEM"))), 100);
        EXPECT_EQ(Stored<HomeDoc>(Backup("HOME")).homeitemlist_size(), 1);

        // Mended once: the next launch finds nothing to tell.
        log_.lines.clear();
        Launch();
        EXPECT_EQ(Loaded(), stop.loaded);
        EXPECT_TRUE(log_.lines.empty());
    }
}

// A journal is stored whole, after the staged files, so one that is there but does not read was
// damaged later: whatever the crash left renamed, the rest of the staged files are renamed too, and
// the damaged journal is kept aside.
TEST_F(GroupSaveTest, ADamagedJournalStillFinishesTheSaveAtEveryStopOfIt) {
    struct Stop {
        const char* name;
        int backedUp;
        int renamed;
    };
    const Stop stops[] = {
        {"after the journal", 0, 0},
        {"after the first backup", 1, 0},
        {"after the first rename", 1, 1},
        {"after every rename", 2, 2},
    };
    const std::pair<const char*, std::string> damages[] = {
        {"garbage", std::string("\x9b\x02 save\0group\xff\n", 15)},
        {"cut short", "save group 1\nCOMMON_ITEM.bytes\nHO"},
        {"empty", ""},
        {"a folder", ""},
    };
    const fs::path journal = SaveJournal::Path(LoadSaveSystem::savePath());
    for (const Stop& stop : stops) {
        for (const auto& [damage, text] : damages) {
            SCOPED_TRACE(std::string(stop.name) + ", " + damage);
            fs::remove_all(LoadSaveSystem::savePath());
            Launch();
            StoreBeforeThePurchase();
            CutShort(true, stop.renamed, stop.backedUp);
            fs::remove(journal);
            if (std::string_view(damage) == "a folder") {
                fs::create_directories(journal / "in the way");
            } else {
                WriteBytes(journal, text);
            }
            log_.lines.clear();

            Launch();
            EXPECT_EQ(Loaded(), std::make_pair(60, 2));
            EXPECT_TRUE(log_.Contains("warning: LoadSaveSystem: "));
            EXPECT_TRUE(log_.Contains("; it is kept as " + journal.string() +
                                      ".broken, and the save it records is finished with every staged file "
                                      "of the folder"));
            std::set<std::string> files = DocumentsAndBackups();
            files.insert("SAVE_GROUP.journal.broken");
            EXPECT_EQ(Files(), files);
            EXPECT_EQ(GoldIn(Stored<CommonItemDoc>(Backup("COMMON_ITEM"))), 100);
            EXPECT_EQ(Stored<HomeDoc>(Backup("HOME")).homeitemlist_size(), 1);

            log_.lines.clear();
            Launch();
            EXPECT_EQ(Loaded(), std::make_pair(60, 2));
            EXPECT_TRUE(log_.lines.empty());
        }
    }
}

// A damaged journal that cannot take the usual name, a folder where an earlier damaged journal is kept
// already, goes aside under a free name; the log says where, and later purchases are stored, in this
// launch and the next.
TEST_F(GroupSaveTest, ADamagedJournalBesideAnEarlierOneGoesAsideUnderAFreeNameAndSavesGoOn) {
    const fs::path journal = SaveJournal::Path(LoadSaveSystem::savePath());
    const fs::path earlier = journal.string() + ".broken";
    StoreBeforeThePurchase();
    CutShort(true, 0);
    fs::remove(journal);
    fs::create_directories(journal / "in the way");
    WriteBytes(journal / "in the way" / "notes", "the player's");
    WriteBytes(earlier, "an earlier damaged journal");
    log_.lines.clear();

    Launch();
    EXPECT_EQ(Loaded(), std::make_pair(60, 2));
    EXPECT_TRUE(log_.Contains("; it is kept as " + journal.string() +
                              ".broken.1, and the save it records is finished with every staged file "
                              "of the folder"));
    EXPECT_FALSE(log_.Contains("kept as " + earlier.string() + ","));
    EXPECT_FALSE(log_.Contains("error: "));
    EXPECT_EQ(ReadBytes(earlier), "an earlier damaged journal");
    EXPECT_EQ(ReadBytes(journal.string() + ".broken.1/in the way/notes"), "the player's");

    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        const CommonItemDoc gold = Gold(20 - launch);
        const HomeDoc items = Items({"Sofa", "Lamp", "Rug"});
        const LoadSaveSystem::Document documents[] = {{&gold, "COMMON_ITEM"}, {&items, "HOME"}};
        EXPECT_TRUE(LoadSaveSystem::SaveMessages(documents));
        EXPECT_FALSE(fs::exists(journal));
        Launch();
        EXPECT_EQ(Loaded(), std::make_pair(20 - launch, 3));
    }
    std::set<std::string> files = DocumentsAndBackups();
    files.insert({"SAVE_GROUP.journal.broken", "SAVE_GROUP.journal.broken.1"});
    EXPECT_EQ(Files(), files);
}

// A save in the folder before any load must not be overwritten later by the older staged bytes, and
// another user's folder is mended when it becomes the current one.
TEST_F(GroupSaveTest, TheFirstUseOfEachFolderFinishesTheSaveCutShortThere) {
    struct Case {
        const char* name;
        const char* user;
        bool saveFirst;
    };
    const Case cases[] = {
        {"a load first", "", false},
        {"a save first", "", true},
        {"another user's folder", "player2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        LoadSaveSystem::SetSavePath(*c.user ? c.user : "default");
        fs::remove_all(LoadSaveSystem::savePath());
        fs::create_directories(LoadSaveSystem::savePath());
        StoreBeforeThePurchase();
        CutShort(true, 1);

        Launch();
        if (*c.user) {
            CommonItemDoc unused;
            ASSERT_TRUE(LoadSaveSystem::LoadMessage(unused, "COMMON_ITEM"));
            LoadSaveSystem::SetSavePath(c.user);
        }
        if (c.saveFirst) {
            ASSERT_TRUE(LoadSaveSystem::SaveMessage(Items({"Sofa", "Lamp", "Rug"}), "HOME"));
        }
        EXPECT_EQ(Loaded(), std::make_pair(60, c.saveFirst ? 3 : 2));
        EXPECT_EQ(Files(), DocumentsAndBackups());
    }
}

// Whatever keeps the save from being made before its journal is stored, neither document changes.
TEST_F(GroupSaveTest, ASaveThatCannotBeStagedOrJournaledChangesNeitherDocument) {
    const std::pair<const char*, fs::path> blocked[] = {
        {"the home cannot be staged", SaveJournal::StagedPath(File("HOME"))},
        {"the journal cannot be stored", SaveJournal::Path(LoadSaveSystem::savePath())},
    };
    for (const auto& [name, path] : blocked) {
        SCOPED_TRACE(name);
        fs::remove_all(LoadSaveSystem::savePath());
        Launch();
        StoreBeforeThePurchase();
        // A folder where the file goes makes its write fail, even for a privileged user.
        fs::create_directories(path / "in the way");
        log_.lines.clear();

        EXPECT_FALSE(SavePurchase());
        EXPECT_TRUE(log_.Contains("error: LoadSaveSystem: cannot save the documents COMMON_ITEM and HOME: "));
        EXPECT_EQ(GoldIn(Stored<CommonItemDoc>(File("COMMON_ITEM"))), 100);
        EXPECT_EQ(Stored<HomeDoc>(File("HOME")).homeitemlist_size(), 1);
        fs::remove_all(path);
        EXPECT_EQ(Files(), DocumentsAndBackups());
    }
}

} // namespace
