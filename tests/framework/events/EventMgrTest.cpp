/*
 * Checks the event bus by what its listeners are called with and by the exact log lines it writes
 * when it refuses something. SetUp makes two listener objects that write to one shared call log
 * and captures the engine log next to it. Tests register, unregister and trigger numbered events
 * and then compare both records whole, so an extra call or an extra message fails as surely as a
 * missing one. Later tests change the list from inside a running trigger and destroy a listener
 * that is still registered.
 */
#include "framework/events/EventMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Framework {
namespace {

struct LogLine {
    engine::LogLevel level;
    std::string text;
    // Level and text must both match; this lets whole vectors of lines be compared at once.
    bool operator==(const LogLine&) const = default;
};

// Lets the test framework print readable lines when a comparison fails.
std::ostream& operator<<(std::ostream& out, const LogLine& line) {
    return out << engine::ToString(line.level) << " '" << line.text << "'";
}

// A listener as a scene object would be: its calls go to a log that outlives it.
class Listener : public engine::Behaviour {
public:
    void OnPing() { calls->push_back(name + " ping"); }
    void OnFloat(float value) { calls->push_back(name + " float " + std::to_string(value)); }
    // One parameter of each type, so that a swapped or dropped argument changes the text. Floats
    // are written with six decimals and the bool as 0 or 1.
    void OnFour(int a, float b, std::string c, bool d) {
        calls->push_back(name + " four " + std::to_string(a) + " " + std::to_string(b) + " " + c + " " +
                         std::to_string(d));
    }
    // Unregisters itself from the id it was told, while the trigger that called it runs.
    void OnPingOnce() {
        calls->push_back(name + " once");
        // Bind builds a fresh callback here, and it still matches the registered one: method and
        // object together identify a listener.
        bus->UnRegisterAction(onceId, Bind<&Listener::OnPingOnce>(this));
    }
    // Registers the other listener under the id that is being triggered.
    void OnPingAndRecruit() {
        calls->push_back(name + " recruit");
        bus->RegisterAction(onceId, Bind<&Listener::OnPing>(other));
    }

    std::string name;
    std::vector<std::string>* calls = nullptr;
    EventMgr* bus = nullptr;
    // The id that both self-changing methods act on. It has to be set before they are triggered,
    // as does the other listener for the recruiting one.
    int onceId = 0;
    Listener* other = nullptr;
};

class EventMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Refusals are expected here, so log output is quieted while the listener below still
        // collects the lines.
        engine::Log::SetQuiet(true);
        logListener = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
        a = MakeListener("a");
        b = MakeListener("b");
    }
    void TearDown() override {
        // The log listener captures the fixture, so it must be removed before the fixture goes
        // away.
        engine::Log::RemoveListener(logListener);
        engine::Log::SetQuiet(false);
    }

    Listener* MakeListener(const std::string& name) {
        auto* listener = engine::GameObject::Create(name)->AddComponent<Listener>();
        listener->name = name;
        listener->calls = &calls;
        listener->bus = &bus;
        return listener;
    }

    EventMgr bus;
    Listener* a = nullptr;
    Listener* b = nullptr;
    std::vector<std::string> calls;
    std::vector<LogLine> lines;
    int logListener = 0;
};

// The wording is compared character for character, trailing space included, so it has to follow
// the bus's message exactly.
LogLine ConvertError(int id) {
    return {engine::LogLevel::Error, "can not convert event " + std::to_string(id) +
                                         " to correct callck,please check event name and params type "};
}

TEST_F(EventMgrTest, RulesRefuseWithTheirLogLines) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<LogLine> lines;
        std::vector<std::string> calls;
    };
    // The actions run later, in the loop, and log lines are expected in the order they are
    // written. The signature case shows the rule: while OnPing is on id 4, OnFloat is refused with
    // one error; once OnPing is removed the list is empty, and the same call is accepted and
    // receives 2.5.
    const Case cases[] = {
        {"triggering an id never registered",
         [&] { bus.TriggerAction(7); },
         {{engine::LogLevel::Error, "Can not find event 7"}},
         {}},
        {"registering the same callback twice",
         [&] {
             bus.RegisterAction(3, Bind<&Listener::OnPing>(a));
             bus.RegisterAction(3, Bind<&Listener::OnPing>(a));
             bus.TriggerAction(3);
         },
         {{engine::LogLevel::Error, " 3 is already registered! "}},
         {"a ping"}},
        {"another signature, accepted once the list is empty",
         [&] {
             bus.RegisterAction(4, Bind<&Listener::OnPing>(a));
             bus.RegisterAction(4, Bind<&Listener::OnFloat>(a));
             bus.UnRegisterAction(4, Bind<&Listener::OnPing>(a));
             bus.RegisterAction(4, Bind<&Listener::OnFloat>(a));
             bus.TriggerAction<float>(4, 2.5f);
         },
         {ConvertError(4)},
         {"a float 2.500000"}},
        {"unregistering the last callback, then again",
         [&] {
             bus.RegisterAction(5, Bind<&Listener::OnPing>(a));
             bus.UnRegisterAction(5, Bind<&Listener::OnPing>(a));
             // An id whose last callback is gone triggers the same error as an id never
             // registered, while unregistering once more is just a warning.
             bus.TriggerAction(5);
             bus.UnRegisterAction(5, Bind<&Listener::OnPing>(a));
         },
         {{engine::LogLevel::Error, "Can not find event 5"},
          {engine::LogLevel::Warning, "5 already unregistered"}},
         {}},
        {"unregistering and triggering with another signature",
         [&] {
             bus.RegisterAction(6, Bind<&Listener::OnPing>(a));
             // The wrong signature is refused here and again in the next trigger, which makes two
             // errors. OnPing stays registered, so the last trigger still reaches it.
             bus.UnRegisterAction(6, Bind<&Listener::OnFloat>(a));
             bus.TriggerAction<float>(6, 1.0f);
             bus.TriggerAction(6);
         },
         {ConvertError(6), ConvertError(6)},
         {"a ping"}},
        {"the same method of another object is another callback",
         [&] {
             bus.RegisterAction(8, Bind<&Listener::OnPing>(a));
             // Nothing of b is registered yet, so this removes nothing, logs nothing and leaves
             // a's callback in place.
             bus.UnRegisterAction(8, Bind<&Listener::OnPing>(b));
             bus.RegisterAction(8, Bind<&Listener::OnPing>(b));
             bus.TriggerAction(8);
         },
         {},
         {"a ping", "b ping"}},
        {"four arguments arrive in order",
         [&] {
             bus.RegisterAction(9, Bind<&Listener::OnFour>(a));
             // The types are spelled out so that the literal travels as a std::string, matching
             // the signature OnFour was registered with.
             bus.TriggerAction<int, float, std::string, bool>(9, 1, 0.5f, "x", true);
         },
         {},
         {"a four 1 0.500000 x 1"}},
        {"clear forgets every id",
         [&] {
             bus.RegisterAction(10, Bind<&Listener::OnPing>(a));
             bus.Clear();
             bus.TriggerAction(10);
         },
         {{engine::LogLevel::Error, "Can not find event 10"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bus is emptied before the records, so what an earlier case left behind cannot reach
        // this one's comparison.
        bus.Clear();
        lines.clear();
        calls.clear();
        c.act();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(calls, c.calls);
    }
}

// Listeners made from function objects, with or without an owner to watch: the callback value and
// its copies are one listener; another callback from the same code is another.
TEST_F(EventMgrTest, AFunctionObjectListenerIsKnownAgainByItsCopies) {
    struct Case {
        const char* name;
        Callback<> ping;
    };
    const Case cases[] = {
        {"without an owner", Callback<>([this] { calls.push_back("ping"); })},
        {"with an owner", Callback<>(a, [this] { calls.push_back("ping"); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bus.Clear();
        lines.clear();
        calls.clear();
        // Function objects cannot be compared by their code, so a listener is recognised by the
        // callback value it was copied from. Registering this copy is therefore refused as a
        // duplicate.
        const Callback<> copy = c.ping;
        bus.RegisterAction(3, c.ping);
        bus.RegisterAction(3, copy);
        bus.TriggerAction(3);
        EXPECT_EQ(calls, std::vector<std::string>{"ping"});
        EXPECT_EQ(lines, (std::vector<LogLine>{{engine::LogLevel::Error, " 3 is already registered! "}}));

        // Made again from the same code, it is a listener of its own.
        const Callback<> other(a, [this] { calls.push_back("other"); });
        bus.RegisterAction(3, other);
        // Removes just the second listener. The copy then removes the first, although the original
        // value was the one registered, and the id is left empty.
        bus.UnRegisterAction(3, other);
        bus.UnRegisterAction(3, copy);
        // Emptied again so that what follows shows the result of the last trigger alone.
        lines.clear();
        calls.clear();
        bus.TriggerAction(3);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(lines, (std::vector<LogLine>{{engine::LogLevel::Error, "Can not find event 3"}}));
    }
}

TEST_F(EventMgrTest, ATriggerCallsTheListenersItStartedWith) {
    a->onceId = 1;
    a->other = b;
    b->onceId = 1;
    // b goes in first, so it removes itself while a is still waiting for its turn; a must not be
    // skipped because of that.
    bus.RegisterAction(1, Bind<&Listener::OnPingOnce>(b));
    bus.RegisterAction(1, Bind<&Listener::OnPingAndRecruit>(a));
    bus.TriggerAction(1);
    // The ping that a registered for b during this trigger is not called until the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"b once", "a recruit"}));

    calls.clear();
    // b's one-time callback is gone and its ping is now on the list. Recruiting b a second time
    // meets that ping and is refused, which explains the single error below.
    bus.TriggerAction(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a recruit", "b ping"}));
    EXPECT_EQ(lines, (std::vector<LogLine>{{engine::LogLevel::Error, " 1 is already registered! "}}));
}

TEST_F(EventMgrTest, ADestroyedListenerCountsAsUnregistered) {
    bus.RegisterAction(2, Bind<&Listener::OnPing>(a));
    bus.RegisterAction(3, Bind<&Listener::OnPing>(a));
    bus.RegisterAction(3, Bind<&Listener::OnPing>(b));
    engine::Destroy(a->gameObject());
    // The destroy is carried out by a frame, so one has to run before the triggers.
    engine::Runtime::Get().Frame(1 / 60.0f);

    bus.TriggerAction(2);
    bus.TriggerAction(3);
    // Id 2 had a as its one listener and now counts as empty, hence the error. Id 3 passes over a
    // silently and still reaches b.
    EXPECT_EQ(calls, std::vector<std::string>{"b ping"});
    EXPECT_EQ(lines, (std::vector<LogLine>{{engine::LogLevel::Error, "Can not find event 2"}}));

    // With its only listener gone the id takes a list of another signature.
    lines.clear();
    // Had a's dead callback still held the list, this float signature would be refused with a
    // conversion error.
    bus.RegisterAction(2, Bind<&Listener::OnFloat>(b));
    bus.TriggerAction<float>(2, 1.0f);
    EXPECT_TRUE(lines.empty());
}

} // namespace
} // namespace Framework
