#include "DocsFixture.h"

#include "engine/core/Random.h"

#include <functional>
#include <map>
#include <optional>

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

// A player's progress in all seven documents, by file name; each well over the few bytes that a
// wrong key could still turn into something that parses. No map has two entries, whose order in the
// bytes would differ from one serialisation to the next.
std::map<std::string, std::unique_ptr<google::protobuf::Message>> Progress() {
    std::map<std::string, std::unique_ptr<google::protobuf::Message>> docs;
    auto weapon = std::make_unique<WeaponDoc>();
    for (int i = 0; i < 20; ++i) {
        weapon->add_weaponlist("W" + std::to_string(i));
    }
    (*weapon->mutable_weaponinfodic())["W3"].set_lvl(7);
    docs["WEAPON"] = std::move(weapon);
    auto home = std::make_unique<HomeDoc>();
    home->add_homeitemlist("Sofa");
    home->add_homeitemlist("Lamp");
    (*home->mutable_bridgeitem())["Bridge1"] = 3;
    docs["HOME"] = std::move(home);
    auto common = std::make_unique<CommonItemDoc>();
    (*common->mutable_itemdic())["Coin"] = 5113;
    common->set_guidestep("finish");
    docs["COMMON_ITEM"] = std::move(common);
    auto dress = std::make_unique<DressDoc>();
    dress->add_dresslist("Dress_0");
    dress->add_dresslist("Dress_3");
    docs["DRESS"] = std::move(dress);
    auto user = std::make_unique<UserInfoDoc>();
    user->set_appversion("2.0.0");
    user->set_username("Tavo the Second");
    user->set_music(true);
    docs["USER_INFO"] = std::move(user);
    auto card = std::make_unique<BattleCardDoc>();
    card->add_buff("Speed");
    card->add_buff("Shield");
    docs["BATTLECARD_INFO"] = std::move(card);
    auto ads = std::make_unique<AdsInfoDoc>();
    ads->set_totalrewardcnt(250);
    ads->set_doublecuptime(321.5f);
    docs["ADS_INFO"] = std::move(ads);
    return docs;
}

// A display-class device in a PCI slot of the machine.
void AddCard(FakeMachine& machine, const std::string& slot, const char* vendor, const char* device) {
    const std::string folder = "/sys/bus/pci/devices/" + slot + "/";
    machine.Write(folder + "class", "0x030000\n");
    machine.Write(folder + "vendor", std::string(vendor) + "\n");
    machine.Write(folder + "device", std::string(device) + "\n");
}
constexpr const char* kBuiltInCard = "0000:00:02.0";

// The machine's graphics cards change, or its identity does, between the save and the next launch:
// whether the files were stored by an earlier version, keyed with the graphics names of the day, or by
// this one, every document reads back, and is stored with the current key from then on.
TEST_F(DeviceKeyTest, EveryDocumentReadsBackAfterEachHardwareChange) {
    using Machine = std::function<void(FakeMachine&)>;
    const auto none = [](FakeMachine&) {};
    const auto noMachineId = [](FakeMachine& machine) { machine.Remove("/etc/machine-id"); };
    const auto machineId = [](FakeMachine& machine) {
        machine.Write("/etc/machine-id", std::string(FakeMachine::kMachineId) + "\n");
    };
    const auto cardInAnEarlierSlot = [](FakeMachine& machine) {
        AddCard(machine, "0000:00:01.0", "0x10de", "0x1c82");
    };
    const auto cardInALaterSlot = [](FakeMachine& machine) {
        AddCard(machine, "0000:01:00.0", "0x10de", "0x1c82");
    };
    const auto cardReplaced = [](FakeMachine& machine) {
        AddCard(machine, kBuiltInCard, "0x1002", "0x67df");
    };
    const auto builtInHidden = [](FakeMachine& machine) {
        machine.Remove("/sys/bus/pci/devices/" + std::string(kBuiltInCard) + "/class");
        AddCard(machine, "0000:01:00.0", "0x10de", "0x1c82");
    };
    const auto noGraphics = [](FakeMachine& machine) {
        machine.Remove("/sys/bus/pci/devices/" + std::string(kBuiltInCard) + "/class");
    };
    const auto hostRenamed = [](FakeMachine& machine) { machine.Write("/etc/hostname", "renamed-box\n"); };
    struct Change {
        const char* name;
        // The machine when the files were stored.
        Machine atSave;
        // The key an earlier version stored them with then; null for this version's own saves.
        std::function<std::vector<uint8_t>()> earlierKey;
        // What changed before the next launch.
        Machine change;
    };
    const auto identityWithGraphics = [] { return Key(engine::SystemInfo::deviceName()); };
    const Change changes[] = {
        {"an earlier version's files, nothing changed", none, identityWithGraphics, none},
        {"an earlier version's files, a card added in an earlier slot", none, identityWithGraphics,
         cardInAnEarlierSlot},
        {"an earlier version's files, a card added in a later slot", none, identityWithGraphics,
         cardInALaterSlot},
        {"an earlier version's files on the kept id, the system gains a machine id", noMachineId,
         identityWithGraphics, machineId},
        {"an earlier version's files on the host name", none,
         [] { return Key(engine::SystemInfo::hostName()); }, none},
        {"the card replaced", none, nullptr, cardReplaced},
        {"a card added in an earlier slot", none, nullptr, cardInAnEarlierSlot},
        {"the built-in card hidden by a graphics switch", none, nullptr, builtInHidden},
        {"every graphics device gone", none, nullptr, noGraphics},
        {"the card back after it was replaced", cardReplaced, nullptr,
         [](FakeMachine& machine) { AddCard(machine, kBuiltInCard, "0x8086", "0x3e9b"); }},
        {"files on the kept id, the system gains a machine id", noMachineId, nullptr, machineId},
        {"the host renamed", none, nullptr, hostRenamed},
    };
    int index = 0;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        std::optional<FakeMachine> machine;
        machine.emplace("keys-" + std::to_string(index++));
        fs::remove_all(folder_ / "UserFiles");
        fs::remove(folder_ / "device-id");
        change.atSave(*machine);
        Launch();
        const auto progress = Progress();
        for (const auto& [name, doc] : progress) {
            if (change.earlierKey) {
                WriteBytes(File(name), Scramble(doc->SerializeAsString(), change.earlierKey()));
            } else {
                ASSERT_TRUE(LoadSaveSystem::SaveMessage(*doc, name));
            }
        }

        change.change(*machine);
        log_.lines.clear();
        DocMgr& next = Launch();
        ASSERT_TRUE(next.LoadAllDocument(""));
        const std::pair<std::string, const google::protobuf::Message*> loaded[] = {
            {"WEAPON", next.weaponDoc()},          {"HOME", next.homeDoc()},
            {"COMMON_ITEM", next.commonItemDoc()}, {"DRESS", next.dressDoc()},
            {"USER_INFO", next.userInfoDoc()},     {"BATTLECARD_INFO", next.battleCardDoc()},
            {"ADS_INFO", next.adsInfoDoc()},
        };
        for (const auto& [name, doc] : loaded) {
            const std::string plain = progress.at(name)->SerializeAsString();
            EXPECT_EQ(doc->SerializeAsString(), plain) << name;
            EXPECT_EQ(ReadBytes(File(name)), Scramble(plain)) << name << " is stored with the current key";
            EXPECT_FALSE(fs::exists(File(name).string() + ".broken")) << name;
        }
        EXPECT_FALSE(log_.Contains("error: "));
    }
}

} // namespace
