#include "services/desktop/DesktopAdStrip.h"

#include "services/ads/DorvikMessageAD.h"
#include "services/desktop/DesktopAdCanvas.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"

namespace Zor {

namespace {

constexpr engine::Color kBanner{0.2f, 0.45f, 0.75f, 0.95f};
constexpr engine::Color kMessage{0.3f, 0.65f, 0.35f, 0.95f};
constexpr engine::Color kClose{0.85f, 0.22f, 0.2f, 1};

void SendToMessageAD(const char* method) {
    engine::JavaBridge::SendMessage(DorvikMessageAD::kObjectName, method, "");
}

void ShowBanner(const std::string& placement) {
    engine::GameObject* canvas =
        DesktopAdCanvas::Make(DesktopAdStrip::kBannerName, DesktopAdCanvas::kStripOrder);
    engine::Image* strip = DesktopAdCanvas::Box(canvas, "Strip", {0, 0}, {1, 0}, {0, 55}, {0, 110}, kBanner);
    strip->raycastTarget = false;
    DesktopAdCanvas::Label(strip->gameObject(), "Banner advertisement (" + placement + ")", 30);
}

void ShowButtonAd() {
    engine::GameObject* canvas =
        DesktopAdCanvas::Make(DesktopAdStrip::kButtonName, DesktopAdCanvas::kStripOrder);
    engine::Button* button =
        DesktopAdCanvas::MakeButton(canvas, "Ad", "Ad", {1, 0.5f}, {-75, 0}, {130, 130}, kMessage);
    button->onClick.AddListener([] { SendToMessageAD("OnButtonAdClick"); });
}

void ShowBottomAd() {
    engine::GameObject* canvas =
        DesktopAdCanvas::Make(DesktopAdStrip::kBottomName, DesktopAdCanvas::kStripOrder);
    engine::Image* strip =
        DesktopAdCanvas::Box(canvas, "Strip", {0, 0}, {1, 0}, {0, 200}, {-40, 150}, kMessage);
    DesktopAdCanvas::Label(strip->gameObject(), "Message advertisement", 30);
    engine::Button* close =
        DesktopAdCanvas::MakeButton(strip->gameObject(), "Close", "X", {1, 1}, {-35, -35}, {60, 60}, kClose);
    engine::Ref<engine::GameObject> shown(canvas);
    close->onClick.AddListener([shown] {
        if (engine::GameObject* object = shown.get()) {
            SendToMessageAD("OnFullAdClose");
            engine::Destroy(object);
        }
    });
}

} // namespace

void DesktopAdStrip::Show(const std::string& placement) {
    if (placement == "banner" || placement == "banner_hd") {
        Hide(kBannerName);
        ShowBanner(placement);
    } else if (placement == DorvikMessageAD::kButtonPlacement) {
        Hide(kButtonName);
        ShowButtonAd();
    } else if (placement == DorvikMessageAD::kBottomPlacement) {
        Hide(kBottomName);
        ShowBottomAd();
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
