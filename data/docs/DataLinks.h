#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Zor {

class DocMgr;

// What the player's documents and archives need from the game. The game sets each link as the program
// starts; a link left unset reads as that part of the game being absent.
struct DataLinks {
    // The owner of the player's documents; null when there is none.
    std::function<DocMgr*()> docMgr;
    // The cups between two coin rounds, from the game's configuration; nothing while it is not loaded.
    std::function<std::optional<int>()> bonusCoinCupsInterval;
    // A newly unlocked arena joins the arena battles.
    std::function<void(const std::string& sceneId)> sceneUnlocked;
    // The weapon the player is trying in the coming or current fight; empty when none.
    std::function<std::string()> lastTryWeapon;
    // A guide step is being finished: its analytics event, with the step's parameter.
    std::function<void(const std::string& step, const std::string& paramData)> guideStepFinished;
    // The count of watched reward advertisements changed: the home screen shows it.
    std::function<void()> rewardAdsCounted;

    // The links of the run.
    static DataLinks& Get() {
        static DataLinks links;
        return links;
    }
};

} // namespace Zor
