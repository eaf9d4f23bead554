/*
 * Builds the run's platform services in Init and then drives them from Update, frame by frame.
 * Init has to come first: until it has run, the service pointers are null and Update passes over
 * them. The consent answer gates only the start of the analytics queue; the bridge and the
 * advertisement facade are stepped without it.
 */
#include "services/sdk/SDKMgr.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DataLinks.h"
#include "data/docs/DocMgr.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GAMgr.h"
#include "services/realname/AntiAddictionSDK.h"
#include "services/sdk/DorvikMgr.h"

#include "framework/startup/GameLinks.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

engine::Ref<SDKMgr> SDKMgr::instance;

SDKMgr::SDKMgr() : askConsent(engine::Platform::windowed()) {}

SDKMgr::~SDKMgr() = default;

void SDKMgr::Fields(engine::FieldVisitor& visitor) {
    visitor("usePrivacy", usePrivacy);
    visitor("closeDorvik", closeDorvik);
    visitor("_adsConfig", _adsConfig);
}

void SDKMgr::Init() {
    instance = this;
    GAMgr_ = std::make_shared<GAMgr>();
    AdsMgr_ = std::make_shared<AdsMgr>();
    // The bridge is stored before its own Init runs, so code that looks it up through instance
    // during that call already finds it.
    dorvikMgr = std::make_unique<DorvikMgr>(this);
    dorvikMgr->Init(closeDorvik);
    AdsMgr_->_adsConfig = _adsConfig;
    // Without the service realNameStep stays empty, which RealNameAuth takes as a pass.
    if (AntiAddictionSDK::ServiceSet()) {
        realNameStep = [](const std::string& userId, Framework::Callback<> onPass) {
            AntiAddictionSDK::Instance()->RealNameAuth(userId, std::move(onPass));
        };
    }
}

bool SDKMgr::privacyAgress() const {
    if (!usePrivacy || !askConsent) {
        return true;
    }
    // Where consent has to be asked, a missing document manager or user document counts as no
    // consent; the stored answer is read only once both are there.
    const DocMgr* docs = Framework::AskLink<DocMgr*>(DataLinks::Get().docMgr, nullptr);
    return docs && docs->userInfoDoc() && PlayerArchive::privacy();
}

void SDKMgr::ShowPrivacy() {
    engine::Log::Info("Show Privacy");
}

void SDKMgr::RealNameAuth(const std::string& userId, Framework::Callback<> onPass) {
    if (realNameStep) {
        realNameStep(userId, std::move(onPass));
        return;
    }
    engine::Log::Info(
        "[RealName] no real-name verification service is set: the step is off and the player passes");
    onPass();
}

void SDKMgr::Update() {
    // Consent is checked again each frame until the queue is initialised, so an answer given
    // during the run takes effect without a call from the dialog.
    if (GAMgr_ && !GAMgr_->inited() && privacyAgress()) {
        GAMgr_->Init();
    }
    if (dorvikMgr) {
        dorvikMgr->OnUpdate(engine::Time::deltaTime());
    }
    if (AdsMgr_) {
        AdsMgr_->OnUpdate();
    }
    if (GAMgr_) {
        GAMgr_->Update(engine::Time::deltaTime());
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::SDKMgr)
