#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "services/desktop/DesktopAdTexts.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Zor {

// The desktop stand-in's video advertisement: a panel on its own canvas with a countdown, then a close
// button. A rewarded video sends the SDK's reward message when its countdown ends; the close sends the
// SDK's close message to the video's wrapper. Closing before the end forfeits the reward. While it
// shows, the game is held as a phone's game is paused under a full-screen advertisement: the pause goes
// out as it opens, and the resume in the frame that delivers its close message.
class DesktopAdPanel : public engine::Behaviour {
public:
    enum class Kind { Rewarded, Interstitial };

    static constexpr const char* kObjectName = "DesktopAdPanel";
    // How long each kind runs before it can be closed, in seconds of real frame time.
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kInterstitialSeconds = 3;

    // Opens the panel on its own persistent canvas, in the words given.
    static DesktopAdPanel* Open(Kind kind, const std::string& placement, const DesktopAdTexts& texts);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The close button; before the countdown's end it skips the advertisement.
    void OnCloseClick();

    Kind kind() const { return kind_; }
    // Seconds left on the countdown.
    float remaining() const { return remaining_; }
    engine::Button* closeButton() const { return close_.get(); }

private:
    void ShowCountdown();
    // The wrapper the SDK's messages for this kind go to.
    const char* Receiver() const;

    Kind kind_ = Kind::Rewarded;
    const DesktopAdTexts* texts_ = &DesktopAdTexts::For(DesktopAdTexts::Language::English);
    float remaining_ = 0;
    // The countdown reached zero (a rewarded video has sent its reward).
    bool finished_ = false;
    // The close was sent; the panel goes at the end of the frame.
    bool closed_ = false;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Button> close_;
};

} // namespace Zor
