#pragma once

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <glm/vec3.hpp>
#include <memory>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Zor {

class UICupCircle;

// The cup podium: the stored cups in digit models, and the cup award after a battle.
class CupHelper : public engine::Behaviour {
public:
    CupHelper();
    ~CupHelper() override;

    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The podium of the loaded home scene, or null.
    static inline engine::Ref<CupHelper> instance;

    // Where a digit template lies: this prefix, then the digit.
    static constexpr const char* kNumPath = "Assets/ABData/Prefabs/Cups/num_";
    // Under a cup point: the second cup shown when an award is doubled.
    static constexpr const char* kDoubleCupPath = "xiaojiangbei/xiaojangbei/xiaojangbei";
    static constexpr int kCupPointCount = 5;

    // What an award stored before it was shown: the cups as awarded, whether they count double, and
    // the coin-round meter before them (where the ring starts to fill).
    struct CupAward {
        int cup = 0;
        bool isDouble = false;
        int meterBefore = 0;
    };
    // Stores an award in full, at once: the cups (doubled while the double-cups timer runs) and the
    // coin-round meter by every cup that will fly in. Needs no podium, so a player who quits or leaves
    // the island before or during the show has all of it, and the show stores nothing again.
    static CupAward BookCups(int cup);
    // Shows a stored award: its cups drop, fly into the trophy filling the meter ring, and the digits
    // show the new total at the end. The home manager's cup routine waits for it.
    engine::Task PlayCups(CupAward award);
    // The cup award: stored as it is called, then shown.
    engine::Task AddCups(int cup);
    // Builds a digit display of the score: a new object "score" with one digit model per decimal digit.
    engine::GameObject* SetScore(int score);
    // The trophy sinks as the coin-round entry shows.
    void PlayCupsDown();
    // Shows a cup point, with its second cup only when the award is doubled.
    void EnableCups(engine::GameObject* point, bool isDouble);
    // Flies a shown cup point into the trophy and shows the coin-round meter one cup fuller (the award
    // stored the meter before its show); the point is then hidden and back on its spot for the next award.
    engine::Task PlaySmallCupAnim(engine::GameObject* point, bool isDouble);

    // The cup points, "CupPont_1" to "CupPont_5" (indices 0 to 4); an entry is null when missing.
    const std::array<engine::Ref<engine::GameObject>, kCupPointCount>& cupsGo() const { return _cupsGo; }
    // The digit display now shown, or null.
    engine::GameObject* scoreGo() const { return _scoreGo.get(); }
    // The coin-round meter ring, once the podium has started (null when its template is missing).
    UICupCircle* uiCircle() const { return _uiCircle.get(); }

    // Spacing between digits, and the width of one digit.
    float numInterval = 1.0f;
    float fontScale = 1.0f;
    // Pacing of the award: between two cups, and before the first flight (seconds).
    float cupDropInterval = 0.1f;
    float cupWaitTime = 0.5f;
    glm::vec3 cameraOffset{0, 3, -5};
    float cameraSpeed = 0.04f;
    // Points set on the scene; small cups fly to uiBottom, where the meter ring stands.
    engine::Ref<engine::Transform> uiTop;
    engine::Ref<engine::Transform> uiBottom;
    // Where the home screen floats the cup-gift marker.
    glm::vec3 cupGiftPost{0};

private:
    // Replaces the digit display by one of the stored cups.
    void RebuildScore();
    // The trophy's animator plays the state (an error line when the trophy has none).
    void PlayTrophy(const char* state);
    // The coin-round meter's full mark; 0 without the game settings.
    static int MeterInterval();
    // The meter is below its full mark, so arriving cups raise it.
    static bool MeterOpen();
    // How much one arriving cup raises the meter.
    static int MeterStep(bool isDouble);

    // The descendant "ScoreParent" that holds the digit display.
    engine::Ref<engine::Transform> _score;
    engine::Ref<engine::GameObject> _scoreGo;
    std::array<engine::Ref<engine::GameObject>, kCupPointCount> _cupsGo;
    // Each point's local position at creation, where a flown cup comes back to.
    std::array<glm::vec3, kCupPointCount> _cupsHome{};
    std::unique_ptr<UICupCircle> _uiCircle;
    // The meter value the ring shows while an award's cups arrive (the award stored it before its show).
    int _meterShown = 0;
    // The podium's trophy, child "jangbei".
    engine::Ref<engine::Transform> _jiangbeiTran;
};

} // namespace Zor
