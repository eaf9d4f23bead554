/*
 * Drives the runtime frame by frame and checks which component hooks run, in what order, and when
 * a destroy, a change of activity or a new parent takes effect. Recorder components append
 * "label.hook" to one shared journal, which the tests compare with the expected sequence or search
 * for entries. The fixtures reset the global runtime before and after each test, so no objects
 * carry over. A second, parameterised fixture counts fixed steps under several time scales.
 */
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string> journal;

// Writes every hook it receives into the journal, and runs an optional action from one of them.
class Recorder : public Behaviour {
public:
    // Awake runs inside AddComponent, so the label must be known before the component exists.
    static inline std::string nextLabel = "r";
    // Copied once at construction, so a later change of nextLabel doesn't rename a recorder that
    // already exists.
    std::string label = nextLabel;
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onAwake;

    void Awake() override {
        Note("Awake");
        if (onAwake) {
            onAwake(*this);
        }
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) {
            onStart(*this);
        }
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
};

class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        // Cleared after the reset, so that anything a reset might still write is gone too.
        journal.clear();
    }
    void TearDown() override { Runtime::Reset(); }

    // Sets the static label just around AddComponent, because Awake already writes it there. It
    // goes back to "r" afterwards, which the tests that add a Recorder by hand without a label
    // rely on.
    static Recorder* MakeRecorder(const std::string& label, Transform* parent = nullptr) {
        GameObject* object = GameObject::Create(label, parent);
        Recorder::nextLabel = label;
        auto* recorder = object->AddComponent<Recorder>();
        Recorder::nextLabel = "r";
        return recorder;
    }

    // A frame long enough for exactly one fixed step at the default 0.02 s.
    static void Step() { Runtime::Get().Frame(0.02f); }
};

TEST_F(LifeCycleTest, HooksRunInOrderAcrossAFrameAndADestroy) {
    Recorder* a = MakeRecorder("a");
    Step();
    // Asked between frames, so the object still gets one whole frame of steps before OnDisable and
    // OnDestroy. Start isn't repeated in that second frame.
    Destroy(a->gameObject());
    Step();
    std::vector<std::string> expected = {"a.Awake",      "a.OnEnable",   "a.Start",       "a.FixedUpdate",
                                         "a.Update",     "a.LateUpdate", "a.FixedUpdate", "a.Update",
                                         "a.LateUpdate", "a.OnDisable",  "a.OnDestroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifeCycleTest, ObjectMadeDuringUpdateWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Recorder* spawner = MakeRecorder("spawner");
    bool spawned = false;
    spawner->onUpdate = [&](Recorder&) {
        // The hook runs in both frames, and the guard keeps it to one child, so the count of
        // child.Update below stays meaningful.
        if (!spawned) {
            spawned = true;
            MakeRecorder("child");
            journal.push_back("after-spawn");
        }
    };
    Step();
    Step();
    auto position = [&](const std::string& entry) {
        // An entry that is missing gives the journal's length, so a hook that never ran fails the
        // comparison when it is expected to come first.
        return std::find(journal.begin(), journal.end(), entry) - journal.begin();
    };
    EXPECT_LT(position("child.Awake"), position("after-spawn"));
    EXPECT_LT(position("child.OnEnable"), position("after-spawn"));
    EXPECT_LT(position("child.Start"), position("child.Update"));
    // Made during this frame's Update pass: its first Update is the next frame's.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Update"), 1);
}

TEST_F(LifeCycleTest, DestroyInsideAPassOverEveryObjectIsSafeAndTakesEffectAtFrameEnd) {
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 5; ++i) {
        recorders.push_back(MakeRecorder("r" + std::to_string(i)));
    }
    Step();
    // Drops the hooks of waking and of the first frame, so the counts below cover only the frame
    // that destroys.
    journal.clear();
    // Every recorder destroys every other one, and itself, during the same Update pass.
    for (Recorder* recorder : recorders) {
        // Five recorders each ask for five destroys, 25 requests in all. The stored pointers stay
        // usable throughout the pass because no object goes before the frame ends.
        recorder->onUpdate = [&](Recorder&) {
            for (Recorder* other : recorders) {
                Destroy(other->gameObject());
            }
        };
    }
    Step();
    // All five still update, so being marked for destruction doesn't take an object out of the
    // running pass. The repeated requests must still give one OnDestroy for each object.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& e) { return e.ends_with(".Update"); }),
              5);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& e) { return e.ends_with(".OnDestroy"); }),
              5);
    EXPECT_EQ(Runtime::Get().activeScene().objectCount(), 0u);
}

TEST_F(LifeCycleTest, RefReadsNullOnlyOnceTheTargetIsReallyDestroyed) {
    Recorder* recorder = MakeRecorder("target");
    Ref<GameObject> objectRef(recorder->gameObject());
    Ref<Recorder> componentRef(recorder);
    // A reference converted to the base type must follow the same target and turn null together
    // with the others.
    Ref<Behaviour> baseRef = componentRef;
    Destroy(recorder->gameObject());
    EXPECT_TRUE(objectRef) << "destroy is deferred to the end of the frame";
    Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(componentRef.get(), nullptr);
}

TEST_F(LifeCycleTest, DeactivatingAParentDisablesTheSubtreeAndStopsItsSteps) {
    Recorder* parent = MakeRecorder("p");
    Recorder* child = MakeRecorder("c", parent->transform());
    Step();
    journal.clear();
    parent->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    // The journal holds nothing but the two OnDisable entries, which proves that the Step above
    // ran no FixedUpdate, Update or LateUpdate in the subtree. The child keeps its own active flag
    // and is off only through its parent.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
    journal.clear();
    parent->gameObject()->SetActive(true);
    // Read without a Step, so OnEnable has to run inside SetActive, parent before child. Awake and
    // Start don't come again.
    EXPECT_EQ(journal, (std::vector<std::string>{"p.OnEnable", "c.OnEnable"}));
}

TEST_F(LifeCycleTest, ComponentOnAnInactiveObjectWakesWhenTheObjectIsFirstActivated) {
    GameObject* object = GameObject::Create("sleeper");
    // Must come before AddComponent, or Awake would run at once. MakeRecorder always adds to the
    // object as it creates it, so the label is set by hand here.
    object->SetActive(false);
    Recorder::nextLabel = "s";
    object->AddComponent<Recorder>();
    Recorder::nextLabel = "r";
    Step();
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    Step();
    EXPECT_EQ(journal.front(), "s.Awake");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "s.Start"), journal.end());
}

TEST_F(LifeCycleTest, DisabledBehaviourWakesButDoesNotStartUntilEnabled) {
    GameObject* object = GameObject::Create("o");
    // Keeps the object inactive until the recorder is disabled; on an active object AddComponent
    // would already have run OnEnable.
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    object->SetActive(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.Awake"}));
    recorder->SetEnabled(true);
    Step();
    // The journal wasn't cleared, so entry 0 is still the Awake from the first half.
    EXPECT_EQ(journal[1], "r.OnEnable");
    EXPECT_EQ(journal[2], "r.Start");
}

TEST_F(LifeCycleTest, DestroyingOneComponentLeavesTheObject) {
    Recorder* recorder = MakeRecorder("o");
    GameObject* object = recorder->gameObject();
    Destroy(recorder);
    Step();
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    // The test added only the Recorder, so the one component left is the one the object began
    // with.
    EXPECT_EQ(object->components().size(), 1u);
    EXPECT_EQ(journal.back(), "o.OnDestroy");
}

TEST_F(LifeCycleTest, DelayedDestroyWaitsForGameTime) {
    Recorder* recorder = MakeRecorder("o");
    Ref<GameObject> object(recorder->gameObject());
    Destroy(recorder->gameObject(), 0.1f);
    // Four frames of 0.02 s give 0.08 s, short of the 0.1 s delay. The fifth lands right on 0.1 s,
    // where float rounding could decide, so a sixth runs before the object must be gone.
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    EXPECT_TRUE(object);
    Step();
    Step();
    EXPECT_FALSE(object);
}

TEST_F(LifeCycleTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetPosition({1, 2, 3});
    // Keeping the world pose means solving for a new local one: world x 1 under a parent at 10
    // with scale 2 gives (1 - 10) / 2 = -4.5.
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_NEAR(child->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(child->transform()->localPosition().x, -4.5, 1e-5);
    // Without keeping the pose, the local values stay as they are and become the world values once
    // there is no parent.
    child->transform()->SetParent(nullptr, false);
    EXPECT_NEAR(child->transform()->position().x, -4.5, 1e-5);
}

// Counts the fixed steps that reach a component, to compare with the count that Time keeps.
class StepCounter : public Behaviour {
public:
    int64_t fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

// The expected steps are frames / 60 * timeScale / 0.02: 600 frames at scale 1 are 10 s and so 500
// steps, at scale 0.5 they are 5 s and 250 steps.
struct FixedStepCase {
    float timeScale;
    int frames;
    int64_t expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
    const FixedStepCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    auto* recorder = GameObject::Create("counter")->AddComponent<StepCounter>();
    for (int i = 0; i < c.frames; ++i) {
        Runtime::Get().Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(Time::fixedStepCount(), c.expectedSteps);
    EXPECT_EQ(recorder->fixedSteps, c.expectedSteps);
    // Game time follows the scale and stands still at 0, while the unscaled time below reaches 10
    // s in each of the cases.
    EXPECT_NEAR(Time::time(), c.frames / 60.0 * c.timeScale, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), c.frames / 60.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FixedStepTest,
                         ::testing::Values(FixedStepCase{1.0f, 600, 500}, FixedStepCase{0.5f, 600, 250},
                                           FixedStepCase{2.0f, 600, 1000}, FixedStepCase{0.0f, 600, 0}),
                         [](const auto& info) {
                             // A test name can't hold a dot, so the scale is multiplied by ten:
                             // 0.5 becomes Scale5. A bare cast to int would turn it into 0 and
                             // clash with the case for scale 0.
                             return "Scale" + std::to_string(int(info.param.timeScale * 10));
                         });

} // namespace
