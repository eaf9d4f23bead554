/*
 * Routes clicks on a rich text to one of two callbacks: Awake finds the text, Handles admits
 * clicks only, and OnPointerEvent looks up the link under the pointer.
 */
#include "framework/net/OpenHyperlinks.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Text.h"

namespace Framework {

void OpenHyperlinks::Awake() {
    _mpText = gameObject()->GetComponent<engine::Text>();
}

bool OpenHyperlinks::Handles(engine::PointerEventKind kind) const {
    return kind == engine::PointerEventKind::PointerClick;
}

// The kind is not checked here, so the caller must have asked Handles first.
void OpenHyperlinks::OnPointerEvent(engine::PointerEventKind, engine::PointerEventData& data) {
    // Without a text component the link is empty and the click is ignored.
    const std::string link = _mpText ? _mpText->LinkAt(data.position) : std::string();
    if (link.empty()) {
        return;
    }
    if (link == kSDKListLink) {
        OnSDKClick(link);
    } else {
        OnPrivacyClick(link);
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::OpenHyperlinks)
