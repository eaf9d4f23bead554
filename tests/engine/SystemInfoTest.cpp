#include "FakeMachine.h"

#include "tests/engine/core/LogCapture.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SystemInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// A fake machine and a data folder of the test's own.
class SystemInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = fs::temp_directory_path() / ("vurovir-systeminfo-" + std::to_string(::getpid()));
        fs::remove_all(data_);
        ASSERT_TRUE(Application::Init("", data_));
        SystemInfo::SetSystemRoot({});
    }
    void TearDown() override {
        Log::CloseFile();
        fs::remove_all(data_);
    }

    fs::path KeptId() const { return data_ / "device-id"; }

    LogCapture log_;
    fs::path data_;
};

// Save files are keyed on these, so an empty or changing value would lock the player out of them.
TEST_F(SystemInfoTest, ValuesAreKnownAndStableHereAndOnABareMachine) {
    struct Case {
        const char* name;
        std::function<const std::string&()> read;
    };
    const Case cases[] = {
        {"deviceName", SystemInfo::deviceName},
        {"hostName", SystemInfo::hostName},
        {"deviceModel", SystemInfo::deviceModel},
        {"deviceUniqueIdentifier", SystemInfo::deviceUniqueIdentifier},
        {"graphicsDeviceName", SystemInfo::graphicsDeviceName},
        {"graphicsDeviceVendor", SystemInfo::graphicsDeviceVendor},
        {"operatingSystem", SystemInfo::operatingSystem},
    };
    for (bool bare : {false, true}) {
        FakeMachine machine("bare");
        if (bare) {
            for (const char* file :
                 {"/etc/hostname", "/etc/machine-id", "/sys/bus/pci/devices/0000:00:02.0/class"}) {
                machine.Remove(file);
            }
        } else {
            SystemInfo::SetSystemRoot({});
        }
        for (const Case& c : cases) {
            std::string first = c.read();
            EXPECT_FALSE(first.empty()) << c.name << (bare ? " on a bare machine" : "");
            EXPECT_EQ(c.read(), first) << c.name;
        }
    }
}

// Users rename their machines; the device's name must not follow, or every save would turn unreadable.
TEST_F(SystemInfoTest, DeviceNameIsTheMachineIdWhateverTheHostIsCalled) {
    FakeMachine machine("rename");
    const std::string id = Lowercase(FakeMachine::kMachineId);
    EXPECT_EQ(SystemInfo::deviceName(), id);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), id);
    EXPECT_EQ(SystemInfo::hostName(), FakeMachine::kHostName);
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), FakeMachine::kGraphicsName);
    EXPECT_EQ(SystemInfo::graphicsDeviceVendor(), FakeMachine::kGraphicsVendor);

    machine.Write("/etc/hostname", "renamed\n");
    EXPECT_EQ(SystemInfo::hostName(), "renamed");
    EXPECT_EQ(SystemInfo::deviceName(), id);
    EXPECT_FALSE(fs::exists(KeptId())) << "a machine with an id needs none of its own";
}

TEST_F(SystemInfoTest, TheOlderMachineIdFileServesWhenTheUsualOneIsMissingOrNoId) {
    const std::string older = "abcdef0123456789abcdef0123456789";
    for (const char* usual : std::initializer_list<const char*>{"", "not an id\n", nullptr}) {
        FakeMachine machine("dbus");
        machine.Write("/var/lib/dbus/machine-id", older + "\n");
        if (usual) {
            machine.Write("/etc/machine-id", usual);
        } else {
            machine.Remove("/etc/machine-id");
        }
        EXPECT_EQ(SystemInfo::deviceName(), older) << (usual ? usual : "missing");
    }
}

// A machine without an id gets one from the game's random source, once: it is kept in the data
// folder and read back from there on every later launch, whatever the random source then says.
TEST_F(SystemInfoTest, WithoutAMachineIdOneIsGeneratedOnceAndKeptInTheDataFolder) {
    FakeMachine machine("no-id");
    machine.Remove("/etc/machine-id");
    Random::InitState(7);
    const std::string generated = SystemInfo::deviceName();
    EXPECT_EQ(generated.size(), 32u);
    EXPECT_TRUE(std::all_of(generated.begin(), generated.end(),
                            [](unsigned char c) { return std::isxdigit(c) && !std::isupper(c); }));
    EXPECT_EQ(ReadWholeFile(KeptId()), generated + "\n");
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), generated);

    Random::InitState(8);
    machine.Write("/etc/hostname", "renamed\n");
    EXPECT_EQ(SystemInfo::deviceName(), generated);

    // Only the random source decides the id, so a seeded run makes the same one again.
    fs::remove(KeptId());
    Random::InitState(7);
    machine.Write("/etc/hostname", "renamed again\n");
    EXPECT_EQ(SystemInfo::deviceName(), generated);

    WriteFileAtomically(KeptId(), "damaged!\n", nullptr);
    Random::InitState(8);
    machine.Write("/etc/hostname", "once more\n");
    EXPECT_NE(SystemInfo::deviceName(), generated);
    EXPECT_TRUE(log_.Contains("warning: SystemInfo: " + KeptId().string() + " holds no device id"));
    EXPECT_EQ(ReadWholeFile(KeptId()), SystemInfo::deviceName() + "\n");
}

// Earlier save keys named the first display device; one added in an earlier slot since, or shown
// after a graphics switch, must not hide the one that was first then.
TEST_F(SystemInfoTest, EveryDisplayDeviceIsListedInBusOrderAndTheKeptIdOnceTheSystemHasOne) {
    FakeMachine machine("cards");
    const std::string card = "/sys/bus/pci/devices/0000:00:01.0/";
    machine.Write(card + "class", "0x030200\n");
    machine.Write(card + "vendor", "0x10de\n");
    machine.Write(card + "device", "0x1c82\n");
    const std::string audio = "/sys/bus/pci/devices/0000:00:01.1/";
    machine.Write(audio + "class", "0x040300\n");
    machine.Write(audio + "vendor", "0x10de\n");
    machine.Write(audio + "device", "0x0fb9\n");
    ASSERT_EQ(SystemInfo::graphicsDevices().size(), 2u);
    EXPECT_EQ(SystemInfo::graphicsDevices()[0].name, "NVIDIA Graphics 0x10de:0x1c82");
    EXPECT_EQ(SystemInfo::graphicsDevices()[1].name, FakeMachine::kGraphicsName);
    EXPECT_EQ(SystemInfo::graphicsDeviceName(), "NVIDIA Graphics 0x10de:0x1c82");
    EXPECT_EQ(SystemInfo::graphicsDeviceVendor(), "NVIDIA");
    EXPECT_EQ(SystemInfo::keptDeviceId(), "");

    machine.Remove("/etc/machine-id");
    const std::string kept = SystemInfo::deviceName();
    EXPECT_EQ(SystemInfo::keptDeviceId(), kept);
    machine.Write("/etc/machine-id", std::string(FakeMachine::kMachineId) + "\n");
    EXPECT_EQ(SystemInfo::deviceName(), Lowercase(FakeMachine::kMachineId));
    EXPECT_EQ(SystemInfo::keptDeviceId(), kept);
}

} // namespace
} // namespace engine
