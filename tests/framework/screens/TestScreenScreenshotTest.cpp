#include "tests/framework/startup/ScreenshotFixture.h"

#include "framework/screens/UIMgr.h"

#include "engine/render/assets/RenderTexture.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/widgets/Text.h"

#include <memory>

namespace Framework {
namespace {

using TestScreenScreenshot = ScreenshotTest;

// The widget test screen in a window, once a language: its texts from the glyph atlas, a render
// texture in its raw image and the gray material on its trigger square, for the check to find.
TEST_F(TestScreenScreenshot, TheTestScreenInBothLanguages) {
    UIMgr ui;
    auto picture = std::make_shared<engine::RenderTexture>(64, 64, 24);
    auto* camera = engine::GameObject::Create("PictureCamera")->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.9f, 0.2f, 0.6f, 1};
    camera->SetTargetTexture(picture);
    for (auto [language, suffix] :
         {std::pair{Zor::ELanguageType::Ch, "ch"}, std::pair{Zor::ELanguageType::En, "en"}}) {
        Zor::LanguageHelper::SetLaunguage(language);
        engine::GameObject* screen = Instantiate("Assets/ABData/Prefabs/UI/UITestScreen");
        ASSERT_NE(screen, nullptr);
        Child(screen, "Language")
            ->GetComponent<engine::Text>()
            ->SetText(Zor::LanguageHelper::GetText("Tip_1"));
        ui.SetGray(Child(screen, "Trigger")->GetComponent<engine::Image>());
        auto* raw = Child(screen, "Raw")->GetComponent<engine::RawImage>();
        raw->texture = picture;
        raw->color = engine::Color::White();
        Shoot(std::string("test-screen-") + suffix);
        engine::Destroy(screen);
        Frames(1);
    }
}

} // namespace
} // namespace Framework
