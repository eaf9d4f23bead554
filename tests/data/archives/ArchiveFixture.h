#pragma once

#include "tests/data/docs/DocsFixture.h"

#include "data/archives/Archives.h"
#include "data/static/SDConstant.h"
#include "data/static/SDGuide.h"
#include "data/static/SDRole.h"
#include "data/static/SDWeapon.h"
#include "framework/time/DateTime.h"

#include <map>
#include <string>
#include <vector>

// Installs rows as the loaded contents of their table.
template <class Row> void InstallRows(std::vector<Row> rows) {
    Row::dataList = std::move(rows);
    Row::dataDic.clear();
    for (const Row& row : Row::dataList) {
        Row::dataDic.emplace(row.id, &row);
    }
}

inline StaticData::SDConstant Constant(std::string id, std::vector<std::string> strings,
                                       std::vector<int32_t> ints, std::vector<float> floats) {
    StaticData::SDConstant row;
    row.id = std::move(id);
    row.stringValues = std::move(strings);
    row.intValues = std::move(ints);
    row.floatValues = std::move(floats);
    return row;
}

inline StaticData::SDWeapon Weapon(std::string id, float unLocktime, float adTime) {
    StaticData::SDWeapon row;
    row.id = std::move(id);
    row.unLocktime = unLocktime;
    row.adTime = adTime;
    return row;
}

inline StaticData::SDGuide Guide(std::string id, std::string nextStep, int award, int awardDiamond,
                                 bool finishInBattle) {
    StaticData::SDGuide row;
    row.id = std::move(id);
    row.nextStep = std::move(nextStep);
    row.award = award;
    row.awardDiamond = awardDiamond;
    row.finishInBattle = finishInBattle;
    return row;
}

// A player launching with stored documents and a few table rows: the default weapon "Spear", the
// initial dress "Dress_0", a paid speed-up of half an hour, the interstitial gate [30, 3].
class ArchiveTest : public DocsTest {
protected:
    void SetUp() override {
        DocsTest::SetUp();
        StaticData::SDRole fighter;
        fighter.id = "VuroVir";
        fighter.initWeaponID = {"Spear"};
        InstallRows<StaticData::SDRole>({fighter});
        InstallRows<StaticData::SDWeapon>(
            {Weapon("Spear", 0, 0), Weapon("Bow", 2, 0.13f), Weapon("Axe", 1, 1)});
        InstallRows<StaticData::SDConstant>({Constant("InitDress", {"Dress_0"}, {}, {}),
                                             Constant("GoldSpeedUpTime", {}, {}, {0.5f}),
                                             Constant("InterstitialAdCnt", {}, {30, 3}, {})});
        InstallRows<StaticData::SDGuide>({});
        Framework::DateTime::SetDeviceClock([] { return kNow.Ticks(); });
    }

    void TearDown() override {
        Framework::DateTime::SetDeviceClock({});
        InstallRows<StaticData::SDRole>({});
        InstallRows<StaticData::SDWeapon>({});
        InstallRows<StaticData::SDConstant>({});
        InstallRows<StaticData::SDGuide>({});
        DocsTest::TearDown();
    }

    // Loads what is stored and sets the archives up, as the start-up does.
    void Start() {
        ASSERT_TRUE(docs().LoadAllDocument(""));
        Zor::Archives::Init();
    }
    // Quits and starts again from the files.
    void Restart() {
        Launch();
        Start();
    }

    // From now on Saved tells whether the document has been saved: a save makes the file there the
    // backup, or makes the file when there was none. The stored document stays as it is.
    void WatchSaves(const std::string& name) {
        std::filesystem::remove(Backup(name));
        missingWhenWatched_[name] = !std::filesystem::exists(File(name));
    }
    bool Saved(const std::string& name) {
        return std::filesystem::exists(Backup(name)) ||
               (missingWhenWatched_[name] && std::filesystem::exists(File(name)));
    }

    // A player past the first launch: the documents hold a version, so nothing is wiped.
    static void StoreReturningPlayer(Zor::CommonItemDoc common) {
        Zor::UserInfoDoc user;
        user.set_appversion("2.0.0");
        user.set_username("Ana");
        ASSERT_TRUE(Framework::LoadSaveSystem::SaveMessage(user, "USER_INFO"));
        ASSERT_TRUE(Framework::LoadSaveSystem::SaveMessage(common, "COMMON_ITEM"));
    }

    static constexpr Framework::DateTime kNow{Framework::DateTime::UnixEpochTicks +
                                                  1'700'000'000 * Framework::DateTime::TicksPerSecond,
                                              Framework::DateTimeKind::Utc};

private:
    std::map<std::string, bool> missingWhenWatched_;
};
