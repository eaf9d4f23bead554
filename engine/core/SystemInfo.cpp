#include "engine/core/SystemInfo.h"

#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <openssl/evp.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

namespace {

struct GraphicsDevice {
    std::string name;
    std::string vendor;
};

struct Info {
    std::string deviceName;
    std::string hostName;
    std::string deviceModel;
    std::string deviceUniqueIdentifier;
    GraphicsDevice graphics;
    std::string operatingSystem;
};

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

std::string ToHex(const unsigned char* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0xF];
    }
    return hex;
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

std::string ReadUniqueIdentifier(const std::string& deviceName) {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = ReadFirstLine(SystemFile(path));
        if (IsHex(id)) {
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
            return id;
        }
    }
    // Same length as a machine id: the first half of the host name's SHA-256.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(deviceName.data(), deviceName.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return ToHex(digest.data(), std::min<size_t>(length, 16));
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

GraphicsDevice ReadGraphicsDevice() {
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
        return {vendor + " Graphics " + vendorId + ":" + deviceId, vendor};
    }
    return {"Generic OpenGL Device", "Generic"};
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
        read.deviceName = read.hostName;
        read.deviceModel = ReadDeviceModel();
        read.deviceUniqueIdentifier = ReadUniqueIdentifier(read.hostName);
        read.graphics = ReadGraphicsDevice();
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
    return Cached().graphics.name;
}
const std::string& SystemInfo::graphicsDeviceVendor() {
    return Cached().graphics.vendor;
}
const std::string& SystemInfo::operatingSystem() {
    return Cached().operatingSystem;
}

void SystemInfo::SetSystemRoot(const std::filesystem::path& root) {
    Root() = root.empty() ? std::filesystem::path("/") : root;
    Slot().reset();
}

} // namespace engine
