#pragma once

#include "engine/core/SystemInfo.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

// A machine of a test's own: the system files SystemInfo reads, in a temporary folder that stands for
// "/". It starts as a machine with a host name, a machine id and one graphics card; SystemInfo reads
// it afresh after every change, as a new launch would.
class FakeMachine {
public:
    static constexpr std::string_view kHostName = "alpaca-box";
    static constexpr std::string_view kMachineId = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
    static constexpr std::string_view kGraphicsName = "Intel Graphics 0x8086:0x3e9b";
    static constexpr std::string_view kGraphicsVendor = "Intel";

    explicit FakeMachine(const std::string& name)
        : root_(std::filesystem::temp_directory_path() /
                ("vurovir-machine-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(root_);
        Write("/etc/hostname", std::string(kHostName) + "\n");
        Write("/etc/machine-id", std::string(kMachineId) + "\n");
        const std::string card = "/sys/bus/pci/devices/0000:00:02.0/";
        Write(card + "class", "0x030000\n");
        Write(card + "vendor", "0x8086\n");
        Write(card + "device", "0x3e9b\n");
    }
    ~FakeMachine() {
        engine::SystemInfo::SetSystemRoot({});
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    FakeMachine(const FakeMachine&) = delete;
    FakeMachine& operator=(const FakeMachine&) = delete;

    // Writes a system file, given by its path on the machine.
    void Write(std::string_view path, const std::string& contents) {
        std::filesystem::path file = File(path);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
        engine::SystemInfo::SetSystemRoot(root_);
    }
    void Remove(std::string_view path) {
        std::filesystem::remove(File(path));
        engine::SystemInfo::SetSystemRoot(root_);
    }

private:
    std::filesystem::path File(std::string_view path) const {
        return root_ / std::filesystem::path(path).relative_path();
    }

    std::filesystem::path root_;
};
