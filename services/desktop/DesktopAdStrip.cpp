#include "services/desktop/DesktopAdStrip.h"

#include "services/ads/DorvikMessageAD.h"
#include "services/desktop/DesktopAdCanvas.h"
#include "services/desktop/DesktopAdStripKeeper.h"
#include "services/desktop/DesktopAdTexts.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"

#include <vector>

namespace Zor {

namespace {

constexpr engine::Color kBanner{0.2f, 0.45f, 0.75f, 0.95f};
constexpr engine::Color kMessage{0.3f, 0.65f, 0.35f, 0.95f};
constexpr engine::Color kClose{0.85f, 0.22f, 0.2f, 1};

void SendToMessageAD(const char* method) {
    engine::JavaBridge::SendMessage(DorvikMessageAD::kObjectName, method, "");
}

// The places of a strip along its edge: the given one first, then one step after another away from
// it both ways, while the strip of that height stays on the screen. The places are measured from the
// strip's anchor, anchorY of the screen's height above its bottom edge.
std::vector<glm::vec2> Column(glm::vec2 first, float step, float height, float anchorY) {
    constexpr float kScreenHeight = DesktopAdCanvas::kReferenceSize.y;
    const float bottom = -anchorY * kScreenHeight + height / 2;
    const float top = (1 - anchorY) * kScreenHeight - height / 2;
    std::vector<glm::vec2> places{first};
    for (float offset = step; offset < kScreenHeight; offset += step) {
        for (float y : {first.y + offset, first.y - offset}) {
            if (y >= bottom && y <= top) {
                places.emplace_back(first.x, y);
            }
        }
    }
    return places;
}

// Keeps the placeholder (a component on the strip's own object) off the screens' buttons, and when
// asked off their texts and pictures too.
void Keep(engine::GameObject* canvas, engine::Component* strip, std::vector<glm::vec2> places,
          bool offPictures = false) {
    canvas->AddComponent<DesktopAdStripKeeper>()->Keep(
        strip->gameObject()->GetComponent<engine::RectTransform>(), std::move(places), offPictures);
}

void ShowBanner(const std::string& placement, const DesktopAdTexts& texts) {
    engine::GameObject* canvas =
        DesktopAdCanvas::Make(DesktopAdStrip::kBannerName, DesktopAdCanvas::kStripOrder);
    engine::Image* strip = DesktopAdCanvas::Box(canvas, "Strip", {0, 0}, {1, 0}, {0, 55}, {0, 110}, kBanner);
    strip->raycastTarget = false;
    DesktopAdCanvas::Label(strip->gameObject(), std::string(texts.banner) + " (" + placement + ")", 30);
    Keep(canvas, strip, Column({0, 55}, 120, 110, 0));
}

void ShowButtonAd(const DesktopAdTexts& texts) {
    engine::GameObject* canvas =
        DesktopAdCanvas::Make(DesktopAdStrip::kButtonName, DesktopAdCanvas::kStripOrder);
    engine::Button* button =
        DesktopAdCanvas::MakeButton(canvas, "Ad", texts.buttonAd, {1, 0.5f}, {-75, 0}, {130, 130}, kMessage);
    button->onClick.AddListener([] { SendToMessageAD("OnButtonAdClick"); });
    Keep(canvas, button, Column({-75, 0}, 140, 130, 0.5f), true);
}

void ShowBottomAd(const DesktopAdTexts& texts) {
    engine::GameObject* canvas =
        DesktopAdCanvas::Make(DesktopAdStrip::kBottomName, DesktopAdCanvas::kStripOrder);
    engine::Image* strip =
        DesktopAdCanvas::Box(canvas, "Strip", {0, 0}, {1, 0}, {0, 200}, {-40, 150}, kMessage);
    DesktopAdCanvas::Label(strip->gameObject(), texts.message, 30);
    engine::Button* close =
        DesktopAdCanvas::MakeButton(strip->gameObject(), "Close", "X", {1, 1}, {-35, -35}, {60, 60}, kClose);
    engine::Ref<engine::GameObject> shown(canvas);
    close->onClick.AddListener([shown] {
        if (engine::GameObject* object = shown.get()) {
            SendToMessageAD("OnFullAdClose");
            engine::Destroy(object);
        }
    });
    Keep(canvas, strip, Column({0, 200}, 160, 150, 0));
}

} // namespace

void DesktopAdStrip::Show(const std::string& placement, const DesktopAdTexts& texts) {
    if (placement == "banner" || placement == "banner_hd") {
        Hide(kBannerName);
        ShowBanner(placement, texts);
    } else if (placement == DorvikMessageAD::kButtonPlacement) {
        Hide(kButtonName);
        ShowButtonAd(texts);
    } else if (placement == DorvikMessageAD::kBottomPlacement) {
        Hide(kBottomName);
        ShowBottomAd(texts);
    } else {
        engine::Log::Warning("[DesktopSdk] no placeholder for the placement " + placement);
    }
}

void DesktopAdStrip::HideBanner() {
    Hide(kBannerName);
}

void DesktopAdStrip::HideMessageAds() {
    Hide(kButtonName);
    Hide(kBottomName);
}

void DesktopAdStrip::Hide(const char* name) {
    if (engine::GameObject* shown = engine::GameObject::Find(name)) {
        // Renamed at once, so a placeholder shown again in this frame is not found and hidden too.
        shown->name = std::string(name) + " (hidden)";
        engine::Destroy(shown);
    }
}

} // namespace Zor
