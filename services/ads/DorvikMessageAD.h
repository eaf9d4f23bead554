#pragma once

#include "engine/scene/Behaviour.h"

#include <optional>
#include <string>

namespace Zor {

// The message advertisements on the persistent scene object "DorvikMessageAD": the button-style one
// ("msg_an"), shown again every 30 s while active, and the bottom one ("msg_tm"), shown again a wait
// after the player closed it.
class DorvikMessageAD : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "DorvikMessageAD";
    static constexpr const char* kButtonPlacement = "msg_an";
    static constexpr const char* kBottomPlacement = "msg_tm";
    // The parameter of the parameter service that holds the bottom advertisement's wait.
    static constexpr const char* kIntervalParam = "kwzdrtmjg";
    static constexpr float kDefaultIntervalTM = 30;

    // Makes the wrapper with the default wait and asks the parameter service for the wait.
    static DorvikMessageAD* Create();

    void Awake() override;
    // A click on the button advertisement is shown anew when the game resumes.
    void OnApplicationPause(bool paused) override;

    void ShowAds(const std::string& positionName);
    // The hub's frame step with the scaled frame time.
    void OnUpdate(float dt);
    void HideAds();

    void OnButtonAdClick(const std::string& text);
    void OnFullAdClose(const std::string& text);
    void OnFullAdFailure(const std::string& text);

    static void GetIntervalTime();
    static void GetIntervalFinished(const std::optional<std::string>& value);

    // Seconds from the bottom advertisement's close to its next showing.
    static inline float intervalTM = kDefaultIntervalTM;
    // Seconds between showings of the button advertisement.
    float intervalAN = 30;
    // Seconds since the last showing of each.
    float throughTimeAN = 0;
    float throughTimeTM = 0;
    // The button advertisement is active and shown again periodically.
    bool isShowingAn = false;
    // The player clicked the button advertisement; it is shown anew on resume.
    bool needChangeAn = false;
    // The bottom advertisement was closed; its wait is counting.
    bool needCheckTM = false;
    // The bottom advertisement was shown (its close keeps this; the next resume check clears it).
    bool isFullAdShow = false;
    // The player clicked the button advertisement (the next resume shows no splash).
    bool isBtnAdClick = false;
};

} // namespace Zor
