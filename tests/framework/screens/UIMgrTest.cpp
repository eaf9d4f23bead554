/*
 * Drives a UIMgr through opening, hiding, closing and stepping screens and checks the order of the
 * calls its handlers receive. The fixture gives the manager a loader that reads no files: a
 * synchronous load returns a bare screen object at once, while an asynchronous one leaves its
 * callback in pending until the test runs it by hand, so a test decides what happens before a
 * template arrives. Handlers append to one shared log, which the tests compare and empty with
 * TakeLog. Events go through the bus on Zor::Main, so that object has to exist before a test
 * triggers one.
 */
#include "framework/screens/UIMgr.h"
#include "framework/events/EventMgr.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/helpers/UIAdapter.h"
#include "game/Main.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"

#include "../../engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Framework;

namespace {

constexpr int kEvent = 42;

// Writes every call it receives; listens to one bus event from its creation on.
class RecordingHandler : public IUIHandler {
public:
    explicit RecordingHandler(std::vector<std::string>& log) : log_(log) {}

    void OnCreate(engine::GameObject* object) override {
        created = object;
        log_.push_back("OnCreate");
        // Runs for every object created, so a registration left over from an earlier object, or
        // made twice for one, would show up as a second OnEvent for a single trigger.
        RegisterAction(kEvent, Bind<&RecordingHandler::OnEvent>(this));
    }
    void OnClose() override { log_.push_back("OnClose"); }
    void OnHide() override { log_.push_back("OnHide"); }
    void OnShow(const Data& data) override {
        std::string entry = "OnShow";
        if (!data.empty()) {
            entry += ' ';
            // any_cast throws on a type mismatch, so tests pass std::string("a") and not a bare
            // literal, which an any would hold as const char*. Only the first value is written,
            // giving "OnShow a".
            entry += std::any_cast<std::string>(data[0]);
        }
        log_.push_back(entry);
    }
    void OnUpdate(float) override { log_.push_back("OnUpdate"); }
    void OnLateUpdate(float) override { log_.push_back("OnLateUpdate"); }
    void OnRefresh() override { log_.push_back("OnRefresh"); }
    void OnEvent() { log_.push_back("OnEvent"); }

    // The object from the latest OnCreate. It is not cleared when that object goes, so a test that
    // outlasts the object holds an engine::Ref to it instead.
    engine::GameObject* created = nullptr;

private:
    std::vector<std::string>& log_;
};

class UIMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        auto* main = engine::GameObject::Create("Main")->AddComponent<Zor::Main>();
        // The scene-load test replaces the active scene and then triggers an event through this
        // object, so it and its bus must survive the replacement.
        engine::DontDestroyOnLoad(main->gameObject());
        main->eventMgr = std::make_unique<EventMgr>();
        UIController::TemplateLoader loader;
        loader.load = [this](const std::string& path) {
            loads.push_back(path);
            return MakeScreen();
        };
        loader.loadAsync = [this](const std::string& path, std::function<void(engine::GameObject*)> done) {
            loads.push_back(path);
            // Entries stay here after they have run, so pending.size() counts the asynchronous
            // loads asked for since the test began.
            pending.push_back(std::move(done));
        };
        ui = std::make_unique<UIMgr>(loader);
        ui->RegisterUI(TopUI, 40, 1, "Assets/ABData/Prefabs/UI/UITop",
                       std::make_unique<RecordingHandler>(log));
        handler = ui->GetUIHandler<RecordingHandler>(TopUI);
    }
    void TearDown() override {
        // The manager goes first, while the screen objects and the event bus it worked with still
        // exist.
        ui.reset();
        engine::Runtime::Reset();
    }

    // Has no UIAdapter, so one found on an opened screen was put there by the manager.
    static engine::GameObject* MakeScreen() {
        engine::GameObject* object = engine::GameObject::Create("UITop(Clone)");
        object->AddComponent<engine::RectTransform>();
        object->AddComponent<engine::Canvas>();
        return object;
    }
    // Calls the manager's two steps by hand and then runs the runtime's frame, which is also what
    // carries out pending destruction.
    void Step() {
        ui->Update(0.016f);
        ui->LateUpdate(0.016f);
        engine::Runtime::Get().Frame(0.016f);
    }
    void Trigger() { Zor::Main::Instance->eventMgr->TriggerAction<>(kEvent); }
    // Empties the log as it returns it, so each expectation sees only the calls made since the
    // previous one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    // Handlers owned by the manager keep a reference to this vector, so it is declared before ui
    // and outlives it.
    std::vector<std::string> log;
    std::vector<std::string> loads;
    std::vector<std::function<void(engine::GameObject*)>> pending;
    std::unique_ptr<UIMgr> ui;
    // Owned by ui, and replaced there when a test registers another handler for TopUI.
    RecordingHandler* handler = nullptr;
    LogCapture capture;
};

TEST_F(UIMgrTest, OpeningTwiceCreatesOnceAndShowsTwice) {
    ui->OpenUISync(TopUI, {std::string("a")});
    ui->OpenUISync(TopUI, {std::string("b")});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnCreate", "OnShow a", "OnShow b"}));
    EXPECT_EQ(loads, (std::vector<std::string>{"Assets/ABData/Prefabs/UI/UITop.prefab"}));
    // Two openings still make one screen, so a step reaches the handler once and not twice.
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnUpdate", "OnLateUpdate"}));

    // The screen object is prepared: its canvas takes the depth and the render mode.
    auto* canvas = handler->created->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 40);
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_NE(handler->created->GetComponent<UIAdapter>(), nullptr);
}

TEST_F(UIMgrTest, HideThenOpenReusesTheObject) {
    ui->OpenUISync(TopUI);
    engine::GameObject* first = handler->created;
    ui->HideUI(TopUI);
    EXPECT_FALSE(first->activeSelf());
    // A hidden screen gets neither the refresh nor the frame steps: the log below has nothing
    // between OnHide and the second OnShow.
    ui->RefreshUI(TopUI);
    Step();
    ui->OpenUISync(TopUI);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnCreate", "OnShow", "OnHide", "OnShow"}));
    EXPECT_EQ(handler->created, first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(loads.size(), 1u);
    ui->RefreshUI(TopUI);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnRefresh"}));
}

TEST_F(UIMgrTest, CloseRunsOncePerOpeningAndTheNextOpenCreatesAgain) {
    // Nothing has been opened yet, but the hide and the first close still reach the handler; the
    // second close does not. That accounts for the leading OnHide and OnClose in the log below.
    ui->HideUI(TopUI);
    ui->CloseUI(TopUI);
    ui->CloseUI(TopUI);
    ui->OpenUISync(TopUI);
    // A Ref turns empty when its object is destroyed, which a raw pointer could not show.
    engine::Ref<engine::GameObject> first = handler->created;
    ui->CloseUI(TopUI);
    ui->CloseUI(TopUI);
    engine::Runtime::Get().Frame(0.016f);
    EXPECT_FALSE(first);
    ui->OpenUISync(TopUI);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnHide", "OnClose", "OnCreate", "OnShow", "OnClose",
                                                   "OnCreate", "OnShow"}));
    EXPECT_EQ(loads.size(), 2u);
    ui->Clear();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnClose"}));
}

TEST_F(UIMgrTest, ASecondAsyncOpenWhileLoadingIsDropped) {
    ui->OpenUIAsync(TopUI, {std::string("first")});
    ui->OpenUIAsync(TopUI, {std::string("second")});
    ASSERT_EQ(pending.size(), 1u);
    Step();
    EXPECT_TRUE(TakeLog().empty());
    pending[0](MakeScreen());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnCreate", "OnShow first"}));
    // The object exists by now, so an asynchronous open shows it at once and asks for no further
    // load.
    ui->OpenUIAsync(TopUI, {std::string("third")});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnShow third"}));
    EXPECT_EQ(pending.size(), 1u);
}

TEST_F(UIMgrTest, ATemplateArrivingAfterACloseIsDropped) {
    ui->OpenUIAsync(TopUI);
    ui->CloseUI(TopUI);
    // The template is made by the test and handed over late; with the screen closed, the manager
    // has to destroy it, or it would stay in the scene without an owner.
    engine::Ref<engine::GameObject> late = MakeScreen();
    pending[0](late.get());
    engine::Runtime::Get().Frame(0.016f);
    EXPECT_FALSE(late);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnClose"}));
    // The next asynchronous open is not held up by the dropped one.
    ui->OpenUIAsync(TopUI);
    EXPECT_EQ(pending.size(), 2u);
}

TEST_F(UIMgrTest, AnOpenAfterACloseTakesTheTemplateAlreadyOnItsWay) {
    ui->OpenUIAsync(TopUI, {std::string("first")});
    ui->CloseUI(TopUI);
    // The close discarded "first" but not the load under way, so this open waits for the same
    // callback with its own data. The next one finds an open already waiting and is dropped.
    ui->OpenUIAsync(TopUI, {std::string("again")});
    ui->OpenUIAsync(TopUI, {std::string("ignored")});
    ASSERT_EQ(pending.size(), 1u);
    pending[0](MakeScreen());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnClose", "OnCreate", "OnShow again"}));
    EXPECT_TRUE(ui->Find(TopUI)->isShown());
    Step();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnUpdate", "OnLateUpdate"}));
}

TEST_F(UIMgrTest, AScreenRemovedByASceneLoadIsRecreatedAndListensOnce) {
    ui->OpenUISync(TopUI);
    Trigger();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnCreate", "OnShow", "OnEvent"}));

    engine::Runtime::Get().ReplaceActiveScene("Next");
    Step();
    // Drops earlier messages, so the one checked below can only come from this trigger.
    capture.lines.clear();
    Trigger();
    // Nothing listens any more: no frame steps, no event, and the bus says so.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_TRUE(capture.Contains("Can not find event 42"));

    ui->OpenUISync(TopUI);
    Trigger();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnCreate", "OnShow", "OnEvent"}));
    EXPECT_EQ(handler->registeredActionCount(), 1u);
}

TEST_F(UIMgrTest, ReopeningWithoutLosingTheObjectDoesNotListenTwice) {
    ui->OpenUISync(TopUI);
    // Calls OnCreate directly to register the same action a second time for the same object.
    handler->OnCreate(handler->created);
    TakeLog();
    Trigger();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnEvent"}));
    ui->CloseUI(TopUI);
    TakeLog();
    capture.lines.clear();
    Trigger();
    EXPECT_TRUE(TakeLog().empty());
}

// Registers many screens from inside a frame step or a close, as a screen's logic may.
class RecruitingHandler : public IUIHandler {
public:
    RecruitingHandler(UIMgr& ui, std::vector<std::string>& log) : ui_(ui), log_(log) {}

    void OnUpdate(float) override { Recruit("OnUpdate"); }
    void OnLateUpdate(float) override { Recruit("OnLateUpdate"); }
    void OnClose() override { Recruit("OnClose"); }

private:
    void Recruit(const char* step) {
        log_.push_back(std::string("recruit ") + step);
        // 64 entries are far more than the few screens registered before, so a container that
        // moves its elements when it grows would very likely do so while the manager is still
        // walking it.
        for (int i = 0; i < 64; ++i) {
            ui_.RegisterUI(nextId_++, 0, 0, "Assets/ABData/Prefabs/UI/UIRecruit");
        }
    }

    UIMgr& ui_;
    std::vector<std::string>& log_;
    // Never reset, so the three recruiting calls take 5000 to 5063, 5064 to 5127 and 5128 to 5191
    // without a repeated id.
    int32_t nextId_ = 5000;
};

TEST_F(UIMgrTest, AScreenRegisteredDuringAStepLeavesTheStepWhole) {
    ui->RegisterUI(4000, 0, 0, "Assets/ABData/Prefabs/UI/UIRecruiter",
                   std::make_unique<RecruitingHandler>(*ui, log));
    ui->RegisterUI(BattleUI, 10, 0, "Assets/ABData/Prefabs/UI/UIBattle",
                   std::make_unique<RecordingHandler>(log));
    ui->OpenUISync(TopUI);
    ui->OpenUISync(4000);
    ui->OpenUISync(BattleUI);
    TakeLog();
    ui->Update(0.016f);
    ui->LateUpdate(0.016f);
    ui->Clear();
    // The recruiter sits between two recording handlers, so the entry after each "recruit" line
    // proves that the walk went on past it. The order is that of registration, here also of
    // opening, and not of depth (40, 0, 10).
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"OnUpdate", "recruit OnUpdate", "OnUpdate", "OnLateUpdate",
                                                   "recruit OnLateUpdate", "OnLateUpdate", "OnClose",
                                                   "recruit OnClose", "OnClose"}));
    // The last id of the third batch, 5191: all three batches were registered, the one made during
    // Clear included.
    EXPECT_NE(ui->Find(5000 + 3 * 64 - 1), nullptr);
}

TEST_F(UIMgrTest, CamerasReachOnlyCameraSpaceScreens) {
    auto* camera = engine::GameObject::Create("EffectCamera")->AddComponent<engine::Camera>();
    ui->RegisterUI(BattleUI, 10, 0, "Assets/ABData/Prefabs/UI/UIBattle",
                   std::make_unique<RecordingHandler>(log));
    // Set before either screen is open, so the manager has to remember the camera until the canvas
    // exists. TopUI was registered with 1 as its third argument and BattleUI with 0, which decides
    // who gets it.
    ui->SetCamera(TopUI, camera);
    ui->SetCamera(BattleUI, camera);
    ui->OpenUISync(TopUI);
    ui->OpenUISync(BattleUI);
    auto* battle = ui->GetUIHandler<RecordingHandler>(BattleUI);
    EXPECT_EQ(handler->created->GetComponent<engine::Canvas>()->worldCamera.get(), camera);
    EXPECT_EQ(battle->created->GetComponent<engine::Canvas>()->worldCamera.get(), nullptr);
    EXPECT_EQ(ui->Find(BattleUI)->renderCamera.get(), nullptr);
}

TEST_F(UIMgrTest, RegistrationRulesAndUnknownIds) {
    ui->RegisterUI(TopUI, 99, 0, "Elsewhere");
    EXPECT_TRUE(capture.Contains("Repeat Regiser UI 1004"));
    // A repeated registration keeps the first path and depth, but its handler does take over. From
    // here on the fixture's handler pointer is only compared, not followed.
    ui->RegisterUI(TopUI, 99, 0, "Elsewhere", std::make_unique<RecordingHandler>(log));
    UIController* top = ui->Find(TopUI);
    EXPECT_EQ(top->_uiPrefabPath, "Assets/ABData/Prefabs/UI/UITop");
    EXPECT_EQ(top->depth, 40);
    EXPECT_NE(ui->GetUIHandler<RecordingHandler>(TopUI), handler);

    capture.lines.clear();
    // An id that was never registered is ignored quietly: no message, no load and a null handler.
    ui->OpenUISync(UIWin);
    ui->HideUI(UIWin);
    ui->CloseUI(UIWin);
    ui->RefreshUI(UIWin);
    EXPECT_EQ(ui->GetUIHandler<RecordingHandler>(UIWin), nullptr);
    EXPECT_TRUE(capture.lines.empty());
    EXPECT_TRUE(loads.empty());
}

} // namespace
