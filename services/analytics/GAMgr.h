#pragma once

#include "services/analytics/GAEvent.h"

#include <cstddef>
#include <deque>
#include <string>

namespace Zor {

// The analytics queue owned by the platform hub: events wait here in order and leave for the publisher
// bridge one at a time, at most one every two seconds, once the player's privacy consent let Init run.
class GAMgr {
public:
    // Seconds that must pass before the next event leaves.
    static constexpr float kSendInterval = 2;
    // Events the queue holds at most: without consent nothing leaves, and a run must not grow it for
    // ever; later events are dropped while it is full.
    static constexpr std::size_t kMaxQueued = 64;

    // Opens the gate: from now on events leave. The hub calls it once the privacy consent holds.
    void Init();
    void SendEventWithAttr(const std::string& eventId, const std::string& json);
    // An event without a record; its label is kept ("default" when empty) but never forwarded.
    void SendEventWithLabel(const std::string& eventId, const std::string& label);
    // The hub's frame step: hands the oldest event to the publisher bridge when its time has come.
    void Update(float dt);

    bool inited() const { return inited_; }
    const std::deque<GAEvent>& queue() const { return _gaEventQueue; }

private:
    void Queue(GAEvent event);
    static void Forward(const GAEvent& event);

    // Init ran: the player gave the privacy consent.
    bool inited_ = false;
    // The events waiting, oldest first.
    std::deque<GAEvent> _gaEventQueue;
    // Seconds summed since the last event left.
    float _lastSendTime = 0;
    // The queue was full and dropped an event; the warning is written once until it has room again.
    bool dropping_ = false;
};

} // namespace Zor
