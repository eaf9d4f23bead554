/*
 * Opens the widget test screen from the shipped content and checks that its widgets are built,
 * laid out and working. The path is the real one: the UI manager asks the loader for the prefab,
 * the prefab is instantiated, and a few frames run the layout. The single test then goes through
 * the screen widget by widget, from list and slider to links, text input and sprites, and ends
 * with the batches of the whole canvas. Later checks rely on the earlier steps, so their order
 * matters.
 */
#include "framework/screens/UIMgr.h"
#include "framework/screens/scroll/ScrollViewCell.h"
#include "framework/screens/scroll/ScrollViewSample.h"
#include "framework/screens/helpers/UIBorderAdapter.h"
#include "framework/screens/helpers/UnRegularBtn.h"

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Mask.h"
#include "engine/ui/widgets/Outline.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/RectMask2D.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"

#include "../../engine/core/LogCapture.h"
#include "../../engine/physics/ContentSource.h"

#include <gtest/gtest.h>

using namespace Framework;

namespace {

constexpr int kTestScreen = 9000;

// Component types register from their own object files, which a static library links only when
// something refers to them; the screen names these types in content alone.
const std::type_info* const kLinkedTypes[] = {
    &typeid(engine::RawImage),
    &typeid(engine::Mask),
    &typeid(engine::RectMask2D),
    &typeid(engine::Outline),
    &typeid(engine::HorizontalLayoutGroup),
    &typeid(engine::VerticalLayoutGroup),
    &typeid(engine::GridLayoutGroup),
    &typeid(ScrollViewSample),
    &typeid(UIBorderAdapter),
};

class TestScreenTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Input::Reset();
        engine::Screen::SetSize(720, 1280);
        engine::Assets::SetSource(std::make_unique<ContentSource>());
        UIController::TemplateLoader loader;
        // Returns null if the prefab cannot be loaded, which the test meets as a missing view.
        loader.load = [](const std::string& path) -> engine::GameObject* {
            auto prefab = engine::Assets::LoadPrefab(path);
            return prefab ? engine::Instantiate(*prefab) : nullptr;
        };
        ui = std::make_unique<UIMgr>(loader);
        ui->RegisterUI(kTestScreen, 10, 0, "Assets/ABData/Prefabs/UI/UITestScreen",
                       std::make_unique<IUIHandler>());
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override {
        // The manager goes first, while the objects of its screens still exist; the runtime reset
        // then destroys those.
        ui.reset();
        engine::Runtime::Reset();
        engine::Assets::SetSource(nullptr);
        // Cached assets came from this test's source and would otherwise be served to a test with
        // another one.
        engine::Assets::ClearCache();
        engine::Screen::Reset();
    }
    // Gives null both for a missing path and for an object without the component. The view must
    // have been set before.
    template <class T> T* Find(const char* path) const {
        engine::Transform* found = view->transform()->Find(path);
        return found ? found->gameObject()->GetComponent<T>() : nullptr;
    }

    std::unique_ptr<UIMgr> ui;
    // Not owned here: the object belongs to the open screen and goes away with it.
    engine::GameObject* view = nullptr;
};

TEST_F(TestScreenTemplateTest, EveryWidgetOfTheTestScreenBuildsAndLaysOut) {
    // Besides checking the count, this uses the table that keeps the component types linked.
    // Adding a type to the table means changing the number.
    ASSERT_EQ(std::size(kLinkedTypes), 9u);
    // Starts before the screen opens so that errors from loading the prefab are caught as well.
    LogCapture capture;
    ui->OpenUISync(kTestScreen);
    view = ui->Find(kTestScreen)->view();
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 3; ++i) {
        engine::Runtime::Get().Frame(1.0f / 60);
    }
    for (const std::string& line : capture.lines) {
        // Searching backwards from position 0 can match only at the start of the line, so a
        // message that merely mentions an error passes.
        EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
    }

    // The list's content fits its eight rows: 8 × 40, 7 gaps of 6 and 10 padding at each end.
    EXPECT_NEAR(Find<engine::RectTransform>("List/Viewport/Content")->rect().height, 8 * 40 + 7 * 6 + 20,
                0.01f);
    EXPECT_NEAR(Find<engine::RectTransform>("List/Viewport/Content/Row0")->rect().width, 380, 0.01f);
    // The sample fills the snapping strip with sixteen cells.
    std::vector<ScrollViewCell*> cells;
    view->transform()->Find("Snap/Viewport/Content")->gameObject()->GetComponentsInChildren(cells);
    EXPECT_EQ(cells.size(), 16u);
    EXPECT_FLOAT_EQ(Find<engine::Slider>("Slider")->normalizedValue(), 0.4f);
    // The reference is filled only if the button found its polygon in the content.
    EXPECT_NE(Find<UnRegularBtn>("Irregular")->polygonCollider.get(), nullptr);

    // The link text is hit on its links, in Chinese and in English.
    auto* link = Find<engine::Text>("Link");
    std::vector<std::string> ids;
    for (const auto& span : link->generator().links()) {
        // A link may be spread over several boxes; the first is enough to hit it but has to exist
        // before it is read.
        ASSERT_FALSE(span.boxes.empty());
        // The boxes are in the text's own coordinates, while LinkAt() takes a point in world
        // coordinates.
        const glm::vec3 point = link->transform()->TransformPoint(glm::vec3(span.boxes[0].center(), 0));
        ids.push_back(link->LinkAt(glm::vec2(point)));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"agreement", "privacy", "terms"}));

    // Typing into the field goes through selection, within its limit.
    auto* field = Find<engine::InputField>("Input");
    // Submitted text goes to the selected object, so the field must be selected first.
    engine::EventSystem::current()->SetSelectedGameObject(field->gameObject());
    engine::EventSystem::current()->SubmitText("玩家Player一二三四五");
    // The input has 2 + 6 + 5 = 13 characters and the last is dropped, leaving 12. The limit
    // counts characters and not bytes, of which the kept text has 24 in UTF-8.
    EXPECT_EQ(field->text(), "玩家Player一二三四");
    EXPECT_EQ(Find<engine::Text>("Input/Text")->text(), field->text());
    EXPECT_FALSE(Find<engine::Text>("Input/Placeholder")->enabled());

    // The coin shows its sprite of the common atlas at the sprite's own size; the button shares the atlas.
    EXPECT_FALSE(capture.Contains("no sprite"));
    auto* coin = Find<engine::Image>("Coin");
    ASSERT_TRUE(coin->sprite());
    EXPECT_EQ(coin->sprite()->name(), "coin_icon");
    ASSERT_NE(coin->mainTexture(), nullptr);
    // The texture is the whole atlas, 128 wide, and not the 32 × 32 piece that the coin shows.
    EXPECT_EQ(coin->mainTexture()->width(), 128);
    // The same texture object, not just an equal one, which is what allows both images to share a
    // batch.
    EXPECT_EQ(coin->mainTexture(), Find<engine::Image>("Button")->mainTexture());
    EXPECT_EQ(coin->rectTransform()->rect().size(), glm::vec2(32, 32));
    coin->SetNativeSize();
    // Unchanged by SetNativeSize(), so the size stored in the screen was already the sprite's own.
    EXPECT_EQ(coin->rectTransform()->rect().size(), glm::vec2(32, 32));

    const engine::UIBatcher& batches = engine::CanvasSystem::Get().BuildBatches();
    EXPECT_GT(batches.indices().size(), 0u);
    // An upper bound and not an exact count: small changes to the screen pass, while widgets that
    // stop sharing batches in numbers do not.
    EXPECT_LE(batches.batches().size(), 40u);
}

} // namespace
