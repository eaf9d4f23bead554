/*
 * Answers the start-up questions for a run without a publisher: the waiting steps finish at once,
 * and consent counts as given when the player records hold it or when there is no window to ask
 * in.
 */
#include "game/startup/StartupServices.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "game/Main.h"

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"

namespace Zor {

StartupServices::StartupServices() : askConsent(engine::Platform::windowed()) {}

StartupServices::~StartupServices() = default;

bool StartupServices::privacyAgress() const {
    // The main object, its docMgr and the user document are tested in that order before the
    // records are read, so a call made before they exist counts as no stored consent.
    const Main* main = Main::Instance.get();
    const bool stored = main && main->docMgr && main->docMgr->userInfoDoc() && PlayerArchive::privacy();
    return stored || !askConsent;
}

engine::Task StartupServices::PostInit() {
    co_return;
}

void StartupServices::RealNameAuth(const std::string&, Framework::Callback<> onPass) {
    onPass();
}

void StartupServices::ExitGame() {
    engine::Application::Quit();
}

} // namespace Zor
