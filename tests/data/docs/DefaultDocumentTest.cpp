/*
 * Checks how the documents start when the game ships defaults for some of them. SetUp() ships the
 * default files and launches, and each test then stores what it needs and calls LoadAllDocument(),
 * which has to choose between the stored document, the default and an empty one. The results are
 * read from the loaded documents, from the files and from the log.
 */
#include "DocsFixture.h"

#include "tests/framework/resources/ShippedContent.h"

#include <optional>

namespace {

namespace fs = std::filesystem;
using Framework::LoadSaveSystem;
using namespace Zor;

// Serves both as the shipped file and as the expected result, so the two cannot drift apart. It
// carries a version and has music on, which the tests rely on.
UserInfoDoc ShippedUser() {
    UserInfoDoc user;
    user.set_username("Shipped");
    user.set_appversion("2.0.0");
    user.set_music(true);
    return user;
}

// A game that ships default documents for USER_INFO and WEAPON, and a damaged one for HOME.
class DefaultDocumentTest : public DocsTest {
protected:
    void SetUp() override {
        DocsTest::SetUp();
        content_.emplace("default-docs");
        // The content path is set once the application is initialised, and the files are shipped
        // before the launch.
        ASSERT_TRUE(engine::Application::Init("", folder_));
        engine::Application::SetContentPath(content_->shipped());
        WeaponDoc weapon;
        weapon.add_weaponlist("Stick");
        content_->Ship({
            {"/default/USER_INFO.bytes", "text", ShippedUser().SerializeAsString()},
            {"/default/WEAPON.bytes", "text", weapon.SerializeAsString()},
            {"/default/HOME.bytes", "text", "\x0A\x05"},
        });
        Launch();
        // Lines from the launch are dropped, so the count of log lines in the first test covers
        // loading alone.
        log_.lines.clear();
    }
    // The documents go first, then the loader lets go of its content, and the shipped content
    // itself goes last.
    void TearDown() override {
        DocsTest::TearDown();
        Framework::ResourcesLoader::Reset();
        content_.reset();
    }

    // Optional, so that the content is created in SetUp() and removed at a chosen point of
    // TearDown().
    std::optional<ShippedContent> content_;
};

// A default user info that carries a version also spares the first launch its wipe.
TEST_F(DefaultDocumentTest, MissingDocumentsStartFromTheirDefaultsStoredUnderTheDeviceKey) {
    ASSERT_TRUE(docs().LoadAllDocument(""));
    EXPECT_EQ(docs().userInfoDoc()->SerializeAsString(), ShippedUser().SerializeAsString());
    ASSERT_EQ(docs().weaponDoc()->weaponlist_size(), 1);
    EXPECT_EQ(docs().weaponDoc()->weaponlist(0), "Stick");
    // Starting from a default also writes it to storage, so the next launch finds a stored
    // document.
    EXPECT_EQ(Stored<UserInfoDoc>(File("USER_INFO")).username(), "Shipped");
    EXPECT_EQ(Stored<WeaponDoc>(File("WEAPON")).weaponlist(0), "Stick");
    EXPECT_FALSE(log_.Contains("Clear Succeed!"));

    // A damaged default leaves the document empty and stores nothing, so no file appears for HOME.
    EXPECT_EQ(docs().homeDoc()->ByteSizeLong(), 0u);
    EXPECT_FALSE(fs::exists(File("HOME")));
    EXPECT_TRUE(log_.Contains("error: LoadSaveSystem: the default document /default/HOME.bytes does not "
                              "parse; HOME starts empty"));
    // The documents without a default are no missing assets.
    EXPECT_EQ(log_.lines.size(), 1u);
}

TEST_F(DefaultDocumentTest, AStoredDocumentWinsOverItsDefault) {
    UserInfoDoc mine;
    mine.set_username("Mine");
    mine.set_appversion("2.0.0");
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(mine, "USER_INFO"));
    ASSERT_TRUE(docs().LoadAllDocument(""));
    EXPECT_EQ(docs().userInfoDoc()->username(), "Mine");
    // Music was not set in the stored document and is on in the default. Reading false shows that
    // the default is not merged into a stored document.
    EXPECT_FALSE(docs().userInfoDoc()->music());
}

// The wipe of the first save-data version leaves the documents it drops with their defaults.
TEST_F(DefaultDocumentTest, TheWipeRestartsDocumentsFromTheirDefaults) {
    // Version 1.0.0 is what sets off the wipe; the test before this one stores 2.0.0 and keeps its
    // name.
    UserInfoDoc old;
    old.set_appversion("1.0.0");
    old.set_username("old");
    WeaponDoc weapon;
    weapon.add_weaponlist("Spear");
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(old, "USER_INFO"));
    ASSERT_TRUE(LoadSaveSystem::SaveMessage(weapon, "WEAPON"));

    ASSERT_TRUE(docs().LoadAllDocument(""));
    EXPECT_TRUE(log_.Contains("Clear Succeed!"));
    EXPECT_EQ(docs().userInfoDoc()->username(), "Shipped");
    // A single entry, Stick, means that the stored Spear was dropped and not joined with the
    // default list.
    ASSERT_EQ(docs().weaponDoc()->weaponlist_size(), 1);
    EXPECT_EQ(docs().weaponDoc()->weaponlist(0), "Stick");
}

} // namespace
