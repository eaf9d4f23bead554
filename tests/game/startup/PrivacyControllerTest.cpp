/*
 * Drives the shipped consent dialog through a PrivacyController and checks which pages show, what
 * gets stored and when the application quits. Showing the dialog connects its buttons and text
 * links to the controller; the tests then fire button events or send pointer clicks to the link
 * component. The controller's callback counts requests and notes whether consent was stored by
 * then, since that order matters. The dialog must be shown before the click helpers are used,
 * because they look up children under it.
 */
#include "tests/framework/startup/StartupFixture.h"

#include "data/archives/PlayerArchive.h"
#include "framework/net/OpenHyperlinks.h"
#include "game/startup/PrivacyController.h"

#include "engine/core/Settings.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <memory>
#include <optional>

namespace Framework {
namespace {

constexpr const char* kDialog = "Assets/ABData/Prefabs/UI/UIPrivacy";

class PrivacyControllerTest : public StartupTest {
protected:
    // Settings are shared by the whole process, and one test changes the policy address; without
    // the reset the change would reach later tests.
    void TearDown() override {
        engine::Settings::Reset();
        StartupTest::TearDown();
    }
    engine::GameObject* ShowDialog() {
        dialog = Instantiate(kDialog);
        EXPECT_NE(dialog, nullptr);
        controller.Show(dialog);
        return dialog;
    }
    void Click(std::string_view button) {
        // Fires the button's event directly, with no hit test, so a button on a hidden page can be
        // pressed too.
        Child(dialog, button)->GetComponent<engine::Button>()->onClick.Invoke();
    }
    bool Shown(std::string_view path) { return Child(dialog, path)->activeSelf(); }

    // A screen point over the link of that id in the dialog's text, found by sweeping its rectangle.
    std::optional<glm::vec2> PointOverLink(const std::string& id) {
        auto* text = Child(dialog, "Bg/Content")->GetComponent<engine::Text>();
        const auto corners = text->rectTransform()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so the loops cover the whole rectangle. A step
        // of 2 cannot miss a link area at least 2 units wide and high.
        for (float y = corners[0].y; y < corners[2].y; y += 2) {
            for (float x = corners[0].x; x < corners[2].x; x += 2) {
                if (text->LinkAt({x, y}) == id) {
                    return glm::vec2(x, y);
                }
            }
        }
        return std::nullopt;
    }
    void ClickLink(const std::string& id) {
        // Searched again for each click, because a link's place depends on the text shown. A
        // failed assertion here leaves just this helper, and the calling test goes on.
        std::optional<glm::vec2> point = PointOverLink(id);
        ASSERT_TRUE(point) << "no link " << id;
        engine::PointerEventData click;
        click.position = *point;
        // The event goes straight to the link component and carries nothing but a position, from
        // which the component must work out the link.
        Child(dialog, "Bg/Content")
            ->GetComponent<OpenHyperlinks>()
            ->OnPointerEvent(engine::PointerEventKind::PointerClick, click);
    }

    // This and the flag below are declared before the controller because its callback writes to
    // them, so they are set up before it and outlive it.
    int requests = 0;
    bool storedAtRequest = false;
    PrivacyController controller{[this] {
        ++requests;
        // Sampled inside the callback; a check after the click could not tell whether storing came
        // before or after the request.
        storedAtRequest = Zor::PlayerArchive::privacy();
    }};
    engine::GameObject* dialog = nullptr;
};

TEST_F(PrivacyControllerTest, TheDialogStartsWithItsPagesHidden) {
    ShowDialog();
    EXPECT_TRUE(Shown("Bg"));
    EXPECT_FALSE(Shown("URLContent"));
    EXPECT_FALSE(Shown("UserPolicyObj"));
    EXPECT_FALSE(Shown("PrivacyObj"));
}

TEST_F(PrivacyControllerTest, AgreeingStoresTheConsentBeforeTheRequestAndRemovesTheDialog) {
    ShowDialog();
    EXPECT_FALSE(Zor::PlayerArchive::privacy());
    Click("Bg/Agree");
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(storedAtRequest);
    // The dialog's removal takes effect within a frame. After that the pointer to it is stale, so
    // the check looks the dialog up by name.
    Frames(1);
    EXPECT_EQ(Copy("UIPrivacy"), nullptr);

    Launch();
    EXPECT_TRUE(Zor::PlayerArchive::privacy()) << "the next launch finds the consent saved";
}

TEST_F(PrivacyControllerTest, RefusingQuitsWithoutStoringAnything) {
    ShowDialog();
    Click("Bg/DisAgree");
    // Quitting is just a request flag here, so the test carries on and can check that nothing was
    // stored.
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(Zor::PlayerArchive::privacy());
}

TEST_F(PrivacyControllerTest, BackHidesThePagePanel) {
    ShowDialog();
    // The panel starts hidden, so it is opened by hand to give the back button something to hide.
    Child(dialog, "URLContent")->SetActive(true);
    Click("URLContent/Back");
    EXPECT_FALSE(Shown("URLContent"));
}

// The dialog's buttons and links outlive a controller dropped before the dialog; they must not reach it.
TEST_F(PrivacyControllerTest, AControllerGoneBeforeItsDialogIsNotCalled) {
    // Made without ShowDialog, which would connect the fixture's own controller and let it answer
    // the clicks.
    dialog = Instantiate(kDialog);
    auto gone = std::make_unique<PrivacyController>([this] { ++requests; });
    gone->Show(dialog);
    // The controller goes while its listeners are still attached to the dialog. Each click below
    // must then find it gone and do nothing.
    gone.reset();
    Click("Bg/Agree");
    Click("Bg/DisAgree");
    Click("URLContent/Back");
    ClickLink(PrivacyController::UserPolicyUrl());
    EXPECT_EQ(requests, 0);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    EXPECT_FALSE(Zor::PlayerArchive::privacy());
    EXPECT_FALSE(Shown("UserPolicyObj"));
    EXPECT_NE(Copy("UIPrivacy"), nullptr);
}

// The user-policy page's address is a setting; the shipped dialog text links to its default.
TEST_F(PrivacyControllerTest, TheUserPolicyAddressIsASetting) {
    EXPECT_EQ(PrivacyController::UserPolicyUrl(), "https://www.vurovir.com/user-policy");
    ShowDialog();
    ClickLink("https://www.vurovir.com/user-policy");
    EXPECT_TRUE(Shown("UserPolicyObj"));

    engine::Settings::SetString(engine::Settings::UserPolicyUrl, "https://policy.example/user");
    // Called directly because the dialog's text still links to the default address. With the
    // setting changed, the old default no longer matches and opens the other page.
    controller.LoadUrl("https://www.vurovir.com/user-policy");
    EXPECT_FALSE(Shown("UserPolicyObj"));
    EXPECT_TRUE(Shown("PrivacyObj"));
    controller.LoadUrl("https://policy.example/user");
    EXPECT_TRUE(Shown("UserPolicyObj"));
    EXPECT_FALSE(Shown("PrivacyObj"));
}

// Runs in both languages because each has its own dialog text, and the links must work in both.
class PrivacyLinks : public PrivacyControllerTest,
                     public ::testing::WithParamInterface<Zor::ELanguageType> {};

TEST_P(PrivacyLinks, EachLinkOpensItsLocalPageAfterHidingTheOther) {
    Zor::LanguageHelper::SetLaunguage(GetParam());
    ShowDialog();
    ClickLink(PrivacyController::UserPolicyUrl());
    EXPECT_TRUE(Shown("UserPolicyObj"));
    EXPECT_FALSE(Shown("PrivacyObj"));
    ClickLink(std::string(OpenHyperlinks::kSDKListLink));
    EXPECT_FALSE(Shown("UserPolicyObj"));
    EXPECT_TRUE(Shown("PrivacyObj"));
    // A second address for the page already open: it must stay shown and not be switched off.
    ClickLink("https://www.vurovir.com/privacy");
    EXPECT_FALSE(Shown("UserPolicyObj"));
    EXPECT_TRUE(Shown("PrivacyObj"));
    ClickLink(PrivacyController::UserPolicyUrl());
    EXPECT_TRUE(Shown("UserPolicyObj"));
    EXPECT_FALSE(Shown("PrivacyObj"));
}

TEST_P(PrivacyLinks, TheTextsComeFromTheLanguageTable) {
    Zor::LanguageHelper::SetLaunguage(GetParam());
    ShowDialog();
    const bool english = GetParam() == Zor::ELanguageType::En;
    EXPECT_EQ(Child(dialog, "Bg/Title")->GetComponent<engine::Text>()->text(),
              english ? "User Agreement and Privacy Policy" : "用户协议与隐私政策");
    EXPECT_EQ(Child(dialog, "Bg/Agree/Text")->GetComponent<engine::Text>()->text(),
              english ? "Agree" : "同意");
    EXPECT_NE(Child(dialog, "Bg/Title")->GetComponent<Zor::LanguageConvert>(), nullptr);
}

// Ends each test's name with the language instead of a number, so that a failure shows which text
// was in use.
INSTANTIATE_TEST_SUITE_P(StartupPrivacy, PrivacyLinks,
                         ::testing::Values(Zor::ELanguageType::Ch, Zor::ELanguageType::En),
                         [](const auto& info) { return info.param == Zor::ELanguageType::En ? "En" : "Ch"; });

} // namespace
} // namespace Framework
