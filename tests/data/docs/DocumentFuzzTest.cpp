/*
 * Damages stored save files at random and checks what loading makes of them. Each sample document
 * is serialised and scrambled with the device key, and the edits are made to those scrambled bytes
 * before the file is written where LoadMessage finds it. A load that succeeds must survive a
 * second trip through the file, while one that fails must leave its message empty. One generator
 * runs through all samples and rounds, so adding a sample or a draw changes the damage that later
 * rounds see.
 */
#include "DocsFixture.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include <memory>
#include <random>

namespace {

using Framework::LoadSaveSystem;
using namespace Zor;

// One well-filled sample of every stored document, the seeds of the mutations.
std::vector<std::pair<std::string, std::unique_ptr<google::protobuf::Message>>> Samples() {
    auto user = std::make_unique<UserInfoDoc>();
    user->set_username("Tavo");
    user->set_appversion("2.0.0");
    // This value needs 63 bits, so a round trip that kept just 32 of them would show.
    user->set_collecttime(0x48DD0123456789AB);
    user->set_music(true);
    auto weapon = std::make_unique<WeaponDoc>();
    weapon->add_weaponlist("Spear");
    weapon->set_curweapon("Spear");
    (*weapon->mutable_weaponinfodic())["Spear"].set_lefttime(-3.5f);
    (*weapon->mutable_weaponinfodic())["Bow"].set_lvl(13);
    auto home = std::make_unique<HomeDoc>();
    (*home->mutable_homepositem())[3] = "Sofa";
    (*home->mutable_bridgeitem())["Bridge1"] = 2;
    home->add_buildinglist("Bedroom");
    auto common = std::make_unique<CommonItemDoc>();
    (*common->mutable_itemdic())["Coin"] = -20;
    common->set_guidestep("firstBattle");
    auto dress = std::make_unique<DressDoc>();
    dress->add_dresslist("Dress_1");
    (*dress->mutable_curdress())[1] = "Dress_1";
    auto card = std::make_unique<BattleCardDoc>();
    (*card->mutable_normalaward())["Card_1"] = true;
    card->add_scenelist("Arena2");
    card->set_cups(9);
    auto ads = std::make_unique<AdsInfoDoc>();
    ads->set_doublecuptime(12.5f);
    ads->set_weapontryads(4);

    std::vector<std::pair<std::string, std::unique_ptr<google::protobuf::Message>>> samples;
    samples.emplace_back("USER_INFO", std::move(user));
    samples.emplace_back("WEAPON", std::move(weapon));
    samples.emplace_back("HOME", std::move(home));
    samples.emplace_back("COMMON_ITEM", std::move(common));
    samples.emplace_back("DRESS", std::move(dress));
    samples.emplace_back("BATTLECARD_INFO", std::move(card));
    samples.emplace_back("ADS_INFO", std::move(ads));
    return samples;
}

// Flips, overwrites, inserts, deletes and truncates bytes of a file, or replaces it with noise.
std::string Mutate(std::string bytes, std::mt19937& random) {
    // The bound is inclusive: pick(3) gives 0 to 3, and an index needs size() - 1. On an empty
    // string that subtraction would wrap around, hence the checks for empty below.
    auto pick = [&](size_t bound) { return std::uniform_int_distribution<size_t>(0, bound)(random); };
    auto byte = [&] { return static_cast<char>(pick(255)); };
    // One to four edits, each working on the result of the one before, so a truncation can leave
    // nothing for the next.
    int edits = 1 + static_cast<int>(pick(3));
    for (int edit = 0; edit < edits; ++edit) {
        switch (pick(5)) {
        case 0:
            if (!bytes.empty()) {
                // The mask has a single bit set, so exactly one bit of the byte changes.
                bytes[pick(bytes.size() - 1)] ^= static_cast<char>(1 << pick(7));
            }
            break;
        case 1:
            if (!bytes.empty()) {
                bytes[pick(bytes.size() - 1)] = byte();
            }
            break;
        case 2:
            // Position size() is allowed here, which appends and also works on an empty string.
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())), byte());
            break;
        case 3:
            if (!bytes.empty()) {
                // Asks for one to four bytes; erase stops at the end of the string, so four from
                // the last index of ten bytes remove just one.
                bytes.erase(pick(bytes.size() - 1), 1 + pick(3));
            }
            break;
        case 4:
            bytes.resize(pick(bytes.size()));
            break;
        default:
            bytes.resize(pick(64));
            for (char& c : bytes) {
                c = byte();
            }
            break;
        }
    }
    return bytes;
}

// Map entries in key order, so equal documents give equal bytes.
std::string Canonical(const google::protobuf::Message& doc) {
    std::string bytes;
    google::protobuf::io::StringOutputStream stream(&bytes);
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    doc.SerializeToCodedStream(&coded);
    // Hands the unused part of the buffer back to the string stream, so that the string has its
    // exact length before it is returned.
    coded.Trim();
    return bytes;
}

using DocumentFuzzTest = DocsTest;

// Whatever the bytes, a load either fills the document with something that is stored and read back
// unchanged, or fails and leaves the document as it was.
TEST_F(DocumentFuzzTest, AnyBytesLoadOrFailCleanly) {
    std::mt19937 random(20240607);
    for (const auto& [name, sample] : Samples()) {
        const std::string valid = Scramble(sample->SerializeAsString());
        int loaded = 0;
        int failed = 0;
        for (int round = 0; round < 400; ++round) {
            WriteBytes(File(name), Mutate(valid, random));
            std::unique_ptr<google::protobuf::Message> doc(sample->New());
            if (LoadSaveSystem::LoadMessage(*doc, name)) {
                ++loaded;
                // Both sides are compared in canonical form because SerializeAsString, which
                // writes the file, may order map entries differently each time.
                const std::string bytes = Canonical(*doc);
                WriteBytes(File(name), Scramble(doc->SerializeAsString()));
                std::unique_ptr<google::protobuf::Message> again(sample->New());
                ASSERT_TRUE(LoadSaveSystem::LoadMessage(*again, name));
                ASSERT_EQ(Canonical(*again), bytes) << name << " round " << round;
            } else {
                ++failed;
                // The message was created empty for this round, so zero bytes means that the
                // failed load left nothing behind.
                ASSERT_EQ(doc->ByteSizeLong(), 0u) << name << " round " << round;
            }
        }
        // Both outcomes have to occur within the 400 rounds, or one of the branches above would
        // pass without having been tried.
        EXPECT_GT(loaded, 0) << name;
        EXPECT_GT(failed, 0) << name;
    }
}

} // namespace
