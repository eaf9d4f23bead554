#include "app/CommandLine.h"
#include "app/DataFolderLock.h"
#include "app/StartupAlert.h"

#include "data/docs/LoadSaveSystem.h"
#include "framework/resources/ResourcesLoader.h"
#include "game/Main.h"
#include "screens/language/DesktopAdLanguage.h"
#include "services/desktop/DesktopDeviceHelper.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/desktop/DesktopScreenAdPresenter.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/ProtectedStore.h"
#include "engine/core/Settings.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>

namespace {

void RequestQuit(int) {
    engine::Application::Quit();
}

std::filesystem::path ExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0) : self;
}

// What the player is told when start-up ended on documents it could not read; empty when it did not.
std::string UnreadableDocumentsText() {
    std::string text;
    for (const Framework::LoadSaveSystem::Unreadable& document :
         Framework::LoadSaveSystem::unreadableDocuments()) {
        text += (text.empty() ? "" : "\n\n") + std::string("The saved progress \"") + document.fileName +
                "\" cannot be read,\nand it has no readable backup.\nThe damaged file is kept as\n" +
                document.keptFiles + ".\nThe next start begins " + document.fileName + " afresh.";
    }
    return text;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine options;
    std::string problem = CommandLine::Parse(argc, argv, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "vurovir: %s\n%s", problem.c_str(), CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (!engine::Application::SettleDataFolder(ExecutablePath(argv[0]), options.dataDir)) {
        return 1;
    }
    const std::filesystem::path& data = engine::Application::persistentDataPath();
    // The lock comes before anything of the folder is opened: a copy that is refused leaves every file
    // of the running copy as it was, its log included.
    DataFolderLock lock;
    std::string lockError;
    const DataFolderLock::Result locked = lock.Lock(data, lockError);
    if (locked == DataFolderLock::Result::InUse) {
        StartupAlert::Show("Another copy of VuroVir is running on the data folder\n" + data.string() +
                               ".\nClose it first, or start this one with another --data-dir.",
                           !options.headless);
        return DataFolderLock::kExitCodeFolderInUse;
    }
    engine::Application::OpenPlayerLog();
    if (locked == DataFolderLock::Result::Failed) {
        engine::Log::Warning("vurovir: the data folder is not locked against a second copy: " + lockError);
    }
    std::signal(SIGINT, RequestQuit);
    std::signal(SIGTERM, RequestQuit);

    engine::Preferences::Load(data / "prefs.json");
    engine::Settings::Load(data / "settings.json");
    engine::ProtectedStore::Open(data);
    engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
    // The layer names and the collision matrix hold from the first scene on; its objects name layers.
    engine::Physics::LoadSettings("Assets/ABData/Settings/Physics.json");

    // The desktop has no publisher SDK of its own: its stand-in answers the game's bridge calls, and in
    // a window shows its advertisements to the person playing.
    Zor::DesktopPublisherSdk::Install(
        options.headless ? nullptr : std::make_shared<Zor::DesktopScreenAdPresenter>(Zor::DesktopAdLanguage));
    Zor::DesktopDeviceHelper::Install();
    engine::Platform::Start(options.headless);
    engine::Log::Info("Starting in scene " + options.scene);

    // The start scene may hand over to the game's first scene within the frames run.
    bool started = false;
    engine::SceneManager::AddSceneLoaded(
        [&](const std::string& name) { started = started || name == options.scene; });
    engine::SceneManager::LoadScene(options.scene);
    // The start scene takes effect at the end of the first frame, so at least one frame runs.
    engine::Platform::Run(options.frames < 0 ? -1 : std::max<int64_t>(options.frames, 1));
    engine::Log::Info("Ending in scene " + engine::SceneManager::GetActiveSceneName());
    const Zor::Main* main = Zor::Main::Instance.get();
    // A start-up that stopped on its data has logged why; the game must not look as if it ran.
    const bool bootFailed = main && main->bootGame && !main->created();
    const bool windowed = engine::Platform::windowed();
    bool shot = !options.screenshot || engine::RenderSystem::Get().SaveScreenshot(*options.screenshot);
    engine::Runtime::Reset();
    Zor::DesktopDeviceHelper::Uninstall();
    Zor::DesktopPublisherSdk::Uninstall();
    engine::Platform::Shutdown();
    if (!started) {
        engine::Log::Error("The start scene " + options.scene + " did not load");
        return 1;
    }
    if (bootFailed) {
        if (const std::string unreadable = UnreadableDocumentsText(); !unreadable.empty()) {
            StartupAlert::Show(unreadable, windowed);
        }
        return 1;
    }
    return shot ? 0 : 1;
}
