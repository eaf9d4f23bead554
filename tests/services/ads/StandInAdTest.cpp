#include "StandInFixture.h"

#include "services/ads/DorvikMessageAD.h"
#include "services/desktop/DesktopAdPanel.h"
#include "services/desktop/DesktopAdStrip.h"
#include "services/sdk/DorvikMgr.h"

#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <vector>

namespace Zor {
namespace {

class StandInAdTest : public StandInFixture {
protected:
    static DesktopAdPanel* Panel() {
        engine::GameObject* object = engine::GameObject::Find(DesktopAdPanel::kObjectName);
        return object ? object->GetComponent<DesktopAdPanel>() : nullptr;
    }
    static std::string Countdown() {
        engine::GameObject* label = engine::GameObject::Find("DesktopAdPanel/Panel/Countdown/Label");
        return label ? label->GetComponent<engine::Text>()->text() : "(none)";
    }
    static void Click(const std::string& path) {
        engine::GameObject* object = engine::GameObject::Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    AdsMgr::FinishedAction Record() {
        return [this](bool result) { got.push_back(result); };
    }

    std::vector<bool> got;
};

struct Viewing {
    const char* name;
    // Seconds the person watches before pressing the close button.
    double watched;
    bool rewarded;
};

TEST_F(StandInAdTest, ARewardedVideoPaysWhenThePersonWatchesItsCountdownToTheEnd) {
    const Viewing viewings[] = {
        {"to the end", DesktopAdPanel::kRewardedSeconds + 0.5, true},
        {"closed early", DesktopAdPanel::kRewardedSeconds - 1, false},
    };
    for (const Viewing& viewing : viewings) {
        SCOPED_TRACE(viewing.name);
        got.clear();
        ads().PlayRewardAds(Record());
        ASSERT_NE(Panel(), nullptr);
        EXPECT_EQ(Countdown(), "Reward in 5 s");
        Seconds(viewing.watched);
        EXPECT_EQ(Countdown(), viewing.rewarded ? "Reward earned" : "Reward in 1 s");
        EXPECT_TRUE(got.empty()) << "nothing is paid before the close";
        Click("DesktopAdPanel/Panel/Close");
        Click("DesktopAdPanel/Panel/Close");
        Seconds(0.1);
        EXPECT_EQ(got, std::vector<bool>{viewing.rewarded}) << "one result however often close is pressed";
        EXPECT_EQ(Panel(), nullptr);
    }
}

TEST_F(StandInAdTest, AnInterstitialShowsItsPanelAndEndsWithItsClose) {
    ads().PlayInterstitialAds("game_lc", Record(), false);
    EXPECT_EQ(Panel(), nullptr) << "the interstitial comes a second after the request";
    Seconds(1.1);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->kind(), DesktopAdPanel::Kind::Interstitial);
    EXPECT_EQ(Countdown(), "Ends in 3 s");
    Seconds(DesktopAdPanel::kInterstitialSeconds);
    EXPECT_EQ(Countdown(), "You may close it");
    Click("DesktopAdPanel/Panel/Close");
    Seconds(0.1);
    EXPECT_EQ(got, std::vector<bool>{true});
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(StandInAdTest, BannersAndMessageAdvertisementsShowPlaceholdersThatAnswerLikeTheSdk) {
    ads().StartBannerAds(true, "banner");
    ads().StartBannerAds(true, "banner");
    Seconds(0.1);
    EXPECT_NE(engine::GameObject::Find(DesktopAdStrip::kBannerName), nullptr);
    ads().HideBannerAds();
    Seconds(0.1);
    EXPECT_EQ(engine::GameObject::Find(DesktopAdStrip::kBannerName), nullptr)
        << "a replaced strip leaves none";

    ads().PlayMessageADRight();
    hub->dorvikMgr->messageAD->ShowAds(DorvikMessageAD::kBottomPlacement);
    Click(std::string(DesktopAdStrip::kButtonName) + "/Ad");
    Click(std::string(DesktopAdStrip::kBottomName) + "/Strip/Close");
    Seconds(0.1);
    const DorvikMessageAD& message = *hub->dorvikMgr->messageAD;
    EXPECT_TRUE(message.isBtnAdClick);
    EXPECT_TRUE(message.needCheckTM);
    EXPECT_EQ(engine::GameObject::Find(DesktopAdStrip::kBottomName), nullptr);
    ads().HideMessageAD();
    Seconds(0.1);
    EXPECT_EQ(engine::GameObject::Find(DesktopAdStrip::kButtonName), nullptr);
}

} // namespace
} // namespace Zor
