#pragma once

#include "framework/events/Callback.h"

#include "engine/scene/Behaviour.h"
#include "engine/ui/events/PointerHandler.h"

#include <string>

namespace engine {
class Text;
}

namespace Framework {

// Makes the links of a rich text clickable: a click on a link hands its id to OnSDKClick when it is
// the third-party SDK list, else to OnPrivacyClick.
class OpenHyperlinks final : public engine::Behaviour, public engine::PointerHandler {
public:
    static constexpr std::string_view kSDKListLink = "thirdPartSDKList";

    void Awake() override;
    bool Handles(engine::PointerEventKind kind) const override;
    void OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) override;

    Callback<const std::string&> OnPrivacyClick;
    Callback<const std::string&> OnSDKClick;

private:
    // The rich text on the same object.
    engine::Text* _mpText = nullptr;
};

} // namespace Framework
