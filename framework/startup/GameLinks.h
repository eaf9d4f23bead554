#pragma once

#include <functional>
#include <optional>
#include <utility>

namespace Framework {

class EventMgr;
class UIMgr;

// What the framework needs from the game that runs on it. The game sets each link as the program
// starts; a link left unset reads as that part of the game being absent.
struct GameLinks {
    // The event bus of the run; null when there is none.
    std::function<EventMgr*()> eventBus;
    // The screen manager of the run; null when there is none.
    std::function<UIMgr*()> screens;
    // The radius of the arena now loaded; nothing when no arena is.
    std::function<std::optional<float>()> mapRadius;

    // The links of the run.
    static GameLinks& Get() {
        static GameLinks links;
        return links;
    }
};

// What the link answers, or the fallback while the game has not set it.
template <class R, class... Params, class... Args>
R AskLink(const std::function<R(Params...)>& link, R fallback, Args&&... args) {
    return link ? link(std::forward<Args>(args)...) : std::move(fallback);
}

} // namespace Framework
