#pragma once

#include "services/sdk/DorvikLogin.h"
#include "services/sdk/DorvikMgr.h"

#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaMethodTable.h"

#include <memory>
#include <string>
#include <vector>

namespace Zor {

// The publisher SDK as a test scripts it, registered behind the Java bridge while it lives: every call
// of the game is written to calls (the method, then its arguments, space-separated), and the messages
// it answers the authentication, the channel login and the videos with are the test's to choose (in
// order; none is silence).
class ScriptedPublisherSdk {
public:
    ScriptedPublisherSdk() {
        auto activityClass = std::make_shared<engine::JavaMethodTable>(DorvikMgr::kActivityClass);
        auto activity = std::make_shared<engine::JavaMethodTable>("ScriptedActivity");
        auto bridge = std::make_shared<engine::JavaMethodTable>("ScriptedBridge");
        activityClass->Define("GetInstance", [activity](const engine::JavaArgs&) {
            return engine::JavaValue{{}, activity};
        });
        activity->Define("GetDorvikBridge",
                         [bridge](const engine::JavaArgs&) { return engine::JavaValue{{}, bridge}; });
        for (const char* method : {"ShowBanner", "SendEvent", "SendEventWithAttr"}) {
            activity->Define(method, Record(method));
        }
        activity->Define("PostInit", Answer("PostInit", &ScriptedPublisherSdk::authAnswer));
        for (const char* method : {"ExitGame", "HideBanner", "ShowMessageAdButton", "ShowMessageAdOnBottom",
                                   "HideMessageAd", "ShowSplash"}) {
            bridge->Define(method, Record(method));
        }
        bridge->Define("Login", Answer("Login", &ScriptedPublisherSdk::loginAnswer));
        bridge->Define("ShowRewardVideo",
                       Answer("ShowRewardVideo", &ScriptedPublisherSdk::rewardAnswer, "DorvikRewardVideo"));
        bridge->Define("ShowInterstitial",
                       Answer("ShowInterstitial", &ScriptedPublisherSdk::interAnswer, "DorvikInterVideo"));
        bridge->Define("GetExtraParams", [this](const engine::JavaArgs& args) {
            Write("GetExtraParams", args);
            return engine::JavaValue{extraParams, nullptr};
        });
        engine::JavaBridge::RegisterClass(DorvikMgr::kActivityClass, activityClass);
    }
    ~ScriptedPublisherSdk() { engine::JavaBridge::UnregisterClass(DorvikMgr::kActivityClass); }
    ScriptedPublisherSdk(const ScriptedPublisherSdk&) = delete;
    ScriptedPublisherSdk& operator=(const ScriptedPublisherSdk&) = delete;

    // A message of the SDK to the login wrapper, sent now (delivered at the next frame).
    static void Send(const std::string& method) {
        engine::JavaBridge::SendMessage(DorvikLogin::kObjectName, method, "");
    }

    // The answers to the activity's PostInit and to the bridge's Login.
    std::vector<std::string> authAnswer{"OnAuthSuccess"};
    std::vector<std::string> loginAnswer{"OnLoginSuccess"};
    // The answers to a rewarded video and to an interstitial, sent to their wrappers; silence unless
    // a test chooses them.
    std::vector<std::string> rewardAnswer;
    std::vector<std::string> interAnswer;
    // What GetExtraParams hands back.
    std::string extraParams;
    // The game's calls, in order.
    std::vector<std::string> calls;

private:
    void Write(const std::string& method, const engine::JavaArgs& args) {
        std::string call = method;
        for (const std::string& arg : args) {
            call += " " + arg;
        }
        calls.push_back(call);
    }
    engine::JavaMethodTable::Method Record(const std::string& method) {
        return [this, method](const engine::JavaArgs& args) {
            Write(method, args);
            return engine::JavaValue{};
        };
    }
    engine::JavaMethodTable::Method Answer(const std::string& method,
                                           std::vector<std::string> ScriptedPublisherSdk::*answer,
                                           std::string receiver = DorvikLogin::kObjectName) {
        return [this, method, answer, receiver](const engine::JavaArgs& args) {
            Write(method, args);
            for (const std::string& message : this->*answer) {
                engine::JavaBridge::SendMessage(receiver, message, "");
            }
            return engine::JavaValue{};
        };
    }
};

} // namespace Zor
