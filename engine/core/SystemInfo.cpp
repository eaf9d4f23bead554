#include "engine/core/SystemInfo.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Hex.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

using GraphicsDevice = SystemInfo::GraphicsDevice;

struct Info {
    std::string deviceName;
    std::string hostName;
    std::string deviceModel;
    std::string deviceUniqueIdentifier;
    std::vector<GraphicsDevice> graphics;
    std::string keptDeviceId;
    std::string operatingSystem;
};

// In the data folder, for a system that has no machine id of its own.
constexpr std::string_view kKeptIdFile = "device-id";

// Where the machine's files are read: "/" for this machine, a folder of a test's own otherwise.
std::filesystem::path& Root() {
    static std::filesystem::path root = "/";
    return root;
}

// A system file's path under the root; path is absolute, as on the machine itself.
std::filesystem::path SystemFile(std::string_view path) {
    return Root() / std::filesystem::path(path).relative_path();
}

std::string Trim(std::string_view text) {
    auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// The first line of a small system file, trimmed; empty when it is missing or blank.
std::string ReadFirstLine(const std::filesystem::path& path) {
    std::optional<std::string> contents = ReadWholeFile(path);
    if (!contents) {
        return {};
    }
    return Trim(std::string_view(*contents).substr(0, contents->find('\n')));
}

bool IsHex(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string ReadHostName() {
    std::string name = ReadFirstLine(SystemFile("/etc/hostname"));
    if (name.empty() && Root() == "/") {
        std::array<char, 256> buffer{};
        if (::gethostname(buffer.data(), buffer.size() - 1) == 0) {
            name = Trim(buffer.data());
        }
    }
    return name.empty() ? "localhost" : name;
}

std::string ReadDeviceModel() {
    std::string model = ReadFirstLine(SystemFile("/sys/devices/virtual/dmi/id/product_name"));
    return model.empty() ? "PC" : model;
}

// A machine id is hex digits, lowercased here as the system itself writes them; nothing when the
// file holds none.
std::optional<std::string> ReadMachineId(const std::filesystem::path& file) {
    std::string id = ReadFirstLine(file);
    if (!IsHex(id)) {
        return std::nullopt;
    }
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

// As long as a system machine id, from the game's random source.
std::string GenerateMachineId() {
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        uint32_t value = Random::NextUInt();
        for (size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<unsigned char>(value >> (8 * j));
        }
    }
    return ToLowerHex(bytes);
}

// The id kept in the data folder; nothing without a data folder or a readable id there.
std::optional<std::string> ReadKeptId() {
    const std::filesystem::path& data = Application::persistentDataPath();
    return data.empty() ? std::nullopt : ReadMachineId(data / kKeptIdFile);
}

// The system's machine id; on a system without one, an id of the game's own, made once and kept in
// the data folder, which the game's data wipe leaves alone. The host name is no identity: users
// rename their machines.
std::string ReadMachineIdentity() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        if (std::optional<std::string> id = ReadMachineId(SystemFile(path))) {
            return *id;
        }
    }
    const std::filesystem::path& data = Application::persistentDataPath();
    if (data.empty()) {
        std::string id = GenerateMachineId();
        Log::Warning("SystemInfo: no machine id and no data folder to keep one in; this run uses " + id);
        return id;
    }
    if (std::optional<std::string> id = ReadKeptId()) {
        return *id;
    }
    std::filesystem::path kept = data / kKeptIdFile;
    if (std::filesystem::exists(kept)) {
        Log::Warning("SystemInfo: " + kept.string() + " holds no device id; a new one replaces it");
    }
    std::string id = GenerateMachineId();
    std::string error;
    if (!WriteFileAtomically(kept, id + "\n", &error)) {
        Log::Warning("SystemInfo: cannot keep the device id in " + kept.string() + ": " + error);
    }
    return id;
}

// Names come from the ids alone, never from a PCI name database an update could reword.
std::string VendorName(std::string_view vendorId) {
    if (vendorId == "0x8086") {
        return "Intel";
    }
    if (vendorId == "0x10de") {
        return "NVIDIA";
    }
    if (vendorId == "0x1002") {
        return "AMD";
    }
    if (vendorId == "0x1af4" || vendorId == "0x1234") {
        return "Virtual";
    }
    return std::string(vendorId);
}

std::vector<GraphicsDevice> ReadGraphicsDevices() {
    std::vector<GraphicsDevice> found;
    std::error_code error;
    std::vector<std::filesystem::path> devices;
    for (const auto& entry : std::filesystem::directory_iterator(SystemFile("/sys/bus/pci/devices"), error)) {
        devices.push_back(entry.path());
    }
    // Directory order is not guaranteed; bus order is, so "first" means the same device every run.
    std::sort(devices.begin(), devices.end());
    for (const auto& device : devices) {
        if (!ReadFirstLine(device / "class").starts_with("0x03")) {
            continue;
        }
        std::string vendorId = ReadFirstLine(device / "vendor");
        std::string deviceId = ReadFirstLine(device / "device");
        if (vendorId.empty() || deviceId.empty()) {
            continue;
        }
        std::string vendor = VendorName(vendorId);
        found.push_back({vendor + " Graphics " + vendorId + ":" + deviceId, vendor});
    }
    if (found.empty()) {
        found.push_back({"Generic OpenGL Device", "Generic"});
    }
    return found;
}

std::string ReadOperatingSystem() {
    std::string distribution;
    if (std::optional<std::string> osRelease = ReadWholeFile(SystemFile("/etc/os-release"))) {
        std::string_view rest = *osRelease;
        constexpr std::string_view kKey = "PRETTY_NAME=";
        while (!rest.empty()) {
            std::string_view line = rest.substr(0, rest.find('\n'));
            rest.remove_prefix(std::min(rest.size(), line.size() + 1));
            if (line.starts_with(kKey)) {
                line.remove_prefix(kKey.size());
                if (line.size() >= 2 && (line.front() == '"' || line.front() == '\'') &&
                    line.back() == line.front()) {
                    line = line.substr(1, line.size() - 2);
                }
                distribution = Trim(line);
                break;
            }
        }
    }
    std::string kernel = "Linux";
    utsname system{};
    if (::uname(&system) == 0) {
        kernel = std::string(system.sysname) + " " + system.release + " " + system.machine;
    }
    return distribution.empty() ? kernel : distribution + " (" + kernel + ")";
}

std::optional<Info>& Slot() {
    static std::optional<Info> info;
    return info;
}

const Info& Cached() {
    std::optional<Info>& info = Slot();
    if (!info) {
        Info read;
        read.hostName = ReadHostName();
        read.deviceName = ReadMachineIdentity();
        read.deviceModel = ReadDeviceModel();
        read.deviceUniqueIdentifier = read.deviceName;
        read.graphics = ReadGraphicsDevices();
        read.keptDeviceId = ReadKeptId().value_or("");
        read.operatingSystem = ReadOperatingSystem();
        info = std::move(read);
    }
    return *info;
}

} // namespace

const std::string& SystemInfo::deviceName() {
    return Cached().deviceName;
}
const std::string& SystemInfo::hostName() {
    return Cached().hostName;
}
const std::string& SystemInfo::deviceModel() {
    return Cached().deviceModel;
}
const std::string& SystemInfo::deviceUniqueIdentifier() {
    return Cached().deviceUniqueIdentifier;
}
const std::string& SystemInfo::graphicsDeviceName() {
    return Cached().graphics.front().name;
}
const std::string& SystemInfo::graphicsDeviceVendor() {
    return Cached().graphics.front().vendor;
}
const std::vector<GraphicsDevice>& SystemInfo::graphicsDevices() {
    return Cached().graphics;
}
const std::string& SystemInfo::keptDeviceId() {
    return Cached().keptDeviceId;
}
const std::string& SystemInfo::operatingSystem() {
    return Cached().operatingSystem;
}

void SystemInfo::SetSystemRoot(const std::filesystem::path& root) {
    Root() = root.empty() ? std::filesystem::path("/") : root;
    Slot().reset();
}

} // namespace engine
