/*
 * Drives LoadSaveSystem against real files in a save folder and compares what reaches the disk
 * with what a later load returns. A save serializes the document, scrambles the bytes and replaces
 * the main file, with the previous one kept as a backup. A load reads the main file, then the
 * backup, and moves what it cannot parse aside under a ".broken" name. Each test sets up those
 * files through real saves or raw bytes, and the log lines it captures are checked along with the
 * return values. Launch stands for a new run of the game, so state held in memory cannot stand in
 * for the files.
 */
#include "DocsFixture.h"

#include <set>

namespace {

namespace fs = std::filesystem;
using Framework::LoadSaveSystem;
using Zor::BattleCardDoc;
using Zor::UserInfoDoc;
using Zor::WeaponDoc;

using SaveFileTest = DocsTest;

// Fills repeated strings, plain strings and a map entry with several scalar types. The map holds
// one entry on purpose: protobuf promises no order for map entries, and with more of them two
// equal documents could serialize to different bytes and fail the byte comparisons.
WeaponDoc FullWeaponDoc() {
    WeaponDoc doc;
    doc.add_weaponlist("Spear");
    doc.add_weaponlist("Hammer");
    doc.set_curweapon("Hammer");
    doc.set_mainstageweapon("Bow");
    // operator[] on the map inserts a default entry for "Bow" when there is none, and the setters
    // then fill it in place through the reference.
    WeaponDoc::WeaponInfo& info = (*doc.mutable_weaponinfodic())["Bow"];
    info.set_time(0x48DD000000000000);
    info.set_hasskill(true);
    info.set_skillprogress(2);
    info.set_lvl(13);
    info.set_talentid(15);
    info.set_skin(1);
    info.set_lefttime(-12.5f);
    info.set_matchstate(3);
    return doc;
}

UserInfoDoc NamedUser(const std::string& name) {
    UserInfoDoc doc;
    doc.set_username(name);
    return doc;
}

TEST_F(SaveFileTest, DocumentComesBackExactlyAndTheFileIsItsScrambledBytes) {
    WeaponDoc saved = FullWeaponDoc();
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(saved, "WEAPON"));

    // Comparing the whole file shows that it holds nothing but the scrambled serialization: no
    // header, padding or rest of the buffer.
    EXPECT_EQ(ReadBytes(File("WEAPON")), Scramble(saved.SerializeAsString()));
    WeaponDoc loaded;
    ASSERT_TRUE(LoadSaveSystem::LoadMessage(loaded, "WEAPON"));
    EXPECT_EQ(loaded.SerializeAsString(), saved.SerializeAsString());
    // -12.5 has an exact binary form, so the float can be compared with plain equality.
    EXPECT_EQ(loaded.weaponinfodic().at("Bow").lefttime(), -12.5f);
}

// A document with only default values serializes to zero bytes, so an empty file is a valid save
// and not a damaged one. Loading it, like loading a name with no file, returns true and leaves the
// caller's fields as they were, hence "kept" after both loads.
TEST_F(SaveFileTest, EmptyDocumentIsAnEmptyFileAndAMissingOneChangesNothing) {
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(UserInfoDoc(), "USER_INFO"));
    EXPECT_EQ(fs::file_size(File("USER_INFO")), 0u);

    UserInfoDoc loaded = NamedUser("kept");
    EXPECT_TRUE(LoadSaveSystem::LoadMessage(loaded, "USER_INFO"));
    EXPECT_TRUE(LoadSaveSystem::LoadMessage(loaded, "NEVER_SAVED"));
    EXPECT_EQ(loaded.username(), "kept");
    EXPECT_FALSE(fs::exists(File("NEVER_SAVED")));
}

TEST_F(SaveFileTest, LongDocumentGrowsTheBufferToItsSizeAndAShorterSaveShrinksTheFile) {
    ASSERT_EQ(LoadSaveSystem::cacheBufferLength(), 10240u);
    BattleCardDoc big;
    // The names "Scene_0" to "Scene_999" have 8890 characters, and each entry adds at least a tag
    // byte and a length byte. That makes 10890 bytes or more, enough to pass the starting buffer
    // of 10240.
    for (int i = 0; i < 1000; ++i) {
        big.add_scenelist("Scene_" + std::to_string(i));
    }
    const size_t bigSize = big.ByteSizeLong();
    ASSERT_GT(bigSize, 10240u);
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(big, "BATTLECARD_INFO"));
    // The buffer grows to exactly the size needed, not to the next step of some larger unit.
    EXPECT_EQ(LoadSaveSystem::cacheBufferLength(), bigSize);

    Launch();
    BattleCardDoc loaded;
    ASSERT_TRUE(LoadSaveSystem::LoadMessage(loaded, "BATTLECARD_INFO"));
    EXPECT_EQ(loaded.scenelist_size(), 1000);
    EXPECT_EQ(LoadSaveSystem::cacheBufferLength(), bigSize);

    BattleCardDoc small;
    small.add_scenelist("Scene_0");
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(small, "BATTLECARD_INFO"));
    // The file must shrink although the buffer does not: the length written is that of the
    // message, and no tail of the long document may stay behind it.
    EXPECT_EQ(fs::file_size(File("BATTLECARD_INFO")), small.ByteSizeLong());
    EXPECT_EQ(LoadSaveSystem::cacheBufferLength(), bigSize);
    EXPECT_EQ(Stored<BattleCardDoc>(File("BATTLECARD_INFO")).scenelist_size(), 1);
}

// The appended tag is 99 * 8 + 0 = 792, or 0x318. As a varint its low seven bits come first, 0x18
// with the continuation bit, giving 0x98, then 0x06.
TEST_F(SaveFileTest, FieldsOfALaterSchemaSurviveALoadAndASave) {
    // Field 99, a varint of 1, after a known field.
    std::string bytes = NamedUser("Ana").SerializeAsString() + std::string("\x98\x06\x01", 3);
    WriteBytes(File("USER_INFO"), Scramble(bytes));

    UserInfoDoc loaded;
    ASSERT_TRUE(LoadSaveSystem::LoadMessage(loaded, "USER_INFO"));
    EXPECT_EQ(loaded.username(), "Ana");
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(loaded, "USER_INFO"));
    // Protobuf keeps unknown fields and writes them after the known ones. The extra field was
    // placed last for that reason, so the bytes can match exactly.
    EXPECT_EQ(Unscramble(ReadBytes(File("USER_INFO"))), bytes);
}

TEST_F(SaveFileTest, EachSaveKeepsThePreviousFileAsBackup) {
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("one"), "USER_INFO"));
    EXPECT_FALSE(fs::exists(Backup("USER_INFO")));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("two"), "USER_INFO"));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("three"), "USER_INFO"));
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).username(), "three");
    // There is one generation of backup: the third save replaces "one" with "two".
    EXPECT_EQ(Stored<UserInfoDoc>(Backup("USER_INFO")).username(), "two");
}

// A crash while the new file is being written leaves a partial temporary file beside the old ones.
TEST_F(SaveFileTest, SaveInterruptedAtAnyByteLeavesTheLastGoodDocument) {
    // The two saves leave different names in the main file and the backup, so a load that wrongly
    // fell back would return "older".
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("older"), "USER_INFO"));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("last good"), "USER_INFO"));
    const std::string next = Scramble(NamedUser("the next one, never finished").SerializeAsString());
    // The bound includes next.size(): even a completely written temporary file does not count
    // until it has replaced the main one.
    for (size_t written = 0; written <= next.size(); ++written) {
        WriteBytes(File("USER_INFO").string() + ".Ab12Cd", next.substr(0, written));
        UserInfoDoc loaded;
        ASSERT_TRUE(LoadSaveSystem::LoadMessage(loaded, "USER_INFO"));
        EXPECT_EQ(loaded.username(), "last good") << written;
    }
}

// However the main file got damaged (a truncated copy, a disk fault), its backup is read instead and
// the damaged file is kept aside; the next save starts a good main file without losing the backup.
TEST_F(SaveFileTest, DamagedFileAtAnyLengthFallsBackToTheBackupAndIsKept) {
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("backup"), "USER_INFO"));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("current"), "USER_INFO"));
    const std::string good = ReadBytes(File("USER_INFO"));
    const fs::path broken = File("USER_INFO").string() + ".broken";
    // Every cut of a one-string document ends inside the string, so none of them parses.
    for (size_t length = 1; length < good.size(); ++length) {
        // Written anew in each round, because the load before it moved the main file aside.
        WriteBytes(File("USER_INFO"), good.substr(0, length));
        UserInfoDoc loaded;
        ASSERT_TRUE(LoadSaveSystem::LoadMessage(loaded, "USER_INFO")) << length;
        EXPECT_EQ(loaded.username(), "backup") << length;
        // The kept file holds this round's cut, so a later damaged file replaces the one kept
        // earlier.
        EXPECT_EQ(ReadBytes(broken), good.substr(0, length));
        EXPECT_FALSE(fs::exists(File("USER_INFO")));
    }
    EXPECT_TRUE(log_.Contains("the document USER_INFO came from its backup"));

    // The main file is gone at this point, so the save has nothing to turn into a backup. Had the
    // damaged file stayed in place, this save would have put it over the only good copy.
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("after"), "USER_INFO"));
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).username(), "after");
    EXPECT_EQ(Stored<UserInfoDoc>(Backup("USER_INFO")).username(), "backup");
}

TEST_F(SaveFileTest, MissingFileWithABackupReadsTheBackup) {
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("backup"), "USER_INFO"));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("current"), "USER_INFO"));
    // A missing main file means "never saved" only when there is no backup either.
    fs::remove(File("USER_INFO"));
    UserInfoDoc loaded;
    ASSERT_TRUE(LoadSaveSystem::LoadMessage(loaded, "USER_INFO"));
    EXPECT_EQ(loaded.username(), "backup");
}

// When neither the file nor its backup reads, this load fails, but what was there is kept aside and
// the next load starts the document afresh, so the player is never locked out for good.
TEST_F(SaveFileTest, UnreadableFileAndBackupFailOneLoadAreKeptAsideAndTheNextStartsAfresh) {
    // The reason is the text that follows the main file's path in the error line.
    struct Case {
        const char* name;
        bool mainDamaged;
        bool backupDamaged;
        const char* reason;
    };
    const Case cases[] = {
        {"both damaged", true, true, " does not parse, and its backup neither: "},
        {"damaged, no backup", true, false, " does not parse, and there is no backup"},
        {"missing, backup damaged", false, true, " is missing, and its backup neither: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        // Without this, a line logged by the previous case could satisfy the checks of this one.
        log_.lines.clear();
        // Tag 0x0A announces a string; the next byte promises 9 characters and only 3 follow, or 5
        // and only 2, so neither parses. The pieces are joined at run time because a hex escape
        // takes every hex digit after it: "\x09cut" would read the c as part of the escape.
        const std::string damagedMain = Scramble(std::string("\x0A\x09", 2) + "cut");
        const std::string damagedBackup = Scramble(std::string("\x0A\x05", 2) + "cu");
        // Main file first, then backup, the order in which the log names them. Each case damages
        // at least one, so kept[0] exists.
        std::vector<fs::path> kept;
        if (c.mainDamaged) {
            WriteBytes(File("USER_INFO"), damagedMain);
            kept.push_back(File("USER_INFO").string() + ".broken");
        }
        if (c.backupDamaged) {
            WriteBytes(Backup("USER_INFO"), damagedBackup);
            kept.push_back(Backup("USER_INFO").string() + ".broken");
        }

        // A failed load must not leave half-read fields in the caller's document.
        UserInfoDoc loaded = NamedUser("untouched");
        EXPECT_FALSE(LoadSaveSystem::LoadMessage(loaded, "USER_INFO"));
        EXPECT_EQ(loaded.username(), "untouched");
        std::string keptNames = kept[0].string() + (kept.size() > 1 ? " and " + kept[1].string() : "");
        EXPECT_TRUE(log_.Contains("error: LoadSaveSystem: the document USER_INFO cannot be read: " +
                                  File("USER_INFO").string() + c.reason));
        EXPECT_TRUE(log_.Contains(". Kept as " + keptNames + "; the next launch starts the document afresh"));
        EXPECT_FALSE(fs::exists(File("USER_INFO")));
        EXPECT_FALSE(fs::exists(Backup("USER_INFO")));
        EXPECT_EQ(ReadBytes(kept[0]), c.mainDamaged ? damagedMain : damagedBackup);
        if (kept.size() > 1) {
            EXPECT_EQ(ReadBytes(kept[1]), damagedBackup);
        }

        Launch();
        UserInfoDoc fresh;
        EXPECT_TRUE(LoadSaveSystem::LoadMessage(fresh, "USER_INFO"));
        EXPECT_EQ(fresh.ByteSizeLong(), 0u);
        EXPECT_TRUE(LoadSaveSystem::StartedAfresh("USER_INFO"));
        EXPECT_TRUE(log_.Contains("warning: LoadSaveSystem: the document USER_INFO starts afresh; its "
                                  "unreadable files are kept as " +
                                  keptNames));

        // Said once: the fresh document is stored at once.
        log_.lines.clear();
        EXPECT_TRUE(LoadSaveSystem::LoadMessage(fresh, "USER_INFO"));
        EXPECT_FALSE(LoadSaveSystem::StartedAfresh("USER_INFO"));
        EXPECT_TRUE(log_.lines.empty());
        EXPECT_TRUE(fs::exists(File("USER_INFO")));
        EXPECT_EQ(ReadBytes(kept[0]), c.mainDamaged ? damagedMain : damagedBackup);

        // Clears the kept files too, so the next case cannot pass on leftovers.
        fs::remove_all(LoadSaveSystem::savePath());
    }
}

// A folder standing where the file should be makes every write fail, even for a privileged user.
TEST_F(SaveFileTest, FailedSaveIsAnErrorLineAndKeepsTheStoredDocument) {
    // The name picks the file and is independent of the message type, so a user document can be
    // stored as HOME.
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("stored"), "HOME"));
    fs::create_directories(File("USER_INFO"));
    EXPECT_FALSE(LoadSaveSystem::SaveMessage(NamedUser("lost"), "USER_INFO"));
    EXPECT_TRUE(log_.Contains("error: LoadSaveSystem: cannot save the document USER_INFO: cannot replace"));

    // fs::remove deletes a folder only when it is empty, which this one still is.
    fs::remove(File("USER_INFO"));
    EXPECT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("saved again"), "USER_INFO"));
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).username(), "saved again");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(LoadSaveSystem::savePath())) {
        names.insert(entry.path().filename().string());
    }
    // The exact set shows that the failed save left no temporary file, and that the folder was not
    // taken for a previous document and made into a backup.
    EXPECT_EQ(names, (std::set<std::string>{"HOME.bytes", "USER_INFO.bytes"}));
}

TEST_F(SaveFileTest, ClearUserDataDeletesOneUserFolder) {
    const fs::path userFiles = LoadSaveSystem::savePath().parent_path();
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("stays"), "USER_INFO"));
    // This file lies outside the user folders and would be lost if a name could climb out of them.
    WriteBytes(folder_ / "outside.txt", "stays");
    fs::create_directories(userFiles / "player2" / "sub");
    WriteBytes(userFiles / "player2" / "sub" / "HOME.bytes", "goes");
    log_.lines.clear();

    LoadSaveSystem::ClearUserData("player2");
    EXPECT_FALSE(fs::exists(userFiles / "player2"));
    EXPECT_TRUE(fs::exists(File("USER_INFO")));
    LoadSaveSystem::ClearUserData("never there");
    EXPECT_TRUE(log_.lines.empty());

    // "." and "default/.." resolve to the folder that holds all users, ".." climbs above it, and
    // an absolute "/" would replace the base path when joined to it. Each must be refused before
    // anything is deleted.
    for (const char* name : {"", ".", "..", "../..", "default/..", "/"}) {
        LoadSaveSystem::ClearUserData(name);
        // The quoted name makes each message distinct, so the log needs no clearing between
        // rounds.
        EXPECT_TRUE(log_.Contains("warning: LoadSaveSystem: \"" + std::string(name) +
                                  "\" names no user folder; no user data is cleared"))
            << name;
    }
    EXPECT_TRUE(fs::exists(File("USER_INFO")));
    EXPECT_TRUE(fs::exists(folder_ / "outside.txt"));

    // The current user's folder comes back empty, and saves still land in it.
    LoadSaveSystem::ClearUserData("default");
    EXPECT_TRUE(fs::is_empty(LoadSaveSystem::savePath()));
    EXPECT_TRUE(LoadSaveSystem::SaveMessage(NamedUser("new"), "USER_INFO"));
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).username(), "new");
}

} // namespace
