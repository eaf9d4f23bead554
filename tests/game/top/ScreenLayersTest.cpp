#include "TopScreensFixture.h"
#include "tests/game/CanvasOrder.h"

#include "screens/LanguageHelper.h"

#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasSystem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zor {
namespace {

class ScreenLayersTest : public TopScreensFixture {
protected:
    static int PlaceFromTop(int32_t id) { return CanvasPlaceFromTop(View(id)); }
};

// The dialogs drawn over the world cover the screens the screen camera draws beside the fighter (the
// hint bubbles, the top bar), though those have the higher depths.
TEST_F(ScreenLayersTest, DialogsOverTheWorldCoverTheHintBubblesAndTheTopBar) {
    ASSERT_NE(AtHome(), nullptr);
    Framework::UIMgr& screens = *MainObject()->uiMgr;
    Reopen(Framework::TaskUI);
    screens.OpenUISync(Framework::Desc, {LanguageHelper::GetText("UITask_Home"), 0.0f});
    Frames(2);
    const int32_t drawnByTheCamera[] = {Framework::TaskUI, Framework::Desc, Framework::TopUI};
    for (int32_t dialog : {Framework::BasketBallUI, Framework::UIZhuanPan}) {
        SCOPED_TRACE(dialog);
        screens.OpenUISync(dialog);
        Frames(2);
        const int top = PlaceFromTop(dialog);
        ASSERT_GE(top, 0) << "the dialog is on screen";
        for (int32_t under : drawnByTheCamera) {
            SCOPED_TRACE(under);
            const int place = PlaceFromTop(under);
            ASSERT_GE(place, 0) << "the screen is on screen with its camera";
            EXPECT_LT(top, place) << "the dialog is drawn over it and takes the touch first";
        }
        screens.CloseUI(dialog);
        Frames(2);
    }
}

} // namespace
} // namespace Zor
