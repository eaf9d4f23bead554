/*
 * Keeps the player's balances, counters, settings and guide progress in a file-level state and
 * mirrors changes into two documents: the common item document holds the counters, the guide step
 * and the battle count, and the user info document the rest. Init must run after both are loaded,
 * since it fills the state, sets up a new player and hands the sound settings to AudioMgr. Setters
 * change the state and the document and then save the one they touched. Changes to gold or
 * diamonds end in SaveBalances, which also refreshes the currency bar.
 */
#include "data/archives/PlayerArchive.h"

#include "data/docs/DataLinks.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "data/static/SDGuide.h"
#include "framework/audio/AudioMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/startup/GameLinks.h"
#include "framework/time/TimeMgr.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Zor {

namespace {

// These strings are the keys of the counters in the saved document. Renaming the coin, diamond or
// cup key would make Init find that counter missing and take an existing player for a new one.
constexpr std::string_view kCoin = "Coin";
constexpr std::string_view kDiamond = "Diamond";
constexpr std::string_view kCup = "Cup";
constexpr std::string_view kBallScore = "BallScore";
constexpr std::string_view kLeftBall = "LeftBall";
constexpr int kInitialBalls = 10;
// Guide steps are saved by name and used to look up rows of SDGuide, so these names have to match
// both.
constexpr std::string_view kFirstGuideStep = "firstBattle";
constexpr std::string_view kGuideFinished = "finish";
constexpr std::string_view kDefaultUserName = "Tavo";

// The privacy consent has no field here; it is read straight from the user info document.
struct State {
    std::string userName;
    int gold = 0;
    int cups = 0;
    int diamond = 0;
    std::string guideStep;
    int battleCnt = 0;
    int toBonusCoinCups = 0;
    int ballCnt = 0;
    int ballScore = 0;
    bool audioSetting = false;
    bool musicSetting = false;
    bool review = false;
    std::string bigTuiTui;
    bool defense = false;
    int64_t lastCollectTime = 0;
    int lastWeaponTryCup = 0;
};

State state;

CommonItemDoc& CommonItem() {
    return *DocMgr::Get().commonItemDoc();
}
UserInfoDoc& UserInfo() {
    return *DocMgr::Get().userInfoDoc();
}

// Looking up a missing key creates the counter at 0. The reference points into the document's map,
// so assigning to it changes the document but does not save it.
int& Counter(std::string_view key) {
    return (*CommonItem().mutable_itemdic())[std::string(key)];
}

void SaveCommonItem() {
    DocMgr::Get().SaveCommonItemDoc();
}

// Saves a change of gold or diamonds and has the currency bar redraw them.
void SaveBalances() {
    // The save comes first and does not depend on the screens, so a balance is stored even when
    // there is no UIMgr to redraw.
    SaveCommonItem();
    if (Framework::UIMgr* screens =
            Framework::AskLink<Framework::UIMgr*>(Framework::GameLinks::Get().screens, nullptr)) {
        screens->RefreshUI(Framework::TopUI);
    }
}
void SaveUserInfo() {
    DocMgr::Get().SaveUserInfoDoc();
}

// Adds a missing counter with the value given; true when it was missing.
bool AddMissing(std::string_view key, int value) {
    // The insert leaves an existing counter as it is, so a player who has used up the balls is not
    // given the initial ones again.
    return CommonItem().mutable_itemdic()->insert({std::string(key), value}).second;
}

// A counter changed by an amount, held at the ends of an int: a save near the limit must not wrap
// round to a negative fortune.
int Sum(int counter, int64_t amount) {
    // The sum is made in 64 bits and then clamped: 2147483640 plus 100 gives 2147483647.
    return static_cast<int>(std::clamp<int64_t>(counter + amount, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Changes memory and document without saving, so a caller can combine several changes into one
// save.
void ChangeGold(int64_t amount) {
    state.gold = Sum(state.gold, amount);
    Counter(kCoin) = Sum(Counter(kCoin), amount);
}

void ChangeDiamonds(int64_t amount) {
    state.diamond = Sum(state.diamond, amount);
    Counter(kDiamond) = state.diamond;
}

} // namespace

void PlayerArchive::Init() {
    state = State{};
    bool newPlayer = false;
    for (std::string_view key : {kCoin, kDiamond, kCup}) {
        // AddMissing stands before the || on purpose: the other way round, the first missing
        // counter would stop the later ones from being added.
        newPlayer = AddMissing(key, 0) || newPlayer;
    }
    state.gold = Counter(kCoin);
    state.diamond = Counter(kDiamond);
    state.cups = Counter(kCup);

    bool commonItemChanged = AddMissing(kBallScore, 0);
    state.ballScore = Counter(kBallScore);
    // Balls start at 10 rather than 0, also for an existing save that lacks this counter.
    if (AddMissing(kLeftBall, kInitialBalls)) {
        commonItemChanged = true;
    } else {
        engine::Log::Info("ball cnt " + std::to_string(Counter(kLeftBall)));
    }
    state.ballCnt = Counter(kLeftBall);

    UserInfoDoc& userInfo = UserInfo();
    state.lastWeaponTryCup = userInfo.lastweapontrycup();
    // A save that lacks even one of the coin, diamond and cup counters is treated as a new player
    // and starts at the first guide step. The battle count in memory is already 0 from the fresh
    // state.
    if (newPlayer) {
        state.guideStep = kFirstGuideStep;
        CommonItem().set_guidestep(std::string(kFirstGuideStep));
        CommonItem().set_battlecnt(0);
        // Both settings are switched on in the document here, before they are copied into the
        // state further down.
        userInfo.set_music(true);
        userInfo.set_audio(true);
        SaveUserInfo();
        SaveCommonItem();
    } else {
        state.guideStep = CommonItem().guidestep();
        state.battleCnt = CommonItem().battlecnt();
        // An existing player's document is written only if a ball counter had to be added.
        if (commonItemChanged) {
            SaveCommonItem();
        }
    }

    state.bigTuiTui = userInfo.bigtuitui();
    state.review = userInfo.review();
    state.lastCollectTime = userInfo.collecttime();
    state.toBonusCoinCups = userInfo.tobattlecoincups();
    state.musicSetting = userInfo.music();
    state.audioSetting = userInfo.audio();
    state.userName = userInfo.username();
    state.defense = userInfo.defense();

    // AudioMgr gets the settings only after they have been read, so a player who turned sound off
    // keeps it off after a start.
    Framework::AudioMgr::SetCanPlayAudio(state.audioSetting);
    Framework::AudioMgr::SetCanPlayMusic(state.musicSetting);

    // The default name is stored too, so the next start finds a name and skips this save.
    if (state.userName.empty()) {
        state.userName = kDefaultUserName;
        userInfo.set_username(state.userName);
        SaveUserInfo();
    }
}

const std::string& PlayerArchive::userName() {
    return state.userName;
}
int PlayerArchive::gold() {
    return state.gold;
}
int PlayerArchive::cups() {
    return state.cups;
}
int PlayerArchive::diamond() {
    return state.diamond;
}
const std::string& PlayerArchive::guideStep() {
    return state.guideStep;
}
int PlayerArchive::battleCnt() {
    return state.battleCnt;
}
int PlayerArchive::toBonusCoinCups() {
    return state.toBonusCoinCups;
}
int PlayerArchive::ballCnt() {
    return state.ballCnt;
}
int PlayerArchive::ballScore() {
    return state.ballScore;
}
bool PlayerArchive::audioSetting() {
    return state.audioSetting;
}
bool PlayerArchive::musicSetting() {
    return state.musicSetting;
}
bool PlayerArchive::review() {
    return state.review;
}
const std::string& PlayerArchive::bigTuiTui() {
    return state.bigTuiTui;
}
bool PlayerArchive::defense() {
    return state.defense;
}
int64_t PlayerArchive::lastCollectTime() {
    return state.lastCollectTime;
}
int PlayerArchive::lastWeaponTryCup() {
    return state.lastWeaponTryCup;
}
bool PlayerArchive::privacy() {
    return UserInfo().privacy();
}

void PlayerArchive::AddGold(int gold) {
    ChangeGold(gold);
    SaveBalances();
}

void PlayerArchive::CostGold(int gold) {
    // The amount is widened before the minus sign, because negating the lowest int would overflow.
    // The balance is not compared with the price: 50 less 80 leaves -30, so a caller that must
    // refuse a purchase has to check first.
    ChangeGold(-int64_t{gold});
    SaveBalances();
}

void PlayerArchive::AddDiamonds(int cnt) {
    ChangeDiamonds(cnt);
    SaveBalances();
}

void PlayerArchive::AddWinnings(int gold, int diamonds) {
    // A battle that won nothing causes neither a save nor a redraw; otherwise gold and diamonds
    // share one of each.
    if (gold == 0 && diamonds == 0) {
        return;
    }
    ChangeGold(gold);
    ChangeDiamonds(diamonds);
    SaveBalances();
}

void PlayerArchive::CostDiamond(int cnt) {
    state.diamond = Sum(state.diamond, -int64_t{cnt});
    Counter(kDiamond) = Sum(Counter(kDiamond), -int64_t{cnt});
    SaveBalances();
}

void PlayerArchive::AddCups(int cups) {
    state.cups = Sum(state.cups, cups);
    Counter(kCup) = state.cups;
    SaveCommonItem();
}

void PlayerArchive::AddScore() {
    state.ballScore = Sum(state.ballScore, 1);
    Counter(kBallScore) = state.ballScore;
    SaveCommonItem();
}

void PlayerArchive::CostBall() {
    // Goes through AddBall, so spending and gaining balls share the same clamping and saving.
    AddBall(-1);
}

void PlayerArchive::AddBall(int cnt) {
    state.ballCnt = Sum(state.ballCnt, cnt);
    Counter(kLeftBall) = state.ballCnt;
    SaveCommonItem();
}

void PlayerArchive::AddBattleCnt() {
    state.battleCnt = Sum(state.battleCnt, 1);
    CommonItem().set_battlecnt(Sum(CommonItem().battlecnt(), 1));
    SaveCommonItem();
}

void PlayerArchive::AddBonusCoinCups(int cnt) {
    state.toBonusCoinCups = Sum(state.toBonusCoinCups, cnt);
    // The meter fills up to the cups that open the coin round and no further.
    if (const std::optional<int> interval =
            Framework::AskLink<std::optional<int>>(DataLinks::Get().bonusCoinCupsInterval, std::nullopt)) {
        // With an interval of 10 and a meter at 8, adding 5 gives 13, which is cut to 10. When no
        // interval is given, the sum stays as it is.
        state.toBonusCoinCups = std::min(state.toBonusCoinCups, *interval);
    }
    UserInfo().set_tobattlecoincups(state.toBonusCoinCups);
    SaveUserInfo();
}

void PlayerArchive::ResetBonusCoinCups() {
    state.toBonusCoinCups = 0;
    UserInfo().set_tobattlecoincups(0);
    SaveUserInfo();
}

void PlayerArchive::SaveCollectTime() {
    // The time is kept in the state first, so memory and document hold the very same value.
    state.lastCollectTime = Framework::TimeMgr::GetUTCCurrentTimeBinary(true);
    UserInfo().set_collecttime(state.lastCollectTime);
    SaveUserInfo();
}

void PlayerArchive::SetLastWeaponTryCup(int cup) {
    state.lastWeaponTryCup = cup;
    UserInfo().set_lastweapontrycup(cup);
    SaveUserInfo();
}

void PlayerArchive::SetBigTuiTui(const std::string& id) {
    state.bigTuiTui = id;
    UserInfo().set_bigtuitui(id);
    SaveUserInfo();
}

void PlayerArchive::SetDefense() {
    state.defense = true;
    UserInfo().set_defense(true);
    SaveUserInfo();
}

void PlayerArchive::ShowReview() {
    state.review = true;
    UserInfo().set_review(true);
    SaveUserInfo();
}

// Only records the choice; unlike Init, it does not pass it on to AudioMgr.
void PlayerArchive::SaveMusic(bool val) {
    state.musicSetting = val;
    UserInfo().set_music(val);
    SaveUserInfo();
}

void PlayerArchive::SaveAudio(bool val) {
    state.audioSetting = val;
    UserInfo().set_audio(val);
    SaveUserInfo();
}

void PlayerArchive::SetUserName(const std::string& name) {
    state.userName = name;
    UserInfo().set_username(name);
    SaveUserInfo();
}

void PlayerArchive::AgreePrivacy() {
    // privacy() reads the document, so there is no copy in memory to update.
    UserInfo().set_privacy(true);
    SaveUserInfo();
}

bool PlayerArchive::CheckGuideFinish() {
    return state.guideStep == kGuideFinished;
}
bool PlayerArchive::IsGuideFirstBattle() {
    return state.guideStep == kFirstGuideStep;
}
bool PlayerArchive::IsGuideStepCollectDiamond() {
    return state.guideStep == "collectDiamond";
}
bool PlayerArchive::IsGuideUpgradeWeapon() {
    return state.guideStep == "upgradeWeapon";
}

void PlayerArchive::FinishGuide(const std::string& paramData) {
    // The documents are asked for through the link with a null fallback, so their absence can be
    // tested here before anything is changed.
    const DocMgr* docs = Framework::AskLink<DocMgr*>(DataLinks::Get().docMgr, nullptr);
    if (!docs || !docs->commonItemDoc()) {
        // The step and its reward are saved together; without the documents neither is booked.
        engine::Log::Error("PlayerArchive: no player documents; the guide step " + state.guideStep +
                           " stays unfinished");
        return;
    }
    engine::Log::Info("Finish Guide");
    // The row is fetched while guideStep still names the step being finished; it supplies the next
    // step and the reward below.
    const StaticData::SDGuide* row = StaticData::SDGuide::GetData(state.guideStep);
    // Reported before the step moves on, so the report names the step being finished.
    if (DataLinks::Get().guideStepFinished) {
        DataLinks::Get().guideStepFinished(state.guideStep, paramData);
    }
    // A step without a row has been reported by now, but it stays the current step and nothing is
    // paid or saved.
    if (row == nullptr) {
        return;
    }
    // One save for the step and its reward, so a crash cannot pay the reward twice.
    state.guideStep = row->nextStep;
    // Uses the Change functions rather than AddGold and AddDiamonds, because those would each save
    // on their own.
    ChangeGold(row->award);
    ChangeDiamonds(row->awardDiamond);
    CommonItem().set_guidestep(state.guideStep);
    // The step and both counters lie in the common item document, so this one call stores them
    // together and also redraws the currency bar.
    SaveBalances();
}

void PlayerArchive::FinishGuideBattle() {
    if (CheckGuideFinish()) {
        return;
    }
    const StaticData::SDGuide* row = StaticData::SDGuide::GetData(state.guideStep);
    // Only a step marked as finished in battle moves on here; other steps wait for a direct call
    // to FinishGuide.
    if (row != nullptr && row->finishInBattle) {
        FinishGuide("");
    }
}

} // namespace Zor
