/*
 * Runs the resource bench on real content: its buttons are found by label, clicked with injected
 * touches, and judged by the objects, text and log lines that result. The fixture sets up screen,
 * input, canvas, content path, asset source, resource manager and event system, and adds the bench
 * last. A click spans two frames and asynchronous loads may take several, so each frame first
 * waits for the bundle reader to keep results repeatable. Teardown undoes the shared engine state,
 * because it outlives a single test.
 */
#include "../../engine/core/LogCapture.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourceSample.h"
#include "framework/resources/ResourcesLoader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/BundleReadQueue.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/immediate/GuiSystem.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace Framework {
namespace {

namespace fs = std::filesystem;
using Action = engine::Input::TouchAction;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1000;

// The bench on the build's own shipped content, clicked through the event system as a player would.
class ResourceSampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(kScreenWidth, kScreenHeight);
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        engine::CanvasSystem::Install();
        engine::Application::Init({}, data);
        // The content lies beside the test binary. On Linux /proc/self/exe links to the running
        // program, so the working directory does not matter.
        engine::Application::SetContentPath(fs::read_symlink("/proc/self/exe").parent_path() / "content");
        ResourcesLoader::Reset();
        // As the app does, so content that names other content reads it through the bundles.
        engine::Assets::SetSource(ResourcesLoader::CreateAssetSource(true));
        manager = engine::GameObject::Create("Main")->AddComponent<ResourceManager>();
        manager->Init();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        sample = engine::GameObject::Create("ResourceSample")->AddComponent<ResourceSample>();
        // The controls exist only once a frame has drawn them, and tests look them up before
        // running frames of their own.
        Frame();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Assets::SetSource(nullptr);
        ResourcesLoader::Reset();
        engine::Screen::Reset();
        engine::Input::Reset();
        fs::remove_all(data);
    }

    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // A read finishing at its own pace would make the number of frames a load takes vary
            // from run to run.
            engine::BundleReadQueue::Get().WaitUntilRead();
            engine::Runtime::Get().Frame(1.0f / 60.0f);
        }
    }
    // Asynchronous loads end within a few frames; false when the condition is not met in a second.
    static bool FramesUntil(const std::function<bool()>& condition) {
        // The condition is tested before each frame, so one that is already met costs no frame.
        for (int i = 0; i < 60 && !condition(); ++i) {
            Frame();
        }
        return condition();
    }
    // The shown buttons of the pass, in call order.
    static std::vector<engine::GameObject*> Buttons() {
        std::vector<engine::GameObject*> buttons;
        for (engine::Transform* child : engine::GuiSystem::Get().canvas()->transform()->children()) {
            engine::GameObject* control = child->gameObject();
            // Controls that are no longer drawn can stay as inactive children, so only active ones
            // count; the input field has no Button and is skipped as well.
            if (control->activeSelf() && control->GetComponent<engine::Button>()) {
                buttons.push_back(control);
            }
        }
        return buttons;
    }
    static std::string Label(engine::GameObject* control) {
        return control->GetComponentInChildren<engine::Text>()->text();
    }
    // Presses and releases the occurrence-th shown button with the label, in the middle.
    static void Click(const std::string& label, int occurrence = 0) {
        for (engine::GameObject* button : Buttons()) {
            // Only a matching label reaches the decrement. For occurrence 1 the first match
            // compares 1 with 0 and leaves 0, and the second match is clicked.
            if (Label(button) == label && occurrence-- == 0) {
                const glm::vec2 middle = button->GetComponent<engine::RectTransform>()->WorldRect().center();
                engine::Input::InjectTouch(0, Action::Down, middle);
                // The press gets a frame of its own, so the event system sees it before the
                // release; the second frame then delivers the click.
                Frame();
                engine::Input::InjectTouch(0, Action::Up, middle);
                Frame();
                return;
            }
        }
        ADD_FAILURE() << "no button " << label;
    }
    static std::vector<engine::GameObject*> Roots(const std::string& name) {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* root : engine::Runtime::Get().activeScene().GetRootGameObjects()) {
            if (root->name == name) {
                found.push_back(root);
            }
        }
        return found;
    }
    std::shared_ptr<ResourceInfo> Record(const std::string& path) const {
        return manager->LoadAssetSync(path);
    }

    // The process id keeps test processes that run side by side out of each other's directory,
    // which teardown deletes.
    fs::path data = fs::temp_directory_path() / ("vurovir-sample-" + std::to_string(::getpid()));
    ResourceManager* manager = nullptr;
    ResourceSample* sample = nullptr;
    LogCapture log;
};

TEST_F(ResourceSampleTest, EveryControlHasItsLabelAndPlace) {
    struct Control {
        const char* label;
        float x;
        float y;
    };
    const float right = kScreenWidth - 300;
    const Control expected[] = {
        {"Check", right, 300},        {"load cube", 100, 10},     {"load cube Async", 300, 10},
        {"unload cube", 500, 10},     {"load spehere", 100, 210}, {"load spehere", 300, 210},
        {"unload spehere", 500, 210}, {"load Mat", 100, 410},     {"load mat async", 300, 410},
        {"unload Mat", 500, 410},     {"load Text", 100, 610},    {"load Text async", 300, 610},
        {"unload Text", 500, 610},
    };
    const std::vector<engine::GameObject*> buttons = Buttons();
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(Label(buttons[i]), expected[i].label) << i;
        // The expected y counts down from the top of the screen, while world rectangles count up
        // from the bottom: a y of 10 gives 1000 - 10 - 200 = 790.
        EXPECT_EQ(buttons[i]->GetComponent<engine::RectTransform>()->WorldRect(),
                  (engine::Rect{expected[i].x, kScreenHeight - expected[i].y - 200, 200, 200}))
            << expected[i].label;
    }
    auto* field =
        engine::GuiSystem::Get().canvas()->gameObject()->GetComponentInChildren<engine::InputField>();
    ASSERT_TRUE(field);
    // The field spans 700 to 900 from the bottom, which is 100 to 300 from the top, so it ends
    // exactly where the Check button begins.
    EXPECT_EQ(field->text(), "191101.2");
    EXPECT_EQ(field->gameObject()->GetComponent<engine::RectTransform>()->WorldRect(),
              (engine::Rect{right, kScreenHeight - 300, 200, 200}));
}

TEST_F(ResourceSampleTest, LoadedCopiesQueueUpAndTheOldestIsDestroyedFirst) {
    struct Case {
        const char* load;
        int occurrence;
        const char* unload;
        const char* copy;
        glm::vec3 position;
    };
    // Two sphere buttons carry the same label, so the occurrence tells them apart; the positions
    // are those the bench gives its copies.
    const Case cases[] = {
        {"load cube", 0, "unload cube", "Cube(Clone)", {0, 0, 0}},
        {"load cube Async", 0, "unload cube", "Cube(Clone)", {0, 0, 0}},
        {"load spehere", 0, "unload spehere", "Sphere(Clone)", {2, 0, 0}},
        {"load spehere", 1, "unload spehere", "Sphere(Clone)", {2, 0, 0}},
    };
    for (const Case& c : cases) {
        Click(c.load, c.occurrence);
        Click(c.load, c.occurrence);
        // An asynchronous load may deliver its copies some frames after the clicks, so their
        // number is awaited rather than checked at once.
        ASSERT_TRUE(FramesUntil([&] { return Roots(c.copy).size() == 2; })) << c.load << " " << c.occurrence;
        const std::vector<engine::GameObject*> copies = Roots(c.copy);
        auto* renderer = copies[0]->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(renderer) << c.load;
        EXPECT_TRUE(renderer->sharedMesh()) << c.load;
        EXPECT_TRUE(renderer->sharedMaterial()) << c.load;
        EXPECT_EQ(copies[0]->transform()->position(), c.position) << c.load;

        // copies[0] is the older of the two, so this unload must leave copies[1] alone in the
        // scene.
        Click(c.unload);
        EXPECT_EQ(Roots(c.copy), std::vector<engine::GameObject*>{copies[1]}) << c.load;
        Click(c.unload);
        Click(c.unload);
        EXPECT_TRUE(Roots(c.copy).empty()) << "and nothing more once the queue is empty: " << c.load;
    }
}

TEST_F(ResourceSampleTest, AMaterialIsHeldByAnEmptyObjectUntilItsUnload) {
    for (const char* load : {"load Mat", "load mat async"}) {
        Click(load);
        ASSERT_TRUE(FramesUntil([] { return Roots("mat").size() == 1; })) << load;
        engine::GameObject* holder = Roots("mat").front();
        // A single component is what an object carries when nothing has been added to it.
        EXPECT_EQ(holder->components().size(), 1u) << "an empty object: " << load;

        // The release rule finds the holder alive for far longer than a bundle may idle.
        std::shared_ptr<ResourceInfo> material = Record(ResourceSample::kMatPath);
        ASSERT_TRUE(material);
        bool released = false;
        // A pass counts the length of the last frame, here 1/60 s, so 600 passes add up to about
        // 10 s against a limit of five, without a frame being run. The loop stops early if the
        // bundle is let go.
        for (int pass = 0; pass < 600 && !released; ++pass) {
            released = material->TryReleaseBundleWithoutRef();
        }
        EXPECT_FALSE(released) << load;
        Click("unload Mat");
        EXPECT_TRUE(Roots("mat").empty()) << load;
    }
}

TEST_F(ResourceSampleTest, TheTextIsMeasuredAndTheSynchronousLoadSaysSo) {
    // The bench stores the length as text, so the size of the source file is turned into a string
    // for the comparison.
    const auto length = std::to_string(
        fs::file_size(fs::path(VUROVIR_SOURCE_DIR) / "content/Assets/ABData/Config/itemconfig.bytes"));
    Click("load Text async");
    ASSERT_TRUE(FramesUntil([&] { return !sample->_text.empty(); }));
    EXPECT_EQ(sample->_text, length);
    EXPECT_FALSE(log.Contains("this text")) << "the asynchronous one only stores it";

    // Emptied first, or the value left by the asynchronous load would satisfy the next check.
    sample->_text.clear();
    Click("load Text");
    EXPECT_EQ(sample->_text, length);
    EXPECT_TRUE(log.Contains("info: this text " + length));
}

TEST_F(ResourceSampleTest, CheckWithTheUpdateSwitchedOffFinishesTrueAtOnce) {
    // The test rests on this setting: only with the version check off may the button report its
    // result within the click.
    ASSERT_FALSE(manager->_needCheckVersion);
    Click("Check");
    EXPECT_TRUE(log.Contains("info: finished download True"));
    // The unset pointer shows that success was reported without starting an update.
    EXPECT_FALSE(manager->versionMgr);
}

TEST_F(ResourceSampleTest, UnloadTextDestroysTheBenchAndItsControlsGoAway) {
    Click("unload Text");
    EXPECT_TRUE(Roots("ResourceSample").empty());
    // The bench is gone once the click's two frames are over, but its controls need a further
    // frame, drawn without it, before they are hidden.
    Frame();
    EXPECT_TRUE(Buttons().empty());
    EXPECT_FALSE(
        engine::GuiSystem::Get().canvas()->gameObject()->GetComponentInChildren<engine::InputField>())
        << "the hidden field too";
}

} // namespace
} // namespace Framework
