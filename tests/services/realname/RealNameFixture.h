#pragma once

#include "data/static/StaticDataLoader.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"
#include "screens/LanguageConvert.h"
#include "screens/LanguageHelper.h"
#include "services/realname/AntiAddictionSDK.h"
#include "services/realname/AntiAddictionUIMgr.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/net/FramePump.h"
#include "tests/engine/net/LoopbackHttpServer.h"

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/ProtectedStore.h"
#include "engine/core/Settings.h"
#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Zor {

// A stand-in of the verification service on loopback: it accepts the pairs of the people it knows
// and answers a user's status with the age of the pair last accepted for that user id. A test may
// replace either reply with its own text and status.
class FakeVerificationService {
public:
    struct Reply {
        int status = 200;
        std::string body;
        // Instead of the body, a reply that never ends.
        bool trickle = false;
    };

    FakeVerificationService() {
        server_.server().Post(std::string(AntiAddictionSDK::kAuthPath),
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  Answer(request, response, authBodies, authReply,
                                         [this](const nlohmann::json& body) { return Verify(body); });
                              });
        server_.server().Post(std::string(AntiAddictionSDK::kStatusPath),
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  Answer(request, response, statusBodies, statusReply,
                                         [this](const nlohmann::json& body) { return Status(body); });
                              });
        server_.Start();
    }

    std::string Root() const { return server_.Url(""); }
    void Know(const std::string& name, const std::string& card, int age) {
        std::lock_guard lock(mutex);
        people[{name, card}] = age;
    }
    std::vector<std::string> AuthBodies() {
        std::lock_guard lock(mutex);
        return authBodies;
    }
    std::vector<std::string> StatusBodies() {
        std::lock_guard lock(mutex);
        return statusBodies;
    }

    std::mutex mutex;
    // Set: the reply to every request of that path instead of the service's own.
    std::optional<Reply> authReply;
    std::optional<Reply> statusReply;
    std::string contentType;

private:
    template <class Own>
    void Answer(const httplib::Request& request, httplib::Response& response,
                std::vector<std::string>& bodies, const std::optional<Reply>& replacement, Own own) {
        std::lock_guard lock(mutex);
        bodies.push_back(request.body);
        contentType = request.get_header_value("Content-Type");
        const Reply reply = replacement ? *replacement : Reply{200, own(nlohmann::json::parse(request.body))};
        response.status = reply.status;
        if (reply.trickle) {
            Trickle(response);
        } else {
            response.set_content(reply.body, "application/json");
        }
    }
    std::string Verify(const nlohmann::json& body) {
        auto person = people.find({body.value("idname", ""), body.value("idcard", "")});
        if (person == people.end()) {
            return R"({"code":"100003","msg":"wrong identity data"})";
        }
        verified[body.value("user_id", "")] = person->second;
        return R"({"code":"0","msg":"ok"})";
    }
    std::string Status(const nlohmann::json& body) {
        auto user = verified.find(body.value("user_id", ""));
        nlohmann::json obj = {{"authed", user != verified.end()},
                              {"age", user != verified.end() ? user->second : 0},
                              {"forced", false}};
        return nlohmann::json{{"code", "0"}, {"obj", obj}}.dump();
    }

    std::map<std::pair<std::string, std::string>, int> people;
    std::map<std::string, int> verified;
    std::vector<std::string> authBodies;
    std::vector<std::string> statusBodies;
    LoopbackHttpServer server_;
};

// Launches over one data folder of their own (its log file, preferences and protected store), with
// the shipped language table and built-in screen, against the loopback verification service; frames
// of a fixed 1/60 s.
class RealNameTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kGameId = "vurovir-test";
    // Short, so that a reply that never ends fails soon.
    static constexpr int kDeadlineMs = 1000;
    static constexpr const char* kSecret = "3f9a0c1b7d2e4f6a8b9c0d1e2f3a4b5c";

    void SetUp() override {
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(engine::Application::Init(std::filesystem::canonical("/proc/self/exe"), folder));
        // The screen names these types; a static library links a type, and its registration by name,
        // only into a program that refers to its source file.
        std::vector<engine::GraphicRaycaster::Hit> hits;
        engine::GameObject::Create("Probe")->AddComponent<engine::GraphicRaycaster>()->Raycast({0, 0}, hits);
        for (const std::type_info* type : {&typeid(engine::GraphicRaycaster), &typeid(LanguageConvert)}) {
            ASSERT_FALSE(engine::ComponentRegistry::NameOf(*type).empty()) << type->name();
        }
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(Framework::ResourcesLoader::CreateAssetSource(true));
        // The table stays loaded after the launch's objects go.
        engine::GameObject::Create("Loader")->AddComponent<Framework::ResourceManager>()->Init();
        ASSERT_TRUE(Framework::StaticDataLoader::InitStaticData({"SDLaguage"}, "Assets/ABData/StaticData/"));
        LanguageHelper::SetLaunguage(ELanguageType::Ch);
        engine::Settings::SetInt(engine::Settings::HttpConnectTimeoutMs, 500);
        engine::Settings::SetInt(engine::Settings::HttpReadTimeoutMs, 500);
        engine::Settings::SetInt(engine::Settings::HttpDeadlineMs, kDeadlineMs);
        engine::Settings::SetString(engine::Settings::RealNameServiceRoot, service.Root());
        engine::Settings::SetString(engine::Settings::RealNameGameId, kGameId);
        engine::Settings::SetString(engine::Settings::RealNameGameSecret, kSecret);
        NewLaunch();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::TweenSystem::Get().Clear();
        engine::Screen::Reset();
        engine::Settings::Reset();
        engine::Application::ResetQuit();
        LanguageHelper::SetLaunguage(ELanguageType::Ch);
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
        engine::Log::CloseFile();
        std::filesystem::remove_all(folder);
    }

    // A fresh run over the same data folder: what the device kept is read again from disk.
    void NewLaunch() {
        engine::Runtime::Reset();
        engine::TweenSystem::Get().Clear();
        engine::Screen::SetSize(720, 1280);
        engine::CanvasSystem::Install();
        engine::TweenSystem::Install();
        ASSERT_TRUE(engine::Preferences::Load(folder / "prefs.json"));
        ASSERT_TRUE(engine::ProtectedStore::Open(folder));
        passes = 0;
    }
    // The step as start-up runs it, with a fresh user id; counts the callbacks.
    void StartStep() {
        ++launches;
        AntiAddictionSDK::Instance()->RealNameAuth(userId + std::to_string(launches), [this] { ++passes; });
    }

    static AntiAddictionUIMgr* Screen() { return AntiAddictionUIMgr::intance.get(); }
    static engine::GameObject* Part(std::string_view path) {
        engine::GameObject* screen = AntiAddictionUIMgr::UlxAddictionUI.get();
        engine::Transform* part = screen ? screen->transform()->Find(path) : nullptr;
        return part ? part->gameObject() : nullptr;
    }
    static bool Shown(std::string_view path) {
        engine::GameObject* part = Part(path);
        return part && part->activeInHierarchy();
    }
    static std::string DialogText() {
        engine::GameObject* text = Part("Dialog/BG/Text");
        return text ? text->GetComponent<engine::Text>()->text() : "";
    }
    // Types into a field the way a player does: select it, clear it, type, select something else.
    static void Type(std::string_view field, const std::string& text) {
        engine::GameObject* part = Part(std::string("RealNameCheckPanel/input/") + std::string(field));
        ASSERT_TRUE(part);
        auto* input = part->GetComponent<engine::InputField>();
        engine::PointerEventData data;
        input->OnPointerEvent(engine::PointerEventKind::Select, data);
        input->SetText("");
        input->OnTextInput(text);
        input->OnPointerEvent(engine::PointerEventKind::Deselect, data);
    }
    static void Press(std::string_view button) {
        engine::GameObject* part = Part(button);
        ASSERT_TRUE(part);
        part->GetComponent<engine::Button>()->onClick.Invoke();
    }
    // Enters the pair and confirms it.
    static void Submit(const std::string& name, const std::string& card) {
        Type("InputName", name);
        Type("InputCard", card);
        Press("RealNameCheckPanel/Btn_define");
    }
    static bool PumpUntil(const std::function<bool()>& done) { return PumpFramesUntil(done); }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(kFrame);
        }
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vurovir-realname-" + std::to_string(::getpid()));
    const std::string userId = "6f1e2a9c-real-name-user-";
    LogCapture log;
    FakeVerificationService service;
    int passes = 0;
    int launches = 0;
};

} // namespace Zor
