#pragma once

#include "services/sdk/EAdsConfig.h"

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace Zor {

class AdsMgr;
class DorvikMgr;
class GAMgr;

// The platform-services hub on the persistent main object: it owns the analytics queue, the
// advertisement facade and the publisher bridge for the whole run, answers whether the player gave
// the privacy consent, and steps the three every frame.
class SDKMgr : public engine::Behaviour {
public:
    // The real-name verification: calls onPass once the player may play.
    using RealNameStep = std::function<void(const std::string& userId, Framework::Callback<> onPass)>;

    SDKMgr();
    ~SDKMgr() override;

    void Fields(engine::FieldVisitor& visitor) override;
    void Update() override;

    // The hub of the run; set by Init.
    static engine::Ref<SDKMgr> instance;

    // Sets the instance, makes the analytics queue, the facade and the bridge, and binds the bridge; with
    // a verification service set, the real-name step is the verification client's.
    void Init();
    // The player gave the privacy consent, or it need not be asked: the switch is off, or nobody can
    // answer the dialog (no window).
    bool privacyAgress() const;
    // The consent dialog's agree button; the consent is stored by the dialog itself.
    void RequestPrivacy() {}
    void ShowPrivacy();
    void SetDeviceId(const std::string& id) { deviceId = id; }
    // The real-name step of start-up; without one (no verification service set) the player passes at
    // once, after one info line.
    void RealNameAuth(const std::string& userId, Framework::Callback<> onPass);

    // Scene settings. usePrivacy: the consent is the player's stored answer; off, it counts as given.
    bool usePrivacy = true;
    // Switches the publisher bridge off; the start scene turns it on.
    bool closeDorvik = true;
    // The advertisement back-end, handed to the facade at Init.
    EAdsConfig _adsConfig = EAdsConfig::Dorvik;

    // The analytics queue, made by Init; it forwards nothing until the privacy consent holds.
    std::shared_ptr<GAMgr> GAMgr_;
    // The advertisement facade; null until it is built.
    std::shared_ptr<AdsMgr> AdsMgr_;
    // The publisher bridge, made by Init.
    std::unique_ptr<DorvikMgr> dorvikMgr;
    // The real-name verification; null when no verification service is set, and then start-up lets
    // the player in.
    RealNameStep realNameStep;
    // Shown on the top bar's debug line.
    std::string deviceId;
    // No consent was stored when the run began (a first launch).
    bool firstEnter = false;
    // The consent dialog can be answered: only with a window; headless runs go on without it.
    bool askConsent;
};

} // namespace Zor
