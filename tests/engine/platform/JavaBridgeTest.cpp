/*
 * Exercises the bridge between engine code and Java in both directions, with method tables of C++
 * lambdas playing the Java side. Calls go out by class and method name and return a value holding
 * a text and an object; the object can then be called in turn. Messages come back in by object and
 * method name, possibly from a foreign thread, and wait for the next frame to be delivered.
 */
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaMethodTable.h"

#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr const char* kClass = "com.example.Device";

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        auto device = std::make_shared<engine::JavaMethodTable>("device");
        device->Define("GetName", [](const engine::JavaArgs& args) {
            return engine::JavaValue{"phone of " + args.at(0), nullptr};
        });
        auto deviceClass = std::make_shared<engine::JavaMethodTable>(kClass);
        // The lambda captures the shared pointer by value, which keeps the device table alive
        // after SetUp returns.
        deviceClass->Define("GetInstance", [device](const engine::JavaArgs&) { return engine::JavaValue{{}, device}; });
        engine::JavaBridge::RegisterClass(kClass, deviceClass);
    }
    void TearDown() override {
        engine::JavaBridge::UnregisterClass(kClass);
        engine::Runtime::Reset();
    }
};

TEST_F(JavaBridgeTest, AStaticCallHandsOutAnObjectWhoseMethodsAnswerWithText) {
    std::shared_ptr<engine::JavaObject> device = engine::JavaBridge::CallStatic(kClass, "GetInstance").object;
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->CallString("GetName", {"Ada"}), "phone of Ada");
}

TEST_F(JavaBridgeTest, AMissingClassOrMethodAnswersNothingWithAWarning) {
    LogCapture log;
    engine::JavaValue none = engine::JavaBridge::CallStatic("com.example.Absent", "GetInstance");
    // Both halves of the value are checked, because a caller may read either one without asking
    // whether the call worked.
    EXPECT_EQ(none.object, nullptr);
    EXPECT_EQ(none.text, "");
    EXPECT_TRUE(log.Contains("warning: JavaBridge: no Java class com.example.Absent for GetInstance"));
    // Here the class is found and the lookup fails one step later, so the warning names the class
    // as well as the method.
    EXPECT_EQ(engine::JavaBridge::CallStatic(kClass, "Reboot").object, nullptr);
    EXPECT_TRUE(log.Contains("warning: JavaBridge: " + std::string(kClass) + " has no method Reboot"));
}

// A receiver that notes on which thread and in which frame each message arrived.
class Receiver : public engine::Behaviour {
public:
    void Awake() override {
        // The handler captures this and fills the three lists together, so index i in each of them
        // belongs to the same message.
        RegisterMessage("OnReward", [this](const std::string& text) {
            texts.push_back(text);
            threads.push_back(std::this_thread::get_id());
            frames.push_back(engine::Time::frameCount());
        });
    }
    std::vector<std::string> texts;
    std::vector<std::thread::id> threads;
    std::vector<int64_t> frames;
};

TEST_F(JavaBridgeTest, MessagesFromAnotherThreadArriveOnTheMainThreadDuringTheNextFrame) {
    Receiver* receiver = engine::GameObject::Create("DorvikRewardVideo")->AddComponent<Receiver>();
    // Runs a frame before the count is read, so sentIn is the number of a frame that has already
    // finished.
    engine::Runtime::Get().Frame(1.0f / 60);
    const int64_t sentIn = engine::Time::frameCount();
    std::thread java([] {
        engine::JavaBridge::SendMessage("DorvikRewardVideo", "OnReward", "first");
        engine::JavaBridge::SendMessage("DorvikRewardVideo", "OnReward", "second");
    });
    // Joining first means both messages have surely been sent, so the empty list below shows that
    // they are held back and not merely late. It also keeps the two threads from touching the
    // receiver at once.
    java.join();
    EXPECT_TRUE(receiver->texts.empty()) << "nothing runs on the sender's thread";
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_EQ(receiver->texts, (std::vector<std::string>{"first", "second"})) << "in the order sent";
    // With sentIn at 1, both messages must carry frame 2 and this thread's id.
    for (size_t i = 0; i < receiver->threads.size(); ++i) {
        EXPECT_EQ(receiver->threads[i], std::this_thread::get_id());
        EXPECT_EQ(receiver->frames[i], sentIn + 1);
    }
}

} // namespace
