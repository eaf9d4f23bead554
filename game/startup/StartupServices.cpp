#include "game/startup/StartupServices.h"

#include "data/archives/PlayerArchive.h"

#include "engine/core/Application.h"

namespace Zor {

StartupServices::~StartupServices() = default;

bool StartupServices::privacyAgress() const {
    return PlayerArchive::privacy();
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
