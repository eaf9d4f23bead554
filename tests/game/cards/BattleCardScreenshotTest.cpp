#include "BattleCardFixture.h"
#include "tests/support/WindowedShot.h"

#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/render/RenderSystem.h"

#include <string>

namespace Zor {
namespace {

// The cup track drawn at home in a phone-shaped window, in each language: the list with a claimed card,
// a card to claim and locked ones, a description bubble open, then the award popup of a free award (blue)
// and of an extra one (gold); for the windowed check that runs this under Xvfb with VUROVIR_SCREENSHOT_DIR
// set, else skipped.
class BattleCardScreenshot : public WindowedShot<BattleCardFixture> {};

TEST_F(BattleCardScreenshot, TheListAndItsPopupsInBothLanguages) {
    ASSERT_NE(AtHomeWithCups(60), nullptr);
    BattleCardArchive::AccquireAward(Card(0).id, true);
    const auto save = [this](const std::string& name) {
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
    };
    for (auto [language, name] :
         {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        LanguageHelper::SetLaunguage(language);
        OpenList();
        ScrollTo(0);
        Tap(CellChild(1, false, "Info"));
        Frames(3);
        save("battle-cards-" + std::string(name));
        Tap(CellChild(1, false, "Desc/Button"));
        MainObject()->uiMgr->OpenUISync(kPopup, {&Card(2), true});
        Frames(3);
        save("battle-award-blue-" + std::string(name));
        MainObject()->uiMgr->OpenUISync(kPopup, {&Card(3), false});
        Frames(3);
        save("battle-award-gold-" + std::string(name));
        MainObject()->uiMgr->CloseUI(kPopup);
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
