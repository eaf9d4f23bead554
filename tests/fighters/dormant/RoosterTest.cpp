#include "tests/fighters/dormant/InputFixture.h"

#include "fighters/rooster/Rooster.h"
#include "fighters/rooster/RoosterInput.h"
#include "fighters/rooster/RoosterMove.h"

#include <optional>
#include <vector>

using namespace Zor;
using Action = engine::Input::TouchAction;

namespace {

// An odd-sized screen, so the offset's origin falls between pixels: (540, 479) after rounding down.
constexpr int kWidth = 1081;
constexpr int kHeight = 1919;
constexpr glm::vec2 kOrigin{540, 479};

// A rooster walked by the finger as a scene would carry it: the rooster, its input and mover and a body
// without gravity, with the finger reaching it through the engine's input, one frame at a time.
class RoosterTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        engine::GameObject* object = engine::GameObject::Create("Rooster");
        body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        object->AddComponent<engine::BoxCollider>();
        input = object->AddComponent<RoosterInput>();
        move = object->AddComponent<RoosterMove>();
        object->AddComponent<Rooster>();
        // The rooster gathers its parts in its first frame.
        Step();
    }
    engine::Rigidbody* body = nullptr;
    RoosterInput* input = nullptr;
    RoosterMove* move = nullptr;
};

TEST_F(RoosterTest, TheFingerSteersByItsOffsetFromTheLowCentreOfTheScreen) {
    struct Case {
        const char* name;
        // The finger held there for a frame after it went down; none for no finger.
        std::optional<glm::vec2> finger;
        glm::vec2 offset;
    };
    const std::vector<Case> cases = {
        {"no finger", std::nullopt, {0, 0}},
        {"finger on the origin", kOrigin, {0, 0}},
        {"finger right and up", kOrigin + glm::vec2(100, 60), {100, 60}},
        {"finger left and down", kOrigin + glm::vec2(-40, -300), {-40, -300}},
    };
    for (const Case& c : cases) {
        if (c.finger) {
            engine::Input::InjectTouch(0, Action::Down, *c.finger);
            Step();
        }
        Step();
        EXPECT_FLOAT_EQ(input->inputX, c.offset.x) << c.name;
        EXPECT_FLOAT_EQ(input->inputZ, c.offset.y) << c.name;
        const bool still = c.offset == glm::vec2(0);
        EXPECT_EQ(input->IsMoveInputZero(), still) << c.name;
        EXPECT_EQ(move->isMoving, !still) << c.name;
        // Screen right walks along world +Z, screen up along world -X.
        ExpectNear(body->velocity(), glm::vec3(-c.offset.y, 0, c.offset.x) * move->speed, c.name);
        if (c.finger) {
            engine::Input::InjectTouch(0, Action::Up, *c.finger);
            Step();
        }
    }
}

TEST_F(RoosterTest, AFingerThatJustWentDownOrLiftedStopsTheRooster) {
    engine::Input::InjectTouch(0, Action::Down, kOrigin + glm::vec2(100, 0));
    Step();
    EXPECT_TRUE(input->IsMoveInputZero()) << "the frame the finger goes down";
    Step();
    EXPECT_FALSE(input->IsMoveInputZero()) << "held";
    engine::Input::InjectTouch(0, Action::Up, kOrigin + glm::vec2(100, 0));
    Step();
    EXPECT_TRUE(input->IsMoveInputZero()) << "the frame it lifts";
    ExpectNear(body->velocity(), glm::vec3(0));
}

TEST_F(RoosterTest, MoveInputIsZeroBelowAHundredthInAll) {
    struct Case {
        float x, z;
        bool zero;
    };
    for (const Case& c : {Case{0.004f, -0.005f, true}, Case{0.01f, 0, false}, Case{-0.006f, 0.005f, false}}) {
        input->inputX = c.x;
        input->inputZ = c.z;
        EXPECT_EQ(input->IsMoveInputZero(), c.zero) << c.x << ", " << c.z;
    }
}

TEST_F(RoosterTest, ADeadRoosterNeitherReadsTheFingerNorMoves) {
    input->OnDead();
    move->OnDead();
    engine::Input::InjectTouch(0, Action::Down, kOrigin + glm::vec2(100, 0));
    Step(2);
    EXPECT_TRUE(input->IsMoveInputZero());
    EXPECT_FALSE(move->isMoving);
    ExpectNear(body->velocity(), glm::vec3(0));
}

} // namespace
