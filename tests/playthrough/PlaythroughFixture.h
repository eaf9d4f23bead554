#pragma once

#include "tests/game/ShippedRunFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIController.h"
#include "framework/screens/UIMgr.h"
#include "game/GameConfig.h"
#include "game/Main.h"
#include "game/home/HomeMgr.h"
#include "game/spawning/GameResMng.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/sdk/SDKMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message_lite.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Zor {

// A player's session on the shipped content from an empty data folder, driven only through the
// game's input: keys, and taps on screen buttons. It keeps a trace of what the player met (scenes,
// screens, currencies, the fighter's way) so two sessions of one seed can be compared line by line,
// and checks all along that the log has no error line and that no currency goes below zero.
class PlaythroughFixture : public ShippedRunFixture {
protected:
    static constexpr int kFrameBudget = 60 * 40;
    static constexpr float kDragPixels = 120;
    // Past every shore and arena edge: steering there walks the fighter off.
    static constexpr glm::vec3 kBeyondTheEdge{0, 0, -80};

    PlaythroughFixture() : ShippedRunFixture("playthrough") {}

    void SetUp() override {
        ShippedRunFixture::SetUp();
        frame_ = 0;
        scene_.clear();
        purse_.clear();
        held_.clear();
        engine::Random::InitState(seed);
        DesktopPublisherSdk::Install();
        logId_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            // The run's time server is a closed local port, so its clock sync fails by design of the test.
            if (level == engine::LogLevel::Error && !FromClosedTimeServer(text)) {
                errors.emplace_back(text);
            }
        });
        engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        engine::Log::RemoveListener(logId_);
        engine::Log::SetQuiet(false);
        ShippedRunFixture::TearDown();
        DesktopPublisherSdk::Uninstall();
    }

    // The shipped start scene, on a machine with a window: the consent dialog asks the player.
    // The scene's language and debug switches are the fixture's `language` and `gmSwitches`.
    Main* Launch() {
        Main* main = BuildLaunchWithSettings();
        if (main && SDKMgr::instance) {
            SDKMgr::instance->askConsent = true;
        }
        // The platform adds the input system in a real run; without it no key or finger reaches the game.
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        return main;
    }

    // The shipped start scene with the main object's language and the debug component's switches
    // set as a build of the game sets them on the scene.
    Main* BuildLaunchWithSettings() {
        std::optional<std::string> text = engine::Assets::source()->ReadScene("Launch");
        EXPECT_TRUE(text.has_value());
        if (!text) {
            return nullptr;
        }
        nlohmann::json scene = nlohmann::json::parse(*text);
        for (nlohmann::json& object : scene["objects"]) {
            if (!object.contains("components")) {
                continue;
            }
            for (nlohmann::json& component : object["components"]) {
                if (component["type"] == "Main") {
                    component["languageType"] = language;
                } else if (component["type"] == "GM") {
                    component.update(gmSwitches);
                }
            }
        }
        engine::ObjectTree::BuildScene(scene, engine::Runtime::Get().activeScene(), "Launch");
        return Main::Instance.get();
    }

    // One frame of the session, with the watch over screens and currencies.
    void Play() {
        Step();
        ++frame_;
        Watch();
    }
    // Frames until the condition holds; false when the budget ran out first.
    bool PlayUntil(const std::function<bool()>& done, int budget = kFrameBudget) {
        for (int i = 0; i < budget; ++i) {
            if (done()) {
                return true;
            }
            Play();
        }
        return done();
    }
    static bool Started(GameType type) {
        const Main* main = Main::Instance.get();
        return main && main->isStartGame && Main::CurGameType() == type;
    }

    // A tap in the middle of the widget at the given path, as a finger gives it; false when it is not
    // on screen.
    bool TapAt(const std::string& path) { return TapOn(engine::GameObject::Find(path), path); }

    // A tap on a widget found another way than by a path (one of many clones), named in the trace.
    bool TapOn(engine::GameObject* widget, const std::string& name) {
        if (!widget || !widget->activeInHierarchy()) {
            return false;
        }
        Trace("tap " + name);
        Tap(widget);
        frame_ += 3;
        Watch();
        return true;
    }
    // The lower and upper corners of the widget as it shows on the screen, in pixels.
    static std::array<glm::vec2, 2> ScreenRect(engine::GameObject* widget) {
        const auto corners = widget->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Canvas* canvas = widget->GetComponentInParent<engine::Canvas>();
        const engine::Camera* camera = canvas ? canvas->worldCamera.get() : nullptr;
        std::array<glm::vec2, 2> rect;
        for (size_t i = 0; i < rect.size(); ++i) {
            const glm::vec3 corner = corners[i * 2];
            rect[i] = glm::vec2(camera ? camera->WorldToScreenPoint(corner) : corner);
        }
        return rect;
    }
    // Whether the whole widget shows inside the list at the path (a list clips what lies outside it).
    static bool ShowsInside(engine::GameObject* widget, const std::string& list) {
        engine::GameObject* view = engine::GameObject::Find(list);
        if (!widget || !view) {
            return false;
        }
        const std::array<glm::vec2, 2> shown = ScreenRect(view);
        const std::array<glm::vec2, 2> item = ScreenRect(widget);
        return item[0].y >= shown[0].y && item[1].y <= shown[1].y;
    }

    // A finger put on the middle of the widget at the path moves up by the pixels over half a second
    // and lifts; the widget's list follows it, then settles.
    void DragUp(const std::string& path, float pixels) {
        engine::GameObject* widget = engine::GameObject::Find(path);
        if (!widget) {
            return;
        }
        Trace("drag up " + path);
        const std::array<glm::vec2, 2> rect = ScreenRect(widget);
        glm::vec2 finger = (rect[0] + rect[1]) * 0.5f;
        constexpr int kSteps = 30;
        engine::Input::InjectTouch(0, engine::Input::TouchAction::Down, finger);
        Play();
        for (int step = 0; step < kSteps; ++step) {
            finger.y += pixels / kSteps;
            engine::Input::InjectTouch(0, engine::Input::TouchAction::Move, finger);
            Play();
        }
        engine::Input::InjectTouch(0, engine::Input::TouchAction::Up, finger);
        PlayUntil([] { return false; }, 60);
    }

    // The children of the object at the path, in their order; none when it is not there.
    static std::vector<engine::GameObject*> ChildrenOf(const std::string& path) {
        std::vector<engine::GameObject*> children;
        if (const engine::GameObject* parent = engine::GameObject::Find(path)) {
            for (int i = 0; i < parent->transform()->childCount(); ++i) {
                children.push_back(parent->transform()->GetChild(i)->gameObject());
            }
        }
        return children;
    }

    static bool Shown(int32_t id) {
        const Main* main = Main::Instance.get();
        const Framework::UIController* screen = main && main->uiMgr ? main->uiMgr->Find(id) : nullptr;
        return screen && screen->isShown();
    }

    // The text a screen shows at the path, or "" when it shows none there.
    static std::string TextAt(const std::string& path) {
        engine::GameObject* widget = engine::GameObject::Find(path);
        const engine::Text* text =
            widget && widget->activeInHierarchy() ? widget->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "";
    }

    // The top bar's gold and diamonds read what the purse holds.
    static void ExpectTopBarShowsThePurse(const std::string& when) {
        ASSERT_TRUE(Shown(Framework::TopUI)) << when;
        EXPECT_EQ(TextAt("UITop(Clone)/Container/Bottom/Text"), std::to_string(PlayerArchive::gold()))
            << when;
        EXPECT_EQ(TextAt("UITop(Clone)/Container/Diamond/Text"), std::to_string(PlayerArchive::diamond()))
            << when;
    }

    // The paths of the buttons a screen has on show, to say what the player could have tapped.
    static std::string ButtonsOn(int32_t id) {
        const Main* main = Main::Instance.get();
        const Framework::UIController* screen = main && main->uiMgr ? main->uiMgr->Find(id) : nullptr;
        engine::GameObject* view = screen ? screen->view() : nullptr;
        if (!view) {
            return "(screen " + std::to_string(id) + " not on show)";
        }
        std::vector<engine::Button*> buttons;
        view->GetComponentsInChildren(buttons);
        std::string paths;
        for (const engine::Button* button : buttons) {
            std::string path;
            for (const engine::Transform* at = button->transform(); at && at != view->transform()->parent();
                 at = at->parent()) {
                path = at->gameObject()->name + (path.empty() ? "" : "/" + path);
            }
            paths += path + "\n";
        }
        return paths;
    }

    // The user's fighter; null before the spawning manager made it.
    static Role* Self() {
        const Main* main = Main::Instance.get();
        return main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
    }
    // The living enemy nearest to the user's fighter, or null.
    static Role* NearestEnemy() {
        const Main* main = Main::Instance.get();
        const Role* self = Self();
        const GameResMng* spawning = main ? main->gameResMng.get() : nullptr;
        if (!self || !self->rCurPosRoot || !spawning) {
            return nullptr;
        }
        Role* nearest = nullptr;
        float best = INFINITY;
        for (const engine::Ref<Role>& alive : spawning->aliveRoles) {
            Role* role = alive.get();
            if (!role || role == self || role->IsDead || role->IsOutside || !role->rCurPosRoot) {
                continue;
            }
            const float distance =
                glm::distance(role->rCurPosRoot->position(), self->rCurPosRoot->position());
            if (distance < best) {
                best = distance;
                nearest = role;
            }
        }
        return nearest;
    }

    // Holds the arrow keys that point the fighter at the target as the fight's camera sees it (the
    // keys steer relative to the camera), or lets them all go.
    void SteerTowards(const Role* target) {
        if (target && target->rCurPosRoot) {
            SteerTowards(target->rCurPosRoot->position());
        } else {
            ReleaseKeys();
        }
    }
    void SteerTowards(const glm::vec3& point) {
        const glm::vec2 way = ScreenWay(point);
        const float dead = 0.3f * std::max(std::abs(way.x), std::abs(way.y));
        HoldKeys(way.x > dead, way.x<-dead, way.y> dead, way.y < -dead);
    }
    // The way from the user's fighter to the point on the ground as the camera shows it: x to the
    // screen's right, y up the screen (the steering is relative to the camera); zero when unknown.
    static glm::vec2 ScreenWay(const glm::vec3& point) {
        const Role* self = Self();
        const engine::Camera* camera = engine::Camera::main();
        if (!self || !self->rCurPosRoot || !camera) {
            return glm::vec2(0);
        }
        glm::vec3 way = point - self->rCurPosRoot->position();
        glm::vec3 across = camera->transform()->right();
        glm::vec3 ahead = camera->transform()->forward();
        way.y = across.y = ahead.y = 0;
        return glm::vec2(glm::dot(way, across) / std::max(glm::length(across), 1e-4f),
                         glm::dot(way, ahead) / std::max(glm::length(ahead), 1e-4f));
    }
    void ReleaseKeys() { HoldKeys(false, false, false, false); }
    static glm::vec2 ScreenMiddle() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}; }
    // A finger put down on the middle of the screen, where the world shows, and lifted a frame later.
    void TapTheWorld() {
        Trace("tap the world");
        engine::Input::InjectTouch(0, engine::Input::TouchAction::Down, ScreenMiddle());
        Play();
        engine::Input::InjectTouch(0, engine::Input::TouchAction::Up, ScreenMiddle());
    }
    // Walks the user's fighter until it stands within reach of the point on the ground, then lets go:
    // with the keys, or with a finger dragged from the middle of the screen (which a zone's entry asks
    // for); false when the budget ran out first.
    bool WalkTo(const glm::vec3& point, float reach, bool drag = false, int budget = kFrameBudget) {
        return WalkUntil([point] { return point; }, [point, reach] { return Within(point, reach); }, drag, budget);
    }
    // The user's fighter stands within reach of the point on the ground.
    static bool Within(const glm::vec3& point, float reach) {
        glm::vec3 way = point - Self()->rCurPosRoot->position();
        way.y = 0;
        return glm::length(way) <= reach;
    }
    // Walks the user's fighter towards the point goal gives each frame until done says so, then lets
    // go (lifting the finger when it dragged); false when the budget ran out first.
    template <class Goal, class Done>
    bool WalkUntil(const Goal& goal, const Done& done, bool drag, int budget = kFrameBudget) {
        const glm::vec3 start = goal();
        Trace(std::string(drag ? "drag" : "walk") + " to " + std::to_string(start.x) + " " +
              std::to_string(start.z));
        const glm::vec2 middle = ScreenMiddle();
        if (drag) {
            // The finger lands first; it moves from the next frame on.
            engine::Input::InjectTouch(0, engine::Input::TouchAction::Down, middle);
            Play();
        }
        const bool there = PlayUntil(
            [this, &goal, &done, drag, middle] {
                const Role* self = Self();
                if (!self || !self->rCurPosRoot) {
                    return false;
                }
                if (done()) {
                    return true;
                }
                const glm::vec3 point = goal();
                if (drag) {
                    const glm::vec2 onScreen = ScreenWay(point);
                    const float length = std::max(glm::length(onScreen), 1e-4f);
                    engine::Input::InjectTouch(0, engine::Input::TouchAction::Move,
                                               middle + onScreen / length * kDragPixels);
                } else {
                    SteerTowards(point);
                }
                return false;
            },
            budget);
        ReleaseKeys();
        if (drag) {
            engine::Input::InjectTouch(0, engine::Input::TouchAction::Up, middle);
        }
        Trace("walked to " + Where());
        return there;
    }

    // From a game's end to the home screens: home starts, the fighter lands, the player takes the
    // game's result and the landing goes on. what names the game in a failure.
    void LandAndTakeTheResult(const std::string& what) {
        ASSERT_TRUE(PlayUntil([] { return Started(GameType::Home); })) << "home did not start after " << what;
        ASSERT_TRUE(PlayUntil([] { return Self() && !Self()->isLeafing; }))
            << "the fighter never landed at home after " << what;
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::UIWin); }))
            << "the landing after " << what << " shows no result";
        ASSERT_TRUE(PlayUntil([this] { return TapAt("UIWin(Clone)/Confirm"); })) << "the result has no confirm";
        ASSERT_TRUE(PlayUntil([] { return HomeMgr::instance && HomeMgr::instance->landingDone; }))
            << "the landing never reached the home screens after " << what;
    }

    // Off the island's edge the next game begins; it waits until that game has started.
    void LeaveHome(const std::string& what) {
        ASSERT_TRUE(PlayUntil([this] {
            SteerTowards(kBeyondTheEdge);
            return !Started(GameType::Home);
        })) << "walking off home " << what << " leads nowhere, at " << Where();
        ReleaseKeys();
        Trace("left home at " + Where());
        ASSERT_TRUE(PlayUntil([] { return Main::Instance && Main::Instance->isStartGame && !Started(GameType::Home); }))
            << "no game after home " << what;
    }

    static std::string Joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        return text;
    }

    // A line of the session's trace.
    void Trace(const std::string& line) { trace.push_back(std::to_string(frame_) + " " + line); }
    // Where the user's fighter stands, to a millimetre.
    static std::string Where() {
        const Role* self = Self();
        if (!self || !self->rCurPosRoot) {
            return "nowhere";
        }
        const glm::vec3 at = self->rCurPosRoot->position();
        char text[64];
        std::snprintf(text, sizeof text, "%.3f %.3f %.3f", at.x, at.y, at.z);
        return text;
    }

    // Every saved document read back from the data folder, as the next launch reads them, against the
    // running game's; the weapons' unlock countdown is saved only now and then, so its document is
    // left out.
    static void ExpectDocumentsOnDiskMatch(const std::string& when) {
        const DocMgr* running = Main::Instance ? Main::Instance->docMgr : nullptr;
        ASSERT_NE(running, nullptr) << when;
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* disk = object->AddComponent<DocMgr>();
        ASSERT_TRUE(disk->LoadAllDocument("")) << when;
        EXPECT_EQ(Canonical(*disk->userInfoDoc()), Canonical(*running->userInfoDoc())) << when;
        EXPECT_EQ(Canonical(*disk->homeDoc()), Canonical(*running->homeDoc())) << when;
        EXPECT_EQ(Canonical(*disk->commonItemDoc()), Canonical(*running->commonItemDoc())) << when;
        EXPECT_EQ(Canonical(*disk->dressDoc()), Canonical(*running->dressDoc())) << when;
        EXPECT_EQ(Canonical(*disk->battleCardDoc()), Canonical(*running->battleCardDoc())) << when;
        engine::Runtime::Get().DestroyNow(object);
    }

    // The document's bytes with its maps in key order, so equal documents give equal bytes.
    static std::string Canonical(const google::protobuf::MessageLite& document) {
        std::string bytes;
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        document.SerializeToCodedStream(&coded);
        coded.Trim();
        return bytes;
    }

    // Each registered screen seen open at least once in the session.
    std::set<int32_t> screensSeen;
    std::vector<std::string> trace;
    std::vector<std::string> errors;
    // The session's seed: its second fight is won (the bubble after a win shows), its coin round pays
    // and its wolf is met and ridden; another seed may lose a fight the session counts on.
    uint32_t seed = 20;
    // The start scene's language: 0 Chinese, 1 English.
    int language = 0;
    // Debug switches set on the start scene, by field name.
    nlohmann::json gmSwitches = nlohmann::json::object();

private:
    void HoldKeys(bool right, bool left, bool up, bool down) {
        Hold(engine::KeyCode::RightArrow, right);
        Hold(engine::KeyCode::LeftArrow, left);
        Hold(engine::KeyCode::UpArrow, up);
        Hold(engine::KeyCode::DownArrow, down);
    }
    static bool FromClosedTimeServer(std::string_view text) {
        return text.find("NTPSynchronizer Exception!") != std::string_view::npos ||
               text.find("Failed<===") != std::string_view::npos;
    }
    void Hold(engine::KeyCode key, bool down) {
        const bool held = held_.count(static_cast<int>(key)) > 0;
        if (held == down) {
            return;
        }
        engine::Input::InjectKey(key, down);
        if (down) {
            held_.insert(static_cast<int>(key));
        } else {
            held_.erase(static_cast<int>(key));
        }
    }

    // The screens on show, the scene, and the currencies, each change a line of the trace.
    void Watch() {
        const Main* main = Main::Instance.get();
        const Framework::UIMgr* screens = main ? main->uiMgr.get() : nullptr;
        for (int32_t id = Framework::NoticeUI; screens && id <= Framework::UIWin; ++id) {
            if (Shown(id) && screensSeen.insert(id).second) {
                Trace("screen " + std::to_string(id));
            }
        }
        const std::string scene = engine::SceneManager::GetActiveSceneName();
        if (scene != scene_) {
            scene_ = scene;
            Trace("scene " + scene);
        }
        if (!main || !main->docMgr || !main->docMgr->commonItemDoc()) {
            return;
        }
        const std::vector<int> purse{PlayerArchive::gold(), PlayerArchive::diamond(), PlayerArchive::cups()};
        if (purse != purse_) {
            purse_ = purse;
            Trace("purse " + std::to_string(purse[0]) + " " + std::to_string(purse[1]) + " " +
                  std::to_string(purse[2]));
            for (int value : purse) {
                EXPECT_GE(value, 0) << "a currency went below zero at frame " << frame_;
            }
        }
    }

    int logId_ = 0;
    int frame_ = 0;
    std::string scene_;
    std::vector<int> purse_;
    std::set<int> held_;
};

} // namespace Zor
