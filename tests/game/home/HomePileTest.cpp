/*
 * Measures whether the widgets a player sees together at home cover one another in a portrait
 * window. The test brings up the furniture offer, the hint and the new-weapon offer at once, turns
 * them and three parts of the top bar into pixel rectangles with Where(), and compares the
 * rectangles pair by pair. It does so in Chinese and in English, since the length of a text can
 * change a widget's size.
 */
#include "HomeHudFixture.h"
#include "tests/game/PortraitScreen.h"

#include "data/archives/PlayerArchive.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/render/Screen.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Zor {
namespace {

// What a player sees at home at once, in the desktop's portrait window: standing on a furniture spot
// with the tutorial's hint open and the new-weapon offer earned. Each lies where the others are not.
class HomePileTest : public HomeHudFixture {
protected:
    struct ScreenRect {
        std::string name;
        glm::vec2 min;
        glm::vec2 max;
    };

    // The widget as it shows on the window, in pixels, its children included.
    static ScreenRect Where(const std::string& name, engine::GameObject* widget) {
        // Starts inside out, so the first corner sets both ends and later ones only widen the box.
        // Corners at x 40 and 90 give min 40 and max 90.
        ScreenRect shown{name, glm::vec2(1e9f), glm::vec2(-1e9f)};
        std::vector<engine::RectTransform*> rects;
        widget->GetComponentsInChildren(rects, false);
        for (const engine::RectTransform* rect : rects) {
            const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
            const engine::Camera* camera = canvas ? canvas->worldCamera.get() : nullptr;
            for (const glm::vec3& corner : rect->GetWorldCorners()) {
                // A canvas with a camera has its corners in the world and needs them projected;
                // without one they are taken as pixels already. The depth is dropped either way.
                const glm::vec2 point(camera ? camera->WorldToScreenPoint(corner) : corner);
                shown.min = glm::min(shown.min, point);
                shown.max = glm::max(shown.max, point);
            }
        }
        return shown;
    }
    static bool Overlap(const ScreenRect& a, const ScreenRect& b) {
        // Strict comparisons let neighbours touch: one ending at x 100 and one starting at 100 do
        // not overlap.
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
    static std::string Describe(const ScreenRect& r) {
        return r.name + " [" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + "] - [" +
               std::to_string(r.max.x) + ", " + std::to_string(r.max.y) + "]";
    }
};

TEST_F(HomePileTest, TheFurnitureOfferTheHintAndTheNewWeaponEachHaveTheirOwnPlace) {
    PortraitScreen portrait;
    ASSERT_NE(AtHome(), nullptr);
    while (PlayerArchive::battleCnt() < 3) {
        PlayerArchive::AddBattleCnt();
    }
    HomeTrigger* spot = Spot("Lamp", EHomePlace::LivingRoomDeng);
    for (ELanguageType language : {ELanguageType::Ch, ELanguageType::En}) {
        SCOPED_TRACE(language == ELanguageType::Ch ? "Chinese" : "English");
        // Set before the screens are opened anew, so that they come up with their texts in this
        // language.
        LanguageHelper::SetLaunguage(language);
        Reopen();
        MainObject()->uiMgr->CloseUI(Framework::TaskUI);
        Frames(1);
        MainObject()->uiMgr->OpenUISync(Framework::TaskUI);
        Hud()->ShowBtn(spot);
        DismissAds();
        // The camera settles behind the fighter after the landing's flights.
        Frames(120);
        // The widgets must really be showing, or the comparison below would pass on things the
        // player cannot see.
        ASSERT_TRUE(Shown("FlashLight"));
        engine::GameObject* bubble = Child(Framework::TaskUI, "Bg");
        ASSERT_TRUE(bubble && bubble->activeInHierarchy());
        ASSERT_TRUE(Popup() && Popup()->activeInHierarchy());
        const std::array<ScreenRect, 6> shown = {
            Where("the furniture offer", Popup()),
            Where("the hint", bubble),
            Where("the new-weapon offer", Child(kHud, "FlashLight")),
            Where("the player's badge", Child(Framework::TopUI, "Container/Setting")),
            Where("the gold", Child(Framework::TopUI, "Container/Bottom")),
            Where("the diamonds", Child(Framework::TopUI, "Container/Diamond")),
        };
        // The two that follow the fighter stay whole on the window.
        for (size_t i = 0; i < 2; ++i) {
            // The window is 540 by 960 pixels; half a pixel is allowed for rounding. The first two
            // entries of the array are the ones meant here, so their order matters.
            EXPECT_GE(shown[i].min.x, -0.5f) << Describe(shown[i]);
            EXPECT_LE(shown[i].max.x, 540.5f) << Describe(shown[i]);
            EXPECT_GE(shown[i].min.y, -0.5f) << Describe(shown[i]);
            EXPECT_LE(shown[i].max.y, 960.5f) << Describe(shown[i]);
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 takes each pair once: 15 pairs for six widgets.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                EXPECT_FALSE(Overlap(shown[i], shown[j]))
                    << Describe(shown[i]) << " lies over " << Describe(shown[j]);
            }
        }
    }
    // The language is set through a static call and not on an object of this test, so it is put
    // back here.
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
