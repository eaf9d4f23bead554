#pragma once

#include "services/analysis/AnalysisSdkManager.h"
#include "services/analysis/AnalysisSdkUserData.h"
#include "services/analysis/DeviceHelper.h"
#include "services/analysis/UserData.h"
#include "services/analysis/WebRequestManager.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/net/FramePump.h"
#include "tests/engine/net/LoopbackHttpServer.h"

#include "framework/resources/ResourcesLoader.h"
#include "framework/time/DateTime.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Md5.h"
#include "engine/core/Settings.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaMethodTable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"
#include "engine/ui/widgets/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Zor {

// The shipped analytics demonstration scene in runs of its own over one data folder, a loopback
// stand-in of the maker's analytics service that accepts a record only when its signature is the MD5
// of the record's text and the game's key, a scripted device helper, and a device clock the test
// moves. A "run" is the scene built afresh with the client's state of a new process.
class AnalysisFixture : public ::testing::Test {
protected:
    static constexpr const char* kSecret = "5f0c9a2e7b1d4c6f8a3e2b9d0c7f1a64";
    static constexpr const char* kDeviceId = "dev-8c41f09a77e2";
    static constexpr const char* kBrand = "Acme";
    // 2026-03-14 12:00:00 UTC: far enough from midnight that the local day is the same in any zone
    // for the seconds a test runs.
    static constexpr int64_t kStartTicks = 639'090'864'000'000'000;

    // One post the service received.
    struct Post {
        std::string contentType;
        // The body's keys in order.
        std::vector<std::string> keys;
        std::string sign;
        std::string dataText;
        nlohmann::ordered_json data;
        bool accepted = false;
    };

    AnalysisFixture()
        : folder(std::filesystem::temp_directory_path() /
                 ("vurovir-analysis-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {}

    void SetUp() override {
        std::filesystem::remove_all(folder);
        ticks = kStartTicks;
        Framework::DateTime::SetDeviceClock([this] { return ticks.load(); });
        NewRun();
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        engine::Settings::SetInt(engine::Settings::HttpConnectTimeoutMs, 500);
        engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, 500);
        auto helper = std::make_shared<engine::JavaMethodTable>("ScriptedDeviceHelper");
        helper->Define("getDeviceId", [](const engine::JavaArgs&) {
            return engine::JavaValue{kDeviceId, nullptr};
        });
        helper->Define("getBrand", [](const engine::JavaArgs&) {
            return engine::JavaValue{kBrand, nullptr};
        });
        engine::JavaBridge::RegisterClass(DeviceHelper::kJavaClass, helper);
        server.server().Post("/analytics/client/v1/event/log/put",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 Receive(request, response);
                             });
        server.Start();
        engine::Settings::SetString(engine::Settings::AnalysisServiceRoot, server.Url("/analytics/"));
        engine::Settings::SetString(engine::Settings::AnalysisAppSecret, kSecret);
    }
    void TearDown() override {
        NewRun();
        server.Stop();
        engine::JavaBridge::UnregisterClass(DeviceHelper::kJavaClass);
        Framework::DateTime::SetDeviceClock({});
        engine::Settings::Reset();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        engine::Log::CloseFile();
        std::filesystem::remove_all(folder);
    }

    // Forgets everything a process holds; the data folder stays.
    static void NewRun() {
        engine::Runtime::Reset();
        AnalysisSdkManager::Reset();
        DeviceHelper::Reset();
    }
    // Builds the shipped demonstration scene and runs its first frame.
    void OpenScene() {
        std::optional<std::string> text = engine::Assets::source()->ReadScene("AnalysisSample");
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(engine::ObjectTree::BuildScene(nlohmann::json::parse(*text),
                                                   engine::Runtime::Get().activeScene(), "AnalysisSample"));
        Frames(1);
    }
    // A second process over the same data folder.
    void NextRun() {
        NewRun();
        OpenScene();
    }
    static void Press(const char* button) {
        engine::GameObject* object = engine::GameObject::Find(std::string("AnalysisSmaple/") + button);
        ASSERT_NE(object, nullptr) << button;
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60);
        }
    }
    // Frames until the service has received that many posts and the client has heard every answer.
    // They advance no time: the client's clocks move only with the frames a test runs itself.
    bool PumpUntilPosts(size_t count) {
        return PumpFramesUntil([&] { return Received() >= count && Answered() >= count; }, [] { return false; });
    }

    size_t Received() {
        std::lock_guard lock(mutex);
        return posts.size();
    }
    size_t Answered() const {
        size_t answered = 0;
        for (const std::string& line : log.lines) {
            answered += line.find("[WebRequest] send succeed") != std::string::npos ||
                        line.find("[WebRequest] send error") != std::string::npos;
        }
        return answered;
    }
    std::vector<Post> Posts() {
        std::lock_guard lock(mutex);
        return posts;
    }
    // The accepted records of one event id, in the order they arrived.
    std::vector<nlohmann::ordered_json> Accepted(const std::string& eventId) {
        std::vector<nlohmann::ordered_json> records;
        for (const Post& post : Posts()) {
            if (post.accepted && post.data.value("id", "") == eventId) {
                records.push_back(post.data);
            }
        }
        return records;
    }
    nlohmann::ordered_json CountersFile() const {
        std::optional<std::string> text = engine::ReadWholeFile(folder / AnalysisSdkUserData::FILE_NAME);
        return text ? nlohmann::ordered_json::parse(*text, nullptr, false) : nlohmann::ordered_json();
    }
    // The keys of a JSON object in their order.
    static std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.items()) {
            keys.push_back(key);
        }
        return keys;
    }
    void AdvanceClock(double seconds) {
        ticks += static_cast<int64_t>(seconds * Framework::DateTime::TicksPerSecond);
    }

    std::filesystem::path folder;
    LogCapture log;
    LoopbackHttpServer server;
    std::atomic<int64_t> ticks{kStartTicks};
    // The key the service checks signatures with, and the status it answers a valid record with.
    std::string serverSecret = kSecret;
    std::atomic<int> replyStatus{200};
    // Instead of its answer, a reply that never ends.
    std::atomic<bool> trickle{false};
    // How long the service takes before it answers, as on a loaded machine.
    std::atomic<int> replyDelayMs{0};
    std::mutex mutex;
    std::vector<Post> posts;

private:
    void Receive(const httplib::Request& request, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(replyDelayMs.load()));
        Post post;
        post.contentType = request.get_header_value("Content-Type");
        const nlohmann::ordered_json body = nlohmann::ordered_json::parse(request.body, nullptr, false);
        if (body.is_object()) {
            post.keys = Keys(body);
            post.sign = body.value("sign", "");
            post.dataText = body.value("data", "");
            post.data = nlohmann::ordered_json::parse(post.dataText, nullptr, false);
        }
        std::lock_guard lock(mutex);
        const bool signedRight =
            !post.dataText.empty() && post.sign == engine::Md5::OfString(post.dataText + serverSecret);
        post.accepted = signedRight && replyStatus == 200;
        response.status = signedRight ? replyStatus.load() : 403;
        if (trickle) {
            Trickle(response);
        } else {
            response.set_content(post.accepted ? R"({"code":0})" : R"({"code":1})", "application/json");
        }
        posts.push_back(std::move(post));
    }
};

} // namespace Zor
