/*
 * Keeps a working copy of the weapon document in one file-wide state and answers the queries from
 * it. Init rebuilds that copy, so it must run before the other methods and again whenever the
 * documents are loaded anew. A change to a known weapon goes through FindEntry, which pairs the
 * copy with its stored message; additions go through AddEntry and Own. Both sides are written
 * before Save hands the document to DocMgr.
 */
#include "data/archives/WeaponArchives.h"

#include "data/archives/WeaponInfoBridge.h"
#include "data/docs/DataLinks.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDConstant.h"
#include "data/static/SDRole.h"
#include "data/static/SDWeapon.h"
#include "framework/startup/GameLinks.h"
#include "framework/time/TimeMgr.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace Zor {

namespace {

// The top upgrade level, as the weapon detail screen shows it.
constexpr int kMaxLvl = 13;
constexpr int kSkillLvl = 6;
constexpr float kSecondsPerHour = 3600;
// Game seconds between two saves of the unlock countdown.
constexpr float kCountdownSaveInterval = 30;
// The most a speed-up takes off, either way: a hundred years, longer than any wait a table could mean,
// so a typo in its hours keeps the moved end time and its tick arithmetic in range.
constexpr double kLongestCut = 100 * 365.25 * 24 * 3600;

// Ownership and entries are separate: a weapon on the station has an entry before it is owned, and
// one added by AddWeapon can be owned without an entry.
struct State {
    std::vector<std::string> weaponList;
    std::map<std::string, WeaponInfoBridge> weaponInfoDic;
    std::string curUseWeapon;
    std::string curMainStageWeapon;
    // The game time of the last countdown save.
    float lastTime = 0;
};

State state;

// Fetched anew for each use, since DocMgr replaces the message when it wipes and reloads. The
// documents must be loaded by then: the pointer is not tested for null.
WeaponDoc& Weapon() {
    return *DocMgr::Get().weaponDoc();
}
// While a DocMgr::SaveGroup is open this only marks the document; the write comes when the group
// ends.
void Save() {
    DocMgr::Get().SaveWeaponDoc();
}

// A weapon's entry and its stored copy, changed together.
struct Entry {
    WeaponInfoBridge& memory;
    WeaponDoc::WeaponInfo& stored;
};

// The copy in memory decides whether the weapon has an entry. Only then is the stored map indexed,
// because operator[] would add an empty message for an unknown id.
std::optional<Entry> FindEntry(const std::string& id) {
    auto found = state.weaponInfoDic.find(id);
    if (found == state.weaponInfoDic.end()) {
        return std::nullopt;
    }
    return Entry{found->second, (*Weapon().mutable_weaponinfodic())[id]};
}

const WeaponInfoBridge* FindInfo(const std::string& id) {
    auto found = state.weaponInfoDic.find(id);
    return found == state.weaponInfoDic.end() ? nullptr : &found->second;
}

std::string DefaultWeapon() {
    const StaticData::SDRole* role = StaticData::SDRole::GetData("VuroVir");
    return role == nullptr || role->initWeaponID.empty() ? std::string() : role->initWeaponID.front();
}

// Makes an entry in memory and in WEAPON with the values of the record.
void AddEntry(const std::string& id, const WeaponInfoBridge& info) {
    state.weaponInfoDic[id] = info;
    WeaponDoc::WeaponInfo& stored = (*Weapon().mutable_weaponinfodic())[id];
    // The other four fields are left out because both callers keep them at their defaults; a
    // caller that sets one must store it here too, or it is gone after the next Init.
    stored.set_time(info.time);
    stored.set_lvl(info.lvl);
    stored.set_lefttime(info.leftTime);
    stored.set_matchstate(info.matchState);
}

void Own(const std::string& id) {
    state.weaponList.push_back(id);
    Weapon().add_weaponlist(id);
}

} // namespace

void WeaponArchives::Init() {
    state = State{};
    WeaponDoc& weapon = Weapon();
    state.weaponList.assign(weapon.weaponlist().begin(), weapon.weaponlist().end());
    for (const auto& [id, stored] : weapon.weaponinfodic()) {
        // Filled by position, so the values must follow the field order of WeaponInfoBridge.
        state.weaponInfoDic[id] = WeaponInfoBridge{
            stored.time(),     stored.hasskill(), stored.skillprogress(), stored.lvl(),
            stored.talentid(), stored.skin(),     stored.lefttime(),      stored.matchstate()};
    }
    state.curUseWeapon = weapon.curweapon();
    if (state.curUseWeapon.empty()) {
        state.curUseWeapon = DefaultWeapon();
        weapon.set_curweapon(state.curUseWeapon);
        Save();
    }
    state.curMainStageWeapon = weapon.mainstageweapon();
}

const std::string& WeaponArchives::curUseWeapon() {
    return state.curUseWeapon;
}
const std::string& WeaponArchives::curMainStageWeapon() {
    return state.curMainStageWeapon;
}

bool WeaponArchives::HasWeapon(const std::string& id) {
    return std::find(state.weaponList.begin(), state.weaponList.end(), id) != state.weaponList.end();
}

int WeaponArchives::GetWeaponLvlWithoutTalent(const std::string& id) {
    const WeaponInfoBridge* info = FindInfo(id);
    return info == nullptr ? 1 : std::max(info->lvl, 1);
}

int WeaponArchives::GetWeaponLvlWithTalent(const std::string& id) {
    const WeaponInfoBridge* info = FindInfo(id);
    if (info == nullptr) {
        return 1;
    }
    // A talent id of 2 or more replaces the level: at level 13, talent 3 gives 3, while talent 0
    // or 1 gives 13.
    return info->talentId >= 2 ? info->talentId : info->lvl;
}

int WeaponArchives::GetWeaponTalentId(const std::string& id) {
    const WeaponInfoBridge* info = FindInfo(id);
    return info == nullptr ? 0 : info->talentId;
}

int WeaponArchives::GetWeaponSkin(const std::string& id) {
    const WeaponInfoBridge* info = FindInfo(id);
    return info == nullptr ? 0 : info->skin;
}

int WeaponArchives::GetWeaponMatchState(const std::string& weaponId) {
    const WeaponInfoBridge* info = FindInfo(weaponId);
    return info == nullptr ? 0 : info->matchState;
}

int WeaponArchives::GetProgress(const std::string& id) {
    const WeaponInfoBridge* info = FindInfo(id);
    return info == nullptr ? 0 : info->skillProgress;
}

float WeaponArchives::GetWeaponLeftTime(const std::string& id) {
    const WeaponInfoBridge* info = FindInfo(id);
    return info == nullptr ? 0 : info->leftTime;
}

bool WeaponArchives::CheckWeaponHasSuperSkill(const std::string& id) {
    if (!HasWeapon(id)) {
        return true;
    }
    if (id == Framework::AskLink<std::string>(DataLinks::Get().lastTryWeapon, "")) {
        return true;
    }
    if (const WeaponInfoBridge* info = FindInfo(id)) {
        return info->hasSkill;
    }
    // An owned weapon without an entry, as AddWeapon can leave it, has the skill only if it is the
    // default one.
    return id == DefaultWeapon();
}

std::string WeaponArchives::GetRandomOwnedWeapon() {
    std::vector<const std::string*> upgradable;
    for (const std::string& id : state.weaponList) {
        // An owned weapon without an entry reads as level 1 and so can be drawn: with levels 13, 5
        // and no entry, the draw is between the last two.
        if (GetWeaponLvlWithoutTalent(id) < kMaxLvl) {
            upgradable.push_back(&id);
        }
    }
    if (!upgradable.empty()) {
        return *upgradable[engine::Random::Range(0, static_cast<int>(upgradable.size()))];
    }
    if (state.weaponList.empty()) {
        return {};
    }
    return state.weaponList[engine::Random::Range(0, static_cast<int>(state.weaponList.size()))];
}

int WeaponArchives::GetLastWeaponFinishTime() {
    // The first in id order need not be the soonest to finish: with 7200 s left for "a" and 60 s
    // for "b", the result is 7200.
    for (const auto& [id, info] : state.weaponInfoDic) {
        if (info.leftTime > 0) {
            // A damaged save's wait longer than an int of seconds reads as the longest one.
            return static_cast<int>(std::min<double>(info.leftTime, std::numeric_limits<int>::max()));
        }
    }
    return 0;
}

void WeaponArchives::UnlockWeapon(const std::string& id) {
    state.curMainStageWeapon = id;
    // An empty id only clears the station. A weapon with an entry is left alone, so taking it off
    // and putting it back neither restarts its wait nor resets its level.
    if (!id.empty() && FindInfo(id) == nullptr) {
        const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(id);
        float wait = (row == nullptr ? 0 : row->unLocktime) * kSecondsPerHour;
        WeaponInfoBridge info;
        info.lvl = 1;
        // The end time and the seconds left start from the same wait. Update lowers only the
        // seconds, while SpeedUp shifts both.
        info.time = Framework::TimeMgr::GetCurrentTimeUTC(true).AddSeconds(wait).ToBinary();
        info.leftTime = wait;
        info.matchState = static_cast<int>(EMatchState::WaitFinish);
        AddEntry(id, info);
    }
    Weapon().set_mainstageweapon(id);
    Save();
}

void WeaponArchives::ConfirmNewWeapon(const std::string& weapon) {
    Own(weapon);
    // A weapon that came through the station already has an entry and keeps its values. A new
    // entry has leftTime 0, so GetLastWeaponFinishTime passes over it.
    if (FindInfo(weapon) == nullptr) {
        WeaponInfoBridge info;
        info.lvl = 1;
        info.time = Framework::TimeMgr::GetUTCCurrentTimeBinary(true);
        AddEntry(weapon, info);
    }
    Save();
}

// Makes no entry. Without one the weapon reads as level 1, and upgrades, talents and skins set for
// it change nothing until UnlockWeapon or ConfirmNewWeapon adds one.
void WeaponArchives::AddWeapon(const std::string& id) {
    Own(id);
    Save();
}

void WeaponArchives::SetWeaponUsed(const std::string& id) {
    state.curUseWeapon = id.empty() ? DefaultWeapon() : id;
    Weapon().set_curweapon(state.curUseWeapon);
    Save();
}

void WeaponArchives::UpgradeWeaponLvl(const std::string& id, int lvl) {
    std::optional<Entry> entry = FindEntry(id);
    if (!entry) {
        return;
    }
    // In 64 bits: a damaged save's level near the int limit must not wrap round below the cap.
    auto raised = [lvl](int from) {
        return static_cast<int>(
            std::clamp<int64_t>(int64_t{from} + lvl, std::numeric_limits<int>::min(), kMaxLvl));
    };
    entry->memory.lvl = raised(entry->memory.lvl);
    entry->stored.set_lvl(raised(entry->stored.lvl()));
    // Each branch saves once: level 5 raised by 1 is 6, which is not below kSkillLvl, so
    // SetWeaponSkillUnlocked sets the flag and does the save.
    if (entry->memory.lvl < kSkillLvl) {
        Save();
    } else {
        SetWeaponSkillUnlocked(id);
    }
}

void WeaponArchives::SetWeaponSkillUnlocked(const std::string& id) {
    if (std::optional<Entry> entry = FindEntry(id)) {
        entry->memory.hasSkill = true;
        entry->stored.set_hasskill(true);
        Save();
    }
}

void WeaponArchives::AddProgress(const std::string& id) {
    if (std::optional<Entry> entry = FindEntry(id)) {
        entry->memory.skillProgress += 1;
        entry->stored.set_skillprogress(entry->stored.skillprogress() + 1);
        Save();
    }
}

void WeaponArchives::SetWeaponTanlentId(const std::string& id, int talentId) {
    if (std::optional<Entry> entry = FindEntry(id)) {
        entry->memory.talentId = talentId;
        entry->stored.set_talentid(talentId);
        Save();
    }
}

void WeaponArchives::SetWeaponSkin(const std::string& id, int skin) {
    if (std::optional<Entry> entry = FindEntry(id)) {
        entry->memory.skin = skin;
        entry->stored.set_skin(skin);
        Save();
    }
}

void WeaponArchives::ChangeWeaponMatchState(const std::string& weaponId, EMatchState matchState) {
    if (std::optional<Entry> entry = FindEntry(weaponId)) {
        entry->memory.matchState = static_cast<int>(matchState);
        entry->stored.set_matchstate(entry->memory.matchState);
        Save();
    }
}

void WeaponArchives::SpeedUp(const std::string& id, bool isAd) {
    std::optional<Entry> entry = FindEntry(id);
    if (!entry) {
        return;
    }
    const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(id);
    float hours = isAd ? (row == nullptr ? 0 : row->adTime)
                       : StaticData::SDConstant::GetFloat("GoldSpeedUpTime").value_or(0);
    // The single-precision product, truncated: 0.13 h takes 467 s off, as the stored waits always had.
    float product = hours * kSecondsPerHour;
    // NaN is tested first because clamp would let it through, and converting it to an integer is
    // undefined.
    int64_t cut = std::isnan(product)
                      ? 0
                      : static_cast<int64_t>(std::clamp<double>(product, -kLongestCut, kLongestCut));
    // The same whole number of seconds comes off the end time and the countdown, keeping them in
    // step. There is no floor: a cut of 1800 s from 1500 s left gives -300.
    entry->memory.time = Framework::TimeMgr::AddSec(entry->memory.time, -cut);
    entry->memory.leftTime -= static_cast<float>(cut);
    entry->stored.set_time(entry->memory.time);
    entry->stored.set_lefttime(entry->stored.lefttime() - static_cast<float>(cut));
    Save();
}

void WeaponArchives::Update(float dt) {
    // Only the station's weapon counts down; other waits stand still meanwhile. The stored value
    // changes here too, so any save of WEAPON carries the current countdown.
    if (std::optional<Entry> entry = FindEntry(state.curMainStageWeapon)) {
        entry->memory.leftTime -= dt;
        entry->stored.set_lefttime(entry->stored.lefttime() - dt);
    }
    float now = static_cast<float>(engine::Time::time());
    // Runs on game time even with no weapon on the station. Without this limit the document would
    // be written every frame.
    if (now - state.lastTime > kCountdownSaveInterval) {
        state.lastTime = now;
        Save();
    }
}

} // namespace Zor
