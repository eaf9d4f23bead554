#include "engine/audio/SdlAudioDevice.h"
#include "tests/engine/core/LogCapture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// Sets an environment variable for the test's length, then puts back what was there.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// What the process writes to its standard error while it lives, the sound library's own lines among them.
class StderrCapture {
public:
    explicit StderrCapture(std::filesystem::path file) : file_(std::move(file)) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        std::FILE* out = std::fopen(file_.c_str(), "w");
        dup2(fileno(out), STDERR_FILENO);
        std::fclose(out);
    }
    ~StderrCapture() { Restore(); }
    std::string Text() {
        Restore();
        std::ifstream in(file_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    void Restore() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    std::filesystem::path file_;
    int saved_ = -1;
};

// A machine without a sound card, made by giving the ALSA library an empty configuration: it knows no
// card and no default device. The game goes on silent with one info line, and the library prints
// nothing.
TEST(SdlAudioDevice, AMachineWithoutASoundCardPlaysSilenceWithOneInfoLine) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-noaudio-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "asound.conf").close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    ScopedEnv config("ALSA_CONFIG_PATH", (folder / "asound.conf").string());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "this SDL has no ALSA driver: " << SDL_GetError();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);

    std::string printed;
    LogCapture log;
    {
        StderrCapture stderrText(folder / "stderr.txt");
        EXPECT_EQ(SdlAudioDevice::Open(), nullptr);
        printed = stderrText.Text();
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "info: Audio: no sound device (driver alsa lists none); playing silence"}));
    EXPECT_EQ(printed, "");
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
