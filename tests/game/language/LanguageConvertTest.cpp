/*
 * Builds the same small panel once in Chinese and once in English and compares the pictures and
 * texts its LanguageConvert components leave behind. The language is set before the tree is built,
 * in both the running game and LanguageHelper, so each panel carries the result of its own build.
 * Pictures are told apart by texture, and texts are held against what LanguageHelper gives for the
 * same id.
 */
#include "tests/game/road/RoadFixture.h"
#include "tests/screens/common/ErrorLines.h"

#include "screens/LanguageHelper.h"

#include "engine/render/assets/Sprite.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/ObjectTree.h"
#include "engine/serial/SerialContext.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace Zor {
namespace {

// A coin picture of one shipped atlas whose English twin is the same-named sprite of another, a
// picture with no English atlas named, one whose English atlas does not exist, and a localised text.
const char* const kTemplate = R"({"name": "Panel", "children": [
    {"name": "Twin", "components": [{"type": "RectTransform"},
        {"type": "Image", "sprite": {"atlas": "Assets/ABData/Textures/UI/Results.png", "name": "coin"}},
        {"type": "LanguageConvert", "imgName": "CoinRound"}]},
    {"name": "Plain", "components": [{"type": "RectTransform"},
        {"type": "Image", "sprite": {"atlas": "Assets/ABData/Textures/UI/Results.png", "name": "coin"}},
        {"type": "LanguageConvert"}]},
    {"name": "Title", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "LanguageConvert", "languageId": "CanCollect"}]}]})";

class LanguageConvertTest : public RoadFixture {
protected:
    // LanguageHelper's language is static state that would carry over into later tests, so it
    // returns to Chinese before the base class tears down.
    void TearDown() override {
        LanguageHelper::SetLaunguage(ELanguageType::Ch);
        RoadFixture::TearDown();
    }
    // Needs a booted game, because it writes through Main::Instance before building.
    engine::GameObject* Build(ELanguageType language) {
        Main::Instance->languageType = static_cast<int>(language);
        LanguageHelper::SetLaunguage(language);
        engine::SerialContext context;
        return engine::ObjectTree::Build(nlohmann::json::parse(kTemplate), nullptr,
                                         engine::Runtime::Get().activeScene(), context);
    }
    // The child must be one that has an Image, so "Twin" or "Plain" but not "Title".
    static const engine::Sprite* SpriteOf(engine::GameObject* panel, const char* child) {
        return panel->transform()->Find(child)->gameObject()->GetComponent<engine::Image>()->sprite().get();
    }
    static std::string TextOf(engine::GameObject* panel) {
        return panel->transform()->Find("Title")->gameObject()->GetComponent<engine::Text>()->text();
    }
};

TEST_F(LanguageConvertTest, EnglishTakesTheTwinSpriteOfTheNamedAtlasAndChineseKeepsTheTemplates) {
    ASSERT_NE(Boot(), nullptr);
    ErrorLines errors;
    // Chinese comes first so that the helper is left in English, which the first text comparison
    // below relies on.
    engine::GameObject* chinese = Build(ELanguageType::Ch);
    engine::GameObject* english = Build(ELanguageType::En);
    ASSERT_NE(chinese, nullptr);
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();

    const engine::Sprite* templateCoin = SpriteOf(chinese, "Twin");
    ASSERT_NE(templateCoin, nullptr);
    const engine::Sprite* twin = SpriteOf(english, "Twin");
    ASSERT_NE(twin, nullptr);
    // The sprites share the name "coin", so the texture is what shows which atlas a picture came
    // from.
    EXPECT_NE(twin->texture(), templateCoin->texture()) << "English kept the template's picture";
    EXPECT_EQ(twin->name(), "coin");
    // Without an English atlas both languages show the template's picture.
    EXPECT_EQ(SpriteOf(english, "Plain")->texture(), templateCoin->texture());
    EXPECT_EQ(SpriteOf(chinese, "Plain")->texture(), templateCoin->texture());

    EXPECT_EQ(TextOf(english), LanguageHelper::GetText("CanCollect"));
    // GetText answers in the current language, so the helper goes back to Chinese to check the
    // Chinese panel. Neither panel is rebuilt, and their texts must still differ after the switch.
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
    EXPECT_EQ(TextOf(chinese), LanguageHelper::GetText("CanCollect"));
    EXPECT_NE(TextOf(chinese), TextOf(english));
}

} // namespace
} // namespace Zor
