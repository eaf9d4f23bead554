#pragma once

#include "tests/game/results/ResultScreenFixture.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "game/home/basketball/BallPointTriggeer.h"
#include "game/home/basketball/BallTriggeer.h"
#include "game/home/basketball/BasketballCourt.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Slider.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Zor {

// The shipped court template built at home after the tutorial's fight, where its building plot would
// put it, with the user's character walking onto its ball and throwing it.
class BasketballFixture : public ResultScreenFixture {
protected:
    static constexpr const char* kCourtTemplate = "Assets/ABData/Prefabs/Home/BasketballCourt";
    static constexpr int kScreen = Framework::BasketBallUI;
    // Off the island's east shore, where nothing else stands; the court's floor carries the character.
    static constexpr glm::vec3 kCourtAt{40, 0, 0};

    // Home with the court built at the point and the stored balls set to that many.
    void HomeWithCourt(int balls, const glm::vec3& at = kCourtAt) {
        ASSERT_NE(AtHome(), nullptr);
        // The boot's own lines (no time server in a test) are not the court's.
        log.lines.clear();
        SetBalls(balls);
        engine::GameObject* made = MainObject()->resMng->InstantiatePrefab(kCourtTemplate, at, glm::quat(1, 0, 0, 0));
        ASSERT_NE(made, nullptr) << "no court template";
        court = made->GetComponent<BasketballCourt>();
        engine::Transform* ballAt = made->transform()->Find("Ball");
        ball = ballAt ? ballAt->gameObject()->GetComponent<BallTriggeer>() : nullptr;
        ASSERT_NE(court, nullptr);
        ASSERT_NE(ball, nullptr);
        Frames(3);
        ballStart = ball->transform()->position();
    }
    static void SetBalls(int balls) {
        PlayerArchive::AddBall(balls - PlayerArchive::ballCnt());
    }
    static void SetDiamonds(int diamonds) {
        PlayerArchive::CostDiamond(PlayerArchive::diamond());
        PlayerArchive::AddDiamonds(diamonds);
    }
    // The user's character put down at the point on the court (local to the court), at rest.
    void StandAt(const glm::vec3& local, int frames = 3) {
        Role* self = Self();
        ASSERT_NE(self, nullptr);
        self->apr->SetAllVelocityZero();
        self->apr->SetPosition(court->transform()->position() + local + glm::vec3(0, 1, 0));
        Frames(frames);
    }
    // The character walks into the ball where it lies: put down just beside it, then on it.
    void WalkIntoBall() {
        const glm::vec3 local = ball->transform()->position() - court->transform()->position();
        StandAt(local - glm::vec3(0, 0, 2), 5);
        StandAt(local - glm::vec3(0, 0.6f, 0.2f), 5);
    }
    // Picks the ball up from that point of the court (it stays put for the throw) and waits for the
    // bar to show.
    void HoldBallAt(const glm::vec3& local) {
        ball->BackToInit();
        Frames(2);
        WalkIntoBall();
        ASSERT_TRUE(ball->holding()) << "the character did not pick the ball up";
        StandAt(local, 3);
    }
    // Lifts the finger with the bar at the value, the throw's draws starting from the seed.
    void ReleaseAt(float power, uint32_t seed) {
        engine::Slider* bar = ball->basketballSlider();
        ASSERT_NE(bar, nullptr);
        bar->SetValue(power);
        engine::Random::InitState(seed);
        Self()->rInput->UpHandAction.Invoke();
    }
    // The error lines written so far, one a line.
    std::string Errors() const {
        std::string found;
        for (const std::string& line : log.lines) {
            found += line.rfind("error", 0) == 0 ? line + "\n" : "";
        }
        return found;
    }
    // The hoop's rim, the aim point.
    glm::vec3 RimPos() const { return ball->basket->transform()->position(); }
    BallPointTriggeer* Hoop() const {
        engine::Transform* at = ball->basket->transform()->Find("Point");
        return at ? at->gameObject()->GetComponent<BallPointTriggeer>() : nullptr;
    }

    engine::Ref<BasketballCourt> court;
    engine::Ref<BallTriggeer> ball;
    glm::vec3 ballStart{0};
};

} // namespace Zor
