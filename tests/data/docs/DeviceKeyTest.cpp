#include "DocsFixture.h"

#include "engine/core/Random.h"

namespace {

namespace fs = std::filesystem;
using Framework::LoadSaveSystem;
using namespace Zor;

// Documents of many sizes down to two bytes. The last one, under the host-name key of the fake
// machine, happens to parse with the device key too: as fields no schema of ours has.
std::vector<std::unique_ptr<google::protobuf::Message>> SampleDocuments() {
    std::vector<std::unique_ptr<google::protobuf::Message>> docs;
    engine::Random::InitState(11);
    for (int i = 0; i < 20; ++i) {
        auto ads = std::make_unique<AdsInfoDoc>();
        ads->set_totalrewardcnt(engine::Random::Range(1, 300));
        if (i % 3 == 0) {
            ads->set_doublecuptime(engine::Random::Range(0.0f, 600.0f));
        }
        docs.push_back(std::move(ads));
        auto user = std::make_unique<UserInfoDoc>();
        user->set_music(i % 2 == 0);
        user->set_audio(i % 5 == 0);
        user->set_tobattlecoincups(engine::Random::Range(0, 21));
        if (i % 4 == 0) {
            user->set_username("Tavo");
            user->set_appversion("2.0.0");
        }
        docs.push_back(std::move(user));
        auto common = std::make_unique<CommonItemDoc>();
        (*common->mutable_itemdic())["Coin"] = engine::Random::Range(0, 100000);
        if (i % 2 == 1) {
            common->set_guidestep("finish");
        }
        docs.push_back(std::move(common));
    }
    for (const char* first : {"Spear", "W12"}) {
        auto weapon = std::make_unique<WeaponDoc>();
        weapon->add_weaponlist(first);
        weapon->add_weaponlist("W0");
        (*weapon->mutable_weaponinfodic())["Bow"].set_lvl(11);
        docs.push_back(std::move(weapon));
    }
    return docs;
}

class DeviceKeyTest : public DocsTest {
protected:
    // The key of the versions that keyed the files on the host name.
    static std::vector<uint8_t> HostNameKey() { return Key(FakeMachine::kHostName); }
};

// Renaming the machine used to turn every document unreadable, and with them the game.
TEST_F(DeviceKeyTest, RenamingTheHostKeepsEveryDocumentReadable) {
    ASSERT_TRUE(docs().LoadAllDocument(""));
    docs().weaponDoc()->add_weaponlist("Spear");
    docs().SaveWeaponDoc();
    EXPECT_EQ(ReadBytes(File("WEAPON")), Scramble(docs().weaponDoc()->SerializeAsString()));

    machine_.Write("/etc/hostname", "renamed-box\n");
    DocMgr& next = Launch();
    ASSERT_TRUE(next.LoadAllDocument(""));
    EXPECT_EQ(next.userInfoDoc()->appversion(), "2.0.0");
    ASSERT_EQ(next.weaponDoc()->weaponlist_size(), 1);
    EXPECT_EQ(next.weaponDoc()->weaponlist(0), "Spear");
}

// The saves of earlier versions are read with the host-name key once and stored with the new key, so
// a later rename of the host no longer matters to them.
TEST_F(DeviceKeyTest, HostNameKeyedDocumentsAreReadOnceAndStoredWithTheDeviceKey) {
    for (const auto& saved : SampleDocuments()) {
        const std::string plain = saved->SerializeAsString();
        WriteBytes(File("SAMPLE"), Scramble(plain, HostNameKey()));
        std::unique_ptr<google::protobuf::Message> loaded(saved->New());
        ASSERT_TRUE(LoadSaveSystem::LoadMessage(*loaded, "SAMPLE"));
        ASSERT_EQ(loaded->SerializeAsString(), plain) << saved->ShortDebugString();
        ASSERT_EQ(ReadBytes(File("SAMPLE")), Scramble(plain)) << saved->ShortDebugString();
    }
    EXPECT_TRUE(log_.Contains("info: LoadSaveSystem: " + File("SAMPLE").string() +
                              " is stored with the device's current key now"));

    machine_.Write("/etc/hostname", "renamed-box\n");
    Launch();
    WeaponDoc loaded;
    ASSERT_TRUE(LoadSaveSystem::LoadMessage(loaded, "SAMPLE"));
    ASSERT_EQ(loaded.weaponlist_size(), 2);
    EXPECT_EQ(loaded.weaponlist(0), "W12");
}

// Documents stored with the device key are never taken for host-name keyed ones.
TEST_F(DeviceKeyTest, DeviceKeyedDocumentsAreReadAsTheyAre) {
    for (const auto& saved : SampleDocuments()) {
        ASSERT_TRUE(LoadSaveSystem::SaveMessage(*saved, "SAMPLE"));
        const std::string stored = ReadBytes(File("SAMPLE"));
        std::unique_ptr<google::protobuf::Message> loaded(saved->New());
        ASSERT_TRUE(LoadSaveSystem::LoadMessage(*loaded, "SAMPLE"));
        ASSERT_EQ(loaded->SerializeAsString(), saved->SerializeAsString()) << saved->ShortDebugString();
        ASSERT_EQ(ReadBytes(File("SAMPLE")), stored);
    }
    EXPECT_FALSE(log_.Contains("current key now"));
}

} // namespace
