#include "tests/game/rules/RulesFixture.h"
#include "tests/support/WindowedShot.h"

#include "engine/render/RenderSystem.h"

namespace Zor {
namespace {

// The home island from its own camera with three guide markers shown at once, their rows of arrows
// on the grass leading south to the jump, east to the first weapon's stand and west to the shore.
// Run by the windowed check with VUROVIR_SCREENSHOT_DIR set; skipped without it.
class GuideScreenshot : public WindowedShot<RulesFixture> {};

TEST_F(GuideScreenshot, TheHomeGuideRowsReadAsArrowsAlongAPath) {
    ASSERT_NE(StartHome(), nullptr);
    engine::GameObject* guide = engine::GameObject::Find("Guide");
    ASSERT_NE(guide, nullptr);
    for (const char* marker : {"Guide_Battle", "Guide_Upgrade", "Guide_Bridge"}) {
        engine::Transform* shown = guide->transform()->Find(marker);
        ASSERT_NE(shown, nullptr) << marker;
        shown->gameObject()->SetActive(true);
    }
    // Half-way through a cycle of the lights, so that part of each row is lit.
    Frames(45);
    EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / "home-guide.png"));
}

} // namespace
} // namespace Zor
