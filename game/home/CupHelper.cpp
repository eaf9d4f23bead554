/*
 * Keeps a digit display of the stored cups on the podium and handles a cup award in two parts.
 * BookCups writes the cups and the coin-round meter to the archive and returns a record with the
 * meter's old value. PlayCups takes that record, shows the cup points, starts a PlaySmallCupAnim
 * for each, and at the end rebuilds the digits from the archive. The flights overlap and share
 * _meterShown, so PlayCups sets it before the first one starts. The archive is already final
 * during the show, which just catches up with it.
 */
#include "game/home/CupHelper.h"

#include "data/archives/AdsArchive.h"
#include "data/archives/PlayerArchive.h"
#include "framework/util/QuorvExpand.h"
#include "game/Main.h"
#include "game/config/GameConfigDatabase.h"
#include "game/debug/GM.h"
#include "game/home/HomeAssets.h"
#include "screens/cards/UICupCircle.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zor {

namespace {

// Where the digit display sits under "ScoreParent".
constexpr glm::vec3 kScoreLocalPos{-0.1f, 0, 0};
// The cup-gift marker floats this far above and to the right of the podium.
constexpr glm::vec3 kCupGiftOffset{2, 8, 0};
// The wait between the last launch and the new digits. Nothing is stored after it; BookCups has
// done that before the show.
constexpr float kStoreDelay = 0.5f;
// The trophy reacts 0.5 s into a flight of 0.6 s, and the cup is hidden at 0.5 + 0.2 = 0.7 s, so
// the move has ended by then.
constexpr float kFlyTime = 0.6f;
constexpr float kTrophyDelay = 0.5f;
constexpr float kHideDelay = 0.2f;
// The meter's growth per arrived cup with the debug switch that opens the coin round after every match.
constexpr int kEveryMatchCups = 20;

// Which cup points an award of that many cups uses, and whether each show and flight, the last
// included, is followed by the drop interval (the one- and two-cup awards skip the last wait).
struct CupDrop {
    std::vector<int> points;
    bool trailingWaits = true;
};

// An amount without a case, such as 0 or 6, gives an empty list: BookCups still stores the cups,
// but none fly and the meter stays put. An award of 20 flies five cups, one per point.
CupDrop DropFor(int cup) {
    switch (cup) {
    case 1:
        return {{2}, false};
    case 2:
        return {{2, 4}, false};
    case 3:
        return {{1, 2, 3}};
    case 4:
        return {{0, 1, 3, 4}};
    case 5:
    case 20:
        return {{0, 1, 2, 3, 4}};
    default:
        return {{}};
    }
}

// One digit model named after its digit; an empty stand-in keeps the layout when the template is missing.
engine::GameObject* MakeDigit(int digit, engine::Transform* parent) {
    const std::string name = std::to_string(digit);
    engine::GameObject* model = HomeAssets::Instantiate(CupHelper::kNumPath + name);
    if (!model) {
        engine::Log::Error(std::string("CupHelper: no digit template ") + CupHelper::kNumPath + name);
        model = engine::GameObject::Create(name);
    }
    model->name = name;
    model->transform()->SetParent(parent, false);
    return model;
}

} // namespace

// Defined here and not in the header, where UICupCircle is merely declared and a unique_ptr to it
// could not be destroyed.
CupHelper::CupHelper() = default;
CupHelper::~CupHelper() = default;

void CupHelper::Fields(engine::FieldVisitor& visitor) {
    visitor("numInterval", numInterval);
    visitor("fontScale", fontScale);
    visitor("cupDropInterval", cupDropInterval);
    visitor("cupWaitTime", cupWaitTime);
    visitor("cameraOffset", cameraOffset);
    visitor("cameraSpeed", cameraSpeed);
    visitor("uiTop", uiTop);
    visitor("uiBottom", uiBottom);
}

void CupHelper::Awake() {
    instance = this;
    _score = Framework::QuorvExpand::FindRecurive(transform(), "ScoreParent");
    if (!_score) {
        engine::Log::Error("CupHelper: '" + gameObject()->name + "' has no child ScoreParent for the cup count");
    }
    RebuildScore();
    for (int i = 0; i < kCupPointCount; ++i) {
        const std::string name = "CupPont_" + std::to_string(i + 1);
        engine::GameObject* point = gameObject()->FindInChildren(name);
        if (!point) {
            engine::Log::Error("CupHelper: '" + gameObject()->name + "' has no cup point " + name);
            continue;
        }
        _cupsGo[i] = point;
        // Read before any flight moves the point; PlaySmallCupAnim puts the point back here by
        // matching its index.
        _cupsHome[i] = point->transform()->localPosition();
        point->SetActive(false);
    }
    cupGiftPost = transform()->position() + kCupGiftOffset;
    engine::GameObject* trophy = gameObject()->FindInChildren("jangbei");
    if (!trophy) {
        engine::Log::Error("CupHelper: '" + gameObject()->name + "' has no trophy jangbei");
    }
    _jiangbeiTran = trophy ? trophy->transform() : nullptr;
    if (!uiBottom) {
        engine::Log::Warning("CupHelper: '" + gameObject()->name + "' has no uiBottom; cups fly nowhere");
    }
}

void CupHelper::Start() {
    _uiCircle = UICupCircle::Create(*this);
}

void CupHelper::LateUpdate() {
    if (_uiCircle) {
        _uiCircle->FollowSelfCamera();
    }
}

void CupHelper::OnDestroy() {
    // A newer podium may have registered itself already, and its entry must survive the end of
    // this one.
    if (instance.get() == this) {
        instance = nullptr;
    }
    if (_uiCircle) {
        _uiCircle->Destroy();
    }
}

// Splits the score from the ones digit upwards, so 120 gives 0, 2, 1, and places the models in
// that order towards lower x. The do-while lets a score of 0 still yield one digit. The caller
// owns the placing of the returned object.
engine::GameObject* CupHelper::SetScore(int score) {
    if (score < 0) {
        engine::Log::Warning("CupHelper: a negative cup count " + std::to_string(score) + " shows as 0");
        score = 0;
    }
    std::vector<int> digits;
    do {
        digits.push_back(score % 10);
        score /= 10;
    } while (score > 0);
    const int count = static_cast<int>(digits.size());
    const int ones = static_cast<int>(std::count(digits.begin(), digits.end(), 1));
    engine::GameObject* display = engine::GameObject::Create("score");
    // The first x is half the row's width less one digit width, with half a spacing taken off per
    // digit 1. With both sizes at 1, a score of 10 starts at (1 + 1 - 0.5) / 2 - 1 = -0.25, and
    // its 1 then lands at -0.75.
    float x = (fontScale + numInterval * static_cast<float>(count - 1) -
               0.5f * numInterval * static_cast<float>(ones)) /
                  2 -
              fontScale;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // A one is narrow: the next digit closes up by half the spacing.
            x -= digits[i] == 1 ? numInterval / 2 : numInterval;
        }
        MakeDigit(digits[i], display->transform())->transform()->SetLocalPosition({x, 0, 0});
    }
    return display;
}

void CupHelper::RebuildScore() {
    if (engine::GameObject* old = _scoreGo.get()) {
        engine::Destroy(old);
    }
    engine::GameObject* display = SetScore(PlayerArchive::cups());
    display->transform()->SetParent(_score.get(), false);
    display->transform()->SetLocalPosition(kScoreLocalPos);
    _scoreGo = display;
}

// The record is filled before the meter is raised, since the ring has to start from the old value.
// A doubled award of 3 stores 6 cups and, while the meter is open, raises it by 2 for each of 3
// flying cups, also 6.
CupHelper::CupAward CupHelper::BookCups(int cup) {
    CupAward award{cup, AdsArchive::doubleCupsTime() > 0, PlayerArchive::toBonusCoinCups()};
    PlayerArchive::AddCups(award.isDouble ? cup * 2 : cup);
    const int flying = static_cast<int>(DropFor(cup).points.size());
    if (flying > 0 && MeterOpen()) {
        PlayerArchive::AddBonusCoinCups(MeterStep(award.isDouble) * flying);
    }
    return award;
}

// Not a coroutine itself: BookCups runs as the argument is evaluated, so the award is stored even
// if the returned task is never awaited.
engine::Task CupHelper::AddCups(int cup) {
    return PlayCups(BookCups(cup));
}

engine::Task CupHelper::PlayCups(CupAward award) {
    // The podium can be destroyed during any of the waits; this reference then reads null, the
    // loops stop and no member is touched afterwards.
    const engine::Ref<CupHelper> self = this;
    const bool isDouble = award.isDouble;
    const CupDrop drop = DropFor(award.cup);
    const int shown = static_cast<int>(drop.points.size());
    _meterShown = award.meterBefore;
    for (int i = 0; i < shown && self; ++i) {
        EnableCups(_cupsGo[drop.points[i]].get(), isDouble);
        if (drop.trailingWaits || i + 1 < shown) {
            co_await engine::WaitForSeconds(cupDropInterval);
        }
    }
    if (shown > 0 && self) {
        co_await engine::WaitForSeconds(cupWaitTime);
    }
    // Flights are started and not awaited, so they overlap. With the default pacing an award of 3
    // takes 0.3 + 0.5 + 0.3 + 0.5 = 1.6 s up to the new digits, an award of 1 just 1 s.
    for (int i = 0; i < shown && self; ++i) {
        if (engine::GameObject* point = _cupsGo[drop.points[i]].get()) {
            StartCoroutine(PlaySmallCupAnim(point, isDouble));
        }
        if (drop.trailingWaits || i + 1 < shown) {
            co_await engine::WaitForSeconds(cupDropInterval);
        }
    }
    co_await engine::WaitForSeconds(kStoreDelay);
    if (!self) {
        co_return;
    }
    RebuildScore();
}

// Accepts null, because a point missing from the scene leaves an empty entry in _cupsGo. The
// second cup is set before the point appears, so a state left from an earlier award is not seen.
void CupHelper::EnableCups(engine::GameObject* point, bool isDouble) {
    if (!point) {
        return;
    }
    if (engine::Transform* second = point->transform()->Find(kDoubleCupPath)) {
        second->gameObject()->SetActive(isDouble);
    } else {
        engine::Log::Error("CupHelper: cup point '" + point->name + "' has no " + kDoubleCupPath);
    }
    point->SetActive(true);
}

engine::Task CupHelper::PlaySmallCupAnim(engine::GameObject* point, bool isDouble) {
    const engine::Ref<engine::GameObject> cup = point;
    if (!cup) {
        co_return;
    }
    if (const engine::Transform* target = uiBottom.get()) {
        engine::Tweens::Move(point->transform(), target->position(), kFlyTime);
    }
    if (engine::Animator* anim = point->GetComponentInChildren<engine::Animator>(true)) {
        anim->Play("Animation_xiaojiangbeifeiru");
    }
    co_await engine::WaitForSeconds(kTrophyDelay);
    PlayTrophy("Cup");
    // Raised up to the full mark and no further; a value already at or above the mark is left as
    // it is. With a mark of 10, a doubled cup takes 9 to 10, not 11.
    if (_meterShown < MeterInterval()) {
        _meterShown = std::min(MeterInterval(), _meterShown + MeterStep(isDouble));
    }
    if (_uiCircle) {
        // The stored meter caps the ring, so the show cannot promise more than BookCups wrote.
        _uiCircle->Show(std::min(_meterShown, PlayerArchive::toBonusCoinCups()));
    }
    co_await engine::WaitForSeconds(kHideDelay);
    if (!cup) {
        co_return;
    }
    // Ends the move first, or a tween still running on a slow frame could pull the point away from
    // its home position again.
    engine::Tweens::Kill(cup->transform());
    cup->SetActive(false);
    for (int i = 0; i < kCupPointCount; ++i) {
        if (_cupsGo[i].get() == cup.get()) {
            cup->transform()->SetLocalPosition(_cupsHome[i]);
        }
    }
}

void CupHelper::PlayCupsDown() {
    PlayTrophy("Animation_jiangbeixiachen");
}

void CupHelper::PlayTrophy(const char* state) {
    const engine::Transform* trophy = _jiangbeiTran.get();
    engine::Animator* anim = trophy ? trophy->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (!anim) {
        engine::Log::Error(std::string("CupHelper: the trophy has no animator to play ") + state);
        return;
    }
    anim->Play(state);
}

// With 0 as the fallback MeterOpen is false for a meter of 0, so BookCups leaves the meter alone
// when there are no settings.
int CupHelper::MeterInterval() {
    const Main* main = Main::Instance.get();
    return main && main->gameCfgDB ? main->gameCfgDB->toBattleCoinCupsInterval : 0;
}

bool CupHelper::MeterOpen() {
    return PlayerArchive::toBonusCoinCups() < MeterInterval();
}

// BookCups multiplies this by the number of flying cups and each flight adds it once, so both must
// use the same step for the ring to end on the stored value.
int CupHelper::MeterStep(bool isDouble) {
    const Main* main = Main::Instance.get();
    if (main && main->gm && main->gm->tobounceEveryMatch) {
        return kEveryMatchCups;
    }
    return isDouble ? 2 : 1;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::CupHelper)
