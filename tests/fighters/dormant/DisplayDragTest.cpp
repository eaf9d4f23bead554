#include "tests/fighters/dormant/InputFixture.h"

#include "screens/closet/RoleDisplayDrag.h"

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/widgets/Image.h"

#include <vector>

using namespace Zor;
using Action = engine::Input::TouchAction;

namespace {

// The closet's picture of the display fighter filling a portrait screen, with the drag component a
// screen attaches to it, and the display fighter on the test ragdoll bound to it; fingers reach the
// picture through the engine's input and canvas events, one frame at a time.
class DisplayDragTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::CanvasSystem::Install();
        LoadTables({"SDRole", "SDConstant", "SDBullet"});
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::GraphicRaycaster>();
        canvas->FitScreen(engine::CanvasSystem::screenSize());
        engine::GameObject* picture = engine::GameObject::Create("RoleImage", canvasObject->transform());
        auto* rect = picture->AddComponent<engine::RectTransform>();
        rect->SetAnchors(glm::vec2(0), glm::vec2(1));
        rect->SetSizeDelta(glm::vec2(0));
        picture->AddComponent<engine::Image>();
        drag = picture->AddComponent<RoleDisplayDrag>();

        Role* fighter = SpawnFighter({0, 0, 0});
        ASSERT_NE(fighter, nullptr);
        apr = fighter->apr.get();
        drag->SetARP(apr);
    }

    static void Touch(Action action, float x) {
        engine::Input::InjectTouch(0, action, {x, 900});
        Step();
    }
    // The display fighter's target rotation about the vertical axis, as a rotation.
    glm::quat Target() const { return apr->GetBodyPart(Const::RootIdx)->joint->targetRotation; }
    static glm::quat Yaw(float degrees) { return engine::Transform::Euler({0, degrees, 0}); }

    RoleDisplayDrag* drag = nullptr;
    APRController* apr = nullptr;
};

TEST_F(DisplayDragTest, BindingPinsTheFighterFacingTheViewer) {
    ExpectSameRotation(Target(), Yaw(180));
    EXPECT_EQ(apr->GetBodyPart(Const::RootIdx)->rigid->constraints(), engine::RigidbodyConstraints::FreezePosition);
}

TEST_F(DisplayDragTest, HundredPixelsTurnTheFighterTwentyDegreesEitherWay) {
    struct Case {
        const char* name;
        // Finger positions after the one that starts the drag at x = 510.
        std::vector<float> moves;
        float yaw;
    };
    const std::vector<Case> cases = {
        {"right 100", {610}, 200},
        {"right 100 in steps", {540, 570, 610}, 200},
        {"left 100", {410}, 160},
        {"right 100 and back", {610, 510}, 180},
        {"left 100 and back", {410, 510}, 180},
    };
    for (const Case& c : cases) {
        drag->SetARP(apr);
        Touch(Action::Down, 500);
        // Past the drag threshold: the drag begins here.
        Touch(Action::Move, 510);
        for (float x : c.moves) {
            Touch(Action::Move, x);
        }
        ExpectSameRotation(Target(), Yaw(c.yaw), c.name);
        Touch(Action::Up, c.moves.back());
        Step();
    }
}

TEST_F(DisplayDragTest, ANewDragStartsFromWhereTheFingerIsNow) {
    Touch(Action::Down, 500);
    Touch(Action::Move, 510);
    Touch(Action::Move, 610);
    Touch(Action::Up, 610);
    Step();
    // The second drag begins far from where the first ended; only its own movement turns the fighter.
    Touch(Action::Down, 100);
    Touch(Action::Move, 110);
    Touch(Action::Move, 210);
    ExpectSameRotation(Target(), Yaw(220));
}

} // namespace
