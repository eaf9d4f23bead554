/*
 * Holds events in arrival order and releases them to the publisher bridge at a limited pace.
 * Events may be queued before Init and count toward the limit, but Update lets them out only after
 * it. An event leaves the queue before it is forwarded, so it gets one attempt.
 */
#include "services/analytics/GAMgr.h"

#include "services/sdk/DorvikMgr.h"
#include "services/sdk/SDKMgr.h"

#include "engine/core/Log.h"

namespace Zor {

void GAMgr::Init() {
    inited_ = true;
    _lastSendTime = 0;
}

void GAMgr::SendEventWithAttr(const std::string& eventId, const std::string& json) {
    Queue({eventId, json, true});
}

void GAMgr::SendEventWithLabel(const std::string& eventId, const std::string& label) {
    Queue({eventId, label.empty() ? "default" : label, false});
}

void GAMgr::Queue(GAEvent event) {
    // A full queue refuses the new event and keeps the older ones.
    if (_gaEventQueue.size() >= kMaxQueued) {
        if (!dropping_) {
            dropping_ = true;
            engine::Log::Warning("[GA] the analytics queue holds " + std::to_string(kMaxQueued) +
                                 " events: new events are dropped until it has room");
        }
        return;
    }
    dropping_ = false;
    _gaEventQueue.push_back(std::move(event));
}

void GAMgr::Update(float dt) {
    // Before the consent nothing leaves, and no time counts toward the first event.
    if (!inited_) {
        return;
    }
    _lastSendTime += dt;
    // The time also grows while the queue is empty, so after a quiet spell a new event leaves on
    // the next Update. Exactly 2 seconds is still too early.
    if (_lastSendTime <= kSendInterval || _gaEventQueue.empty()) {
        return;
    }
    // Surplus time is not carried over: one step of 5 seconds releases one event, not two.
    _lastSendTime = 0;
    const GAEvent event = std::move(_gaEventQueue.front());
    _gaEventQueue.pop_front();
    Forward(event);
}

void GAMgr::Forward(const GAEvent& event) {
    const SDKMgr* hub = SDKMgr::instance.get();
    DorvikMgr* bridge = hub ? hub->dorvikMgr.get() : nullptr;
    // Without a hub or bridge the event is discarded, as it has already left the queue.
    if (!bridge) {
        return;
    }
    if (event.isAttr) {
        bridge->SendEventWithAttr(event.eId, event.content);
    } else {
        bridge->SendEvent(event.eId);
    }
}

} // namespace Zor
