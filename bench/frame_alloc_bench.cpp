#include "bench/support/AllocationReport.h"

#include "framework/resources/ResourcesLoader.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/ProtectedStore.h"
#include "engine/core/Settings.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;
// Enough for the scene switch, the first uploads and glyphs, and every buffer to reach its size.
constexpr int kWarmUpFrames = 120;

// Starts the program the way main() does, headless (the null renderer and silent audio), in the start
// scene; a data folder of its own keeps the user's saves out of it.
class StartScene {
public:
    explicit StartScene(const char* argv0) {
        Log::SetQuiet(true);
        std::filesystem::remove_all(folder_);
        std::error_code error;
        std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        started_ = Application::Init(error ? std::filesystem::absolute(argv0) : self, folder_);
        if (!started_) {
            return;
        }
        const std::filesystem::path& data = Application::persistentDataPath();
        Preferences::Load(data / "prefs.json");
        Settings::Load(data / "settings.json");
        ProtectedStore::Open(data);
        Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        Physics::LoadSettings("Assets/ABData/Settings/Physics.json");
        Platform::Start(true);
        SceneManager::LoadScene(kScene);
        Platform::Run(kWarmUpFrames);
        started_ = SceneManager::GetActiveSceneName() == kScene;
    }
    ~StartScene() {
        Runtime::Reset();
        Platform::Shutdown();
        Assets::SetSource(nullptr);
        Log::CloseFile();
        std::filesystem::remove_all(folder_);
    }
    StartScene(const StartScene&) = delete;
    StartScene& operator=(const StartScene&) = delete;

    bool started() const { return started_; }

private:
    static constexpr const char* kScene = "Launch";
    const std::filesystem::path folder_ =
        std::filesystem::temp_directory_path() / ("vurovir-frame-bench-" + std::to_string(::getpid()));
    bool started_ = false;
};

const char* programPath = "frame_alloc_bench";

// A steady frame of the start scene: the app's own frame step, after the warm-up.
void BM_StartSceneFrame(benchmark::State& state) {
    StartScene scene(programPath);
    if (!scene.started()) {
        state.SkipWithError("the start scene did not load");
        return;
    }
    bench::AllocationScope allocations;
    for (auto _ : state) {
        Runtime::Get().Frame(kFrame);
    }
    bench::ReportAllocations(state, allocations, "a steady frame of the start scene allocates");
}
BENCHMARK(BM_StartSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    programPath = argv[0];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
