/*
 * Times loading a player's whole set of saved documents and saving one of them again. A fixture
 * fills protobuf messages with fixed, repeatable data, writes them to a temporary folder through
 * the same save system that is being measured, and removes the folder when it is destroyed. Both
 * benchmarks build the fixture before their loop, so creating the files is not part of the
 * measured time.
 */
#include "data/docs/DocMgr.h"
#include "data/docs/LoadSaveSystem.h"
#include "data/docs/userInfo.pb.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

using Framework::LoadSaveSystem;
using namespace Zor;

// The save files of a player deep into the game: every weapon, a furnished home, a long cup track.
class MidGamePlayer {
public:
    // The process id keeps benchmarks running at the same time apart. Within one process each
    // fixture reuses the same path, so two must not be alive together.
    MidGamePlayer()
        : folder_(std::filesystem::temp_directory_path() /
                  ("vurovir-documents-bench-" + std::to_string(::getpid()))) {
        engine::Log::SetQuiet(true);
        // The order matters: the application is given its folder first, then the save system is
        // set up, and only then are documents written.
        engine::Application::Init("", folder_);
        LoadSaveSystem::Setup();
        LoadSaveSystem::SaveMessage(User(), "USER_INFO");
        LoadSaveSystem::SaveMessage(weapon, "WEAPON");
        LoadSaveSystem::SaveMessage(Home(), "HOME");
        LoadSaveSystem::SaveMessage(Common(), "COMMON_ITEM");
        LoadSaveSystem::SaveMessage(Dress(), "DRESS");
        LoadSaveSystem::SaveMessage(Cards(), "BATTLECARD_INFO");
        LoadSaveSystem::SaveMessage(Ads(), "ADS_INFO");
    }
    ~MidGamePlayer() {
        // The log file is closed before the folder and everything in it are deleted.
        engine::Log::CloseFile();
        std::filesystem::remove_all(folder_);
    }

    // Kept as a public member, unlike the other documents, because the save benchmark writes it
    // again. Its initialiser is static and does not need the folder, which is declared later and
    // so initialised after it.
    WeaponDoc weapon = Weapons();

private:
    static UserInfoDoc User() {
        UserInfoDoc doc;
        doc.set_username("Tavo");
        doc.set_appversion("2.0.0");
        doc.set_collecttime(0x48DD0123456789AB);
        doc.set_music(true);
        doc.set_audio(true);
        doc.set_tobattlecoincups(12);
        return doc;
    }
    static WeaponDoc Weapons() {
        WeaponDoc doc;
        for (int i = 0; i < 30; ++i) {
            std::string id = "Weapon_" + std::to_string(i);
            doc.add_weaponlist(id);
            // Indexing the map creates the entry, and the reference then fills it in place.
            WeaponDoc::WeaponInfo& info = (*doc.mutable_weaponinfodic())[id];
            info.set_time(0x48DD0123456789AB + i);
            // Levels cycle through 1 to 13, with the skill from level 6 up, and every third weapon
            // has a talent from 14 to 17. Weapon 18 gets level 6, the skill, talent 16 and a left
            // time of -1800.
            info.set_lvl(1 + i % 13);
            info.set_hasskill(i % 13 >= 5);
            info.set_talentid(i % 3 == 0 ? 14 + i % 4 : 0);
            info.set_lefttime(-100.0f * static_cast<float>(i));
        }
        // Both chosen ids lie within the 30 generated above, so they refer to listed weapons.
        doc.set_curweapon("Weapon_3");
        doc.set_mainstageweapon("Weapon_29");
        return doc;
    }
    static HomeDoc Home() {
        HomeDoc doc;
        // Each id goes into the list and under its slot number, so the two stay in step.
        for (int slot = 0; slot < 15; ++slot) {
            std::string id = "Furniture_" + std::to_string(slot);
            doc.add_homeitemlist(id);
            (*doc.mutable_homepositem())[slot] = id;
        }
        for (int bridge = 0; bridge < 4; ++bridge) {
            (*doc.mutable_bridgeitem())["Bridge_" + std::to_string(bridge)] = 5;
        }
        doc.add_buildinglist("LivingRoom");
        doc.add_buildinglist("Bedroom");
        doc.add_buildinglist("BasketballCourt");
        return doc;
    }
    static CommonItemDoc Common() {
        CommonItemDoc doc;
        for (const char* key : {"Coin", "Diamond", "Cup", "BallScore", "LeftBall"}) {
            (*doc.mutable_itemdic())[key] = 12345;
        }
        doc.set_guidestep("finish");
        doc.set_battlecnt(480);
        return doc;
    }
    static DressDoc Dress() {
        DressDoc doc;
        for (int i = 0; i < 25; ++i) {
            doc.add_dresslist("Dress_" + std::to_string(i));
        }
        // The worn items are the first five of the owned list.
        for (int slot = 0; slot < 5; ++slot) {
            (*doc.mutable_curdress())[slot] = "Dress_" + std::to_string(slot);
        }
        return doc;
    }
    static BattleCardDoc Cards() {
        BattleCardDoc doc;
        // Both maps use the same 60 keys.
        for (int i = 0; i < 60; ++i) {
            (*doc.mutable_normalaward())["Card_" + std::to_string(i)] = true;
            (*doc.mutable_extraaward())["Card_" + std::to_string(i)] = true;
        }
        for (int i = 0; i < 8; ++i) {
            doc.add_scenelist("Arena_" + std::to_string(i));
            doc.add_buff("Buff_" + std::to_string(i));
        }
        doc.set_cups(9);
        return doc;
    }
    static AdsInfoDoc Ads() {
        AdsInfoDoc doc;
        doc.set_doublecuptime(120);
        doc.set_totalrewardcnt(40);
        return doc;
    }

    std::filesystem::path folder_;
};

// The start-up load of all seven documents (goal: under 2 ms).
void BM_LoadAllDocument(benchmark::State& state) {
    MidGamePlayer player;
    for (auto _ : state) {
        // A new manager for each pass keeps documents loaded earlier from carrying over; its
        // construction and destruction are timed as well.
        DocMgr docs;
        benchmark::DoNotOptimize(docs.LoadAllDocument(""));
    }
}
BENCHMARK(BM_LoadAllDocument)->Unit(benchmark::kMicrosecond);

// One change saved: the largest document, synced to disk before it replaces the old file.
void BM_SaveWeaponDoc(benchmark::State& state) {
    MidGamePlayer player;
    // The size of the message's protobuf encoding, taken once because the document does not change
    // between passes.
    state.counters["bytes"] = static_cast<double>(player.weapon.ByteSizeLong());
    for (auto _ : state) {
        // The key is the one the fixture used, so each pass replaces an existing document instead
        // of creating the first.
        benchmark::DoNotOptimize(LoadSaveSystem::SaveMessage(player.weapon, "WEAPON"));
    }
}
BENCHMARK(BM_SaveWeaponDoc)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
