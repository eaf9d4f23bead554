#pragma once

#include "tests/engine/FakeMachine.h"
#include "tests/engine/core/LogCapture.h"

#include "data/docs/DocMgr.h"
#include "data/docs/LoadSaveSystem.h"
#include "data/docs/userInfo.pb.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/util/Util.h"
#include "game/Main.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Preferences.h"
#include "engine/core/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

// A launch of the game on a machine and in a temporary data folder of its own: a main object with a
// document manager, and the save files' format spelled out so tests can read and forge files.
class DocsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = std::filesystem::temp_directory_path() /
                  ("vurovir-docs-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(folder_);
        ASSERT_TRUE(engine::Application::Init("", folder_));
        // The loader keeps the bundle index it last read, which may be an earlier test's content.
        Framework::ResourcesLoader::Reset();
        engine::Preferences::Load(folder_ / "prefs.json");
        Launch();
    }

    void TearDown() override {
        engine::Runtime::Reset();
        engine::Log::CloseFile();
        std::filesystem::remove_all(folder_);
    }

    // A new launch: the previous main object is gone, the save system starts over, nothing is loaded.
    Zor::DocMgr& Launch() {
        engine::Runtime::Reset();
        Framework::LoadSaveSystem::Setup();
        engine::GameObject* object = engine::GameObject::Create("Main");
        Zor::Main* main = object->AddComponent<Zor::Main>();
        main->docMgr = object->AddComponent<Zor::DocMgr>();
        return *main->docMgr;
    }

    static Zor::DocMgr& docs() { return *Zor::Main::Instance->docMgr; }

    static std::filesystem::path File(const std::string& name) {
        return Framework::LoadSaveSystem::savePath() / (name + ".bytes");
    }
    static std::filesystem::path Backup(const std::string& name) { return File(name).string() + ".bak"; }

    static std::string ReadBytes(const std::filesystem::path& path) {
        return engine::ReadWholeFile(path).value_or("");
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }

    // The key of the save files: the device's name, which is the machine id as the system writes it.
    static std::vector<uint8_t> DeviceKey() {
        std::string id(FakeMachine::kMachineId);
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
        return {id.begin(), id.end()};
    }
    // The key earlier versions stored the files with on the machine as it is now: a device name, the
    // first graphics device's name and its vendor.
    static std::vector<uint8_t> Key(std::string_view deviceName) {
        std::string text = std::string(deviceName) + "-" + engine::SystemInfo::graphicsDeviceName() + "-" +
                           engine::SystemInfo::graphicsDeviceVendor();
        return {text.begin(), text.end()};
    }
    static std::string Scramble(std::string bytes, const std::vector<uint8_t>& key = DeviceKey()) {
        Framework::Util::E1(Span(bytes), key);
        return bytes;
    }
    static std::string Unscramble(std::string bytes) {
        Framework::Util::D1(Span(bytes), DeviceKey());
        return bytes;
    }
    // The document stored in a file, read the way the format says, without the save system.
    template <class Doc> static Doc Stored(const std::filesystem::path& path) {
        Doc doc;
        EXPECT_TRUE(doc.ParseFromString(Unscramble(ReadBytes(path)))) << path;
        return doc;
    }

    // The gold the stored common items hold, -1 for none.
    static int GoldOnDisk() {
        const Zor::CommonItemDoc stored = Stored<Zor::CommonItemDoc>(File("COMMON_ITEM"));
        const auto found = stored.itemdic().find("Coin");
        return found == stored.itemdic().end() ? -1 : found->second;
    }

    FakeMachine machine_{"docs"};
    LogCapture log_;
    std::filesystem::path folder_;

private:
    static std::span<uint8_t> Span(std::string& bytes) {
        return {reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()};
    }
};
