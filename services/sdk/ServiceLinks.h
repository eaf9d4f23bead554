#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Zor {

// What the publisher and platform services need from the game. The game sets each link as the program
// starts; a link left unset reads as that part of the game being absent.
struct ServiceLinks {
    // The persistent main object, which carries the run's long-lived components; null when there is none.
    std::function<engine::GameObject*()> mainObject;
    // Completed loads of a fight or coin-round scene.
    std::function<int()> gameCount;
    // The text of a language-table key in the language in force; the key itself when no row has it.
    std::function<std::string(std::string_view id)> text;

    // The links of the run.
    static ServiceLinks& Get() {
        static ServiceLinks links;
        return links;
    }
};

} // namespace Zor
