#include "services/desktop/DesktopAdPanel.h"

#include "services/ads/DorvikInterVideo.h"
#include "services/ads/DorvikRewardVideo.h"
#include "services/desktop/DesktopAdCanvas.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/StepHold.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <cmath>

namespace Zor {

namespace {

constexpr engine::Color kShade{0, 0, 0, 0.75f};
constexpr engine::Color kPanel{0.13f, 0.16f, 0.24f, 1};
constexpr engine::Color kPoster{0.96f, 0.62f, 0.18f, 1};
constexpr engine::Color kClose{0.85f, 0.22f, 0.2f, 1};
constexpr engine::Color kText{1, 0.95f, 0.85f, 1};
const glm::vec2 kCentre{0.5f, 0.5f};

} // namespace

DesktopAdPanel* DesktopAdPanel::Open(Kind kind, const std::string& placement, const DesktopAdTexts& texts) {
    engine::GameObject* canvas = DesktopAdCanvas::Make(kObjectName, DesktopAdCanvas::kPanelOrder);
    // The shade catches every click meant for the game below while the advertisement runs.
    DesktopAdCanvas::Box(canvas, "Shade", glm::vec2(0), glm::vec2(1), glm::vec2(0), glm::vec2(0), kShade);
    engine::GameObject* panel =
        DesktopAdCanvas::Box(canvas, "Panel", kCentre, kCentre, glm::vec2(0), {600, 760}, kPanel)
            ->gameObject();
    const bool rewarded = kind == Kind::Rewarded;
    // A label fills its parent, so this transparent box exists only to give the title its place;
    // the countdown's box does the same.
    engine::Image* title = DesktopAdCanvas::Box(panel, "Title", {0.5f, 1}, {0.5f, 1}, {0, -70}, {560, 80},
                                                engine::Color::Clear());
    DesktopAdCanvas::Label(title->gameObject(), rewarded ? texts.rewardedTitle : texts.interstitialTitle, 44,
                           kText);
    engine::Image* poster =
        DesktopAdCanvas::Box(panel, "Poster", kCentre, kCentre, {0, 40}, {520, 420}, kPoster);
    DesktopAdCanvas::Label(poster->gameObject(),
                           rewarded ? std::string(texts.rewardedPoster)
                                    : std::string(texts.interstitialPoster) + "\n" + placement,
                           32, engine::Color::Black());
    engine::Image* countdown = DesktopAdCanvas::Box(panel, "Countdown", {0.5f, 0}, {0.5f, 0}, {0, 170},
                                                    {560, 60}, engine::Color::Clear());
    engine::Button* close =
        DesktopAdCanvas::MakeButton(panel, "Close", texts.close, {0.5f, 0}, {0, 80}, {260, 90}, kClose);

    auto* self = canvas->AddComponent<DesktopAdPanel>();
    self->kind_ = kind;
    // Only the address is kept, so the texts must outlive the panel.
    self->texts_ = &texts;
    self->remaining_ = rewarded ? kRewardedSeconds : kInterstitialSeconds;
    self->countdown_ = DesktopAdCanvas::Label(countdown->gameObject(), "", 34, kText);
    self->close_ = close;
    // The raw pointer is enough: the button lies under the canvas object that carries this
    // component, so both go together.
    close->onClick.AddListener([self] { self->OnCloseClick(); });
    // Needs the kind, texts, remaining time and label set above; it fills the label before the
    // first Update.
    self->ShowCountdown();
    engine::StepHold::Hold(true);
    engine::Log::Info(std::string("[DesktopSdk] stand-in ") +
                      (rewarded ? "rewarded video" : "interstitial ") + (rewarded ? "" : placement) +
                      " shown");
    return self;
}

// The panel counts down and answers its close while the game under it is held.
void DesktopAdPanel::OnEnable() {
    engine::StepHold::RunWhileHeld(this, true);
}

void DesktopAdPanel::OnDisable() {
    engine::StepHold::RunWhileHeld(this, false);
}

void DesktopAdPanel::Update() {
    // Stops the countdown for good, so the reward is sent only once.
    if (finished_) {
        return;
    }
    // Unscaled time keeps the countdown running whatever the game's time scale is.
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        remaining_ = 0;
        // Set before ShowCountdown runs, so that the closing text appears in this same frame.
        finished_ = true;
        if (kind_ == Kind::Rewarded) {
            engine::JavaBridge::SendMessage(Receiver(), "OnReward", "");
        }
    }
    ShowCountdown();
}

void DesktopAdPanel::ShowCountdown() {
    engine::Text* text = countdown_.get();
    if (!text) {
        return;
    }
    // Rounded up, so 4.2 seconds left shows as 5 and 0.3 as 1; zero is not shown while time
    // remains.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    if (kind_ == Kind::Rewarded) {
        text->SetText(finished_ ? texts_->rewardEarned : texts_->RewardIn(seconds));
    } else {
        text->SetText(finished_ ? texts_->mayClose : texts_->EndsIn(seconds));
    }
}

void DesktopAdPanel::OnCloseClick() {
    // One close per advertisement, however often the button is pressed before it is gone.
    if (closed_) {
        return;
    }
    closed_ = true;
    engine::Log::Info(std::string("[DesktopSdk] stand-in advertisement closed") +
                      (finished_ ? "" : " early"));
    // Sent for early and late closes alike. A rewarded video watched to its end has sent OnReward
    // from Update before this, so the wrapper can tell the two apart by that message.
    engine::JavaBridge::SendMessage(Receiver(), "OnAdClose", "");
    // Renamed at once, so that the game goes on only when no other panel is left open.
    gameObject()->name = std::string(kObjectName) + " (closed)";
    engine::Destroy(gameObject());
    // With two panels open, closing the first still finds the second and the game stays held;
    // closing the second releases it.
    if (!engine::GameObject::Find(kObjectName)) {
        engine::StepHold::Hold(false);
    }
}

const char* DesktopAdPanel::Receiver() const {
    return kind_ == Kind::Rewarded ? DorvikRewardVideo::kObjectName : DorvikInterVideo::kObjectName;
}

} // namespace Zor
