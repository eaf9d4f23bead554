/*
 * Checks which contact callbacks objects receive, in what order and with what data. Recorder
 * components append a line for each callback to one shared journal, and tests step the world and
 * then count lines or compare their positions. The journal outlives a test, so the fixture clears
 * it during setup. A recorder can also run a function of the test inside the callback, which is
 * how data is taken out or objects are destroyed mid-event.
 */
#include "PhysicsFixture.h"

#include "engine/physics/Collision.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by the recorders, so the order between objects is kept too. Entries hold copied names and
// stay readable after an object is destroyed.
std::vector<std::string> journal;

// Writes every contact hook into the journal as "<own object>.<hook>:<other object>".
class ContactRecorder : public Behaviour {
public:
    // Optional. Runs after the entry and the fields below are written, so it can read them and may
    // destroy or switch off its own object.
    std::function<void(ContactRecorder&, const std::string& hook)> onEvent;
    glm::vec3 lastNormal{0.0f};
    glm::vec3 lastRelativeVelocity{0.0f};
    int lastContactCount = 0;

    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c); }
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other->gameObject()->name); }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other->gameObject()->name); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other->gameObject()->name); }

private:
    // The count is updated on every collision event, but normal and velocity only when there is a
    // contact. After an Exit they still hold the values of the last touch.
    void Note(const std::string& hook, const Collision& c) {
        lastContactCount = c.contactCount();
        if (c.contactCount() > 0) {
            lastNormal = c.GetContact(0).normal;
            lastRelativeVelocity = c.relativeVelocity;
        }
        Note(hook, c.collider->gameObject()->name);
    }
    void Note(const std::string& hook, const std::string& other) {
        // Written before the test's function runs, so an event is on record even if that function
        // destroys the object.
        journal.push_back(gameObject()->name + "." + hook + ":" + other);
        if (onEvent) {
            onEvent(*this, hook);
        }
    }
};

class ContactTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        journal.clear();
    }
    static int Count(const std::string& entry) {
        int n = 0;
        for (const auto& line : journal) {
            n += line == entry;
        }
        return n;
    }
    // Position of the first match, or -1. As -1 is less than a real position, a comparison means
    // something only once both entries are known to exist.
    static int IndexOf(const std::string& entry) {
        for (size_t i = 0; i < journal.size(); ++i) {
            if (journal[i] == entry) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

TEST_F(ContactTest, CollisionEntersStaysAndExitsInOrder) {
    Floor()->AddComponent<ContactRecorder>();
    GameObject* ball = Ball("Ball", {0, 1, 0}, 0.5f, 1);
    auto* recorder = ball->AddComponent<ContactRecorder>();
    Step(40);
    // Asserted rather than expected: the order checks below rely on these entries being there.
    ASSERT_EQ(Count("Ball.CollisionEnter:Floor"), 1);
    ASSERT_EQ(Count("Floor.CollisionEnter:Ball"), 1);
    EXPECT_GT(Count("Ball.CollisionStay:Floor"), 5);
    // Seen from the ball, the normal points up, away from the floor.
    EXPECT_NEAR(recorder->lastNormal.y, 1, 1e-3f);
    EXPECT_GT(recorder->lastContactCount, 0);
    // Throws the ball off the floor. Five steps are enough to part the two and too few for it to
    // fall back.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    Step(5);
    ASSERT_EQ(Count("Ball.CollisionExit:Floor"), 1);
    // An Exit still calls the recorder, but with no contact points.
    EXPECT_EQ(recorder->lastContactCount, 0);
    EXPECT_LT(IndexOf("Ball.CollisionEnter:Floor"), IndexOf("Ball.CollisionStay:Floor"));
    EXPECT_LT(IndexOf("Ball.CollisionStay:Floor"), IndexOf("Ball.CollisionExit:Floor"));
    // No Stay after the Exit.
    EXPECT_EQ(journal.back().find("Stay"), std::string::npos);
}

TEST_F(ContactTest, EnterReportsTheVelocityOfTheImpact) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 3, 0}, 0.5f, 1);
    glm::vec3 impact{0.0f};
    ball->AddComponent<ContactRecorder>()->onEvent = [&impact](ContactRecorder& self,
                                                               const std::string& hook) {
        // Taken at Enter only, because each Stay overwrites the field with the velocity of a body
        // already at rest.
        if (hook == "CollisionEnter") {
            impact = self.lastRelativeVelocity;
        }
    };
    Step(60);
    ASSERT_EQ(Count("Ball.CollisionEnter:Floor"), 1);
    // Falling 2.5 m gives about 7 m/s, and seen from the ball the floor comes up at it.
    EXPECT_NEAR(impact.y, 7.0f, 0.5f);
    EXPECT_NEAR(impact.x, 0, 1e-3f);
}

TEST_F(ContactTest, EventsReachTheBodysObjectForAChildCollider) {
    Floor();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({0, 2, 0});
    body->AddComponent<Rigidbody>();
    body->AddComponent<ContactRecorder>();
    GameObject* foot = Box("Foot", {0, 1.5f, 0}, {1, 1, 1});
    foot->transform()->SetParent(body->transform());
    foot->AddComponent<ContactRecorder>();
    Step(60);
    // The foot has no body of its own, so the event goes to the collider's object and also to the
    // object that carries the body.
    EXPECT_EQ(Count("Foot.CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Body.CollisionEnter:Floor"), 1);
}

TEST_F(ContactTest, DestroyingInACallbackIsSafe) {
    Floor();
    GameObject* ball = Ball("Ball", {0, 1, 0}, 0.5f, 1);
    ball->AddComponent<ContactRecorder>()->onEvent = [](ContactRecorder& self, const std::string& hook) {
        if (hook == "CollisionEnter") {
            // Destroys the object while its own contact is being reported, so delivery has to cope
            // with a receiver that goes away.
            Destroy(self.gameObject());
        }
    };
    GameObject* other = Ball("Other", {3, 1, 0}, 0.5f, 1);
    other->AddComponent<ContactRecorder>()->onEvent = [](ContactRecorder& self, const std::string& hook) {
        if (hook == "CollisionEnter") {
            // The second ball covers the other way to drop out: it is switched off but continues
            // to exist.
            self.gameObject()->SetActive(false);
        }
    };
    Step(60);
    EXPECT_EQ(Count("Ball.CollisionEnter:Floor"), 1);
    EXPECT_EQ(Count("Other.CollisionEnter:Floor"), 1);
    // After the Enter neither ball hears of the contact again, not even through an Exit.
    EXPECT_EQ(Count("Ball.CollisionStay:Floor") + Count("Other.CollisionStay:Floor"), 0);
    EXPECT_EQ(Count("Ball.CollisionExit:Floor") + Count("Other.CollisionExit:Floor"), 0);
    EXPECT_EQ(GameObject::Find("Ball"), nullptr);
}

TEST_F(ContactTest, TriggersReportBothSidesIncludingOtherTriggers) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    zone->AddComponent<ContactRecorder>();
    GameObject* probe = Ball("Probe", {10, 0, 0}, 0.5f, 1);
    // Kinematic, so neither gravity nor contact moves it and its place is set by the test alone.
    probe->GetComponent<Rigidbody>()->SetIsKinematic(true);
    probe->GetComponent<Collider>()->SetIsTrigger(true);
    probe->AddComponent<ContactRecorder>();
    Step();
    // The zone reaches to x = 2 and the probe starts at 10, so nothing has been reported yet.
    EXPECT_TRUE(journal.empty());
    probe->transform()->SetPosition({0, 0, 0});
    Step(3);
    EXPECT_EQ(Count("Zone.TriggerEnter:Probe"), 1);
    EXPECT_EQ(Count("Probe.TriggerEnter:Zone"), 1);
    // Three steps leave room for at least one Stay after the step that brings the Enter.
    EXPECT_GE(Count("Probe.TriggerStay:Zone"), 1);
    probe->transform()->SetPosition({10, 0, 0});
    Step(2);
    EXPECT_EQ(Count("Zone.TriggerExit:Probe"), 1);
    EXPECT_EQ(Count("Probe.TriggerExit:Zone"), 1);
}

TEST_F(ContactTest, TriggerEnabledWhileOverlappingEnters) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    auto* trigger = zone->GetComponent<Collider>();
    trigger->SetIsTrigger(true);
    // Switched off before the first step, so the overlap that exists from the start goes
    // unreported.
    trigger->SetEnabled(false);
    zone->AddComponent<ContactRecorder>();
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1}, 1);
    // Without gravity the crate stays inside the zone for the whole test.
    crate->GetComponent<Rigidbody>()->SetUseGravity(false);
    Step(3);
    EXPECT_TRUE(journal.empty());
    trigger->SetEnabled(true);
    // One step is enough: enabling must find a crate that hasn't moved, not wait for it to cross
    // the edge.
    Step();
    EXPECT_EQ(Count("Zone.TriggerEnter:Crate"), 1);
    // Switched off, it leaves without an Exit; on again, it enters again.
    trigger->SetEnabled(false);
    Step();
    trigger->SetEnabled(true);
    Step();
    EXPECT_EQ(Count("Zone.TriggerExit:Crate"), 0);
    EXPECT_EQ(Count("Zone.TriggerEnter:Crate"), 2);
}

TEST_F(ContactTest, InactiveObjectsGetNoEvents) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* listener = GameObject::Create("Listener", zone->transform());
    listener->AddComponent<ContactRecorder>();
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1}, 1);
    crate->GetComponent<Rigidbody>()->SetUseGravity(false);
    crate->AddComponent<ContactRecorder>();
    // The crate already lies inside the zone, so being inactive is the sole reason for the silence
    // that follows.
    crate->SetActive(false);
    Step(3);
    EXPECT_TRUE(journal.empty());
    crate->SetActive(true);
    Step();
    EXPECT_EQ(Count("Crate.TriggerEnter:Zone"), 1);
    // Events go to the colliders' own objects (and bodies), not to their children.
    EXPECT_EQ(Count("Listener.TriggerEnter:Crate"), 0);
}

} // namespace
