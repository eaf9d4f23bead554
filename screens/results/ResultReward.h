#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Zor {

// The prize a result screen shows: credited and saved in full as soon as the screen shows it, so a
// quit while the screen is open loses nothing; a watched rewarded advertisement adds the extra share
// on top, once. Flying icons elsewhere are only a picture of what is already in the purse.
class ResultReward {
public:
    ResultReward();
    ~ResultReward();

    // Credits gold and diamonds for the screen object view; a second call for the same view credits
    // nothing, so showing the open screen again never pays twice.
    void Credit(engine::GameObject* view, int gold, int diamonds);
    // Plays a rewarded advertisement for (multiplier - 1) times the credited prize more. When it was
    // watched to the end and the view is still open, the extra is credited and saved and rewarded runs;
    // otherwise failed runs.
    void PlayForMore(int multiplier, std::function<void()> rewarded, std::function<void()> failed);

    // The amount at index of a screen's open data: a whole number of at least 0; 0, with a warning,
    // for a missing or negative one or another kind of value.
    static int AmountAt(const std::vector<std::any>& data, size_t index);

    // How a screen shows an amount: "x" and the number.
    static std::string TimesText(int amount);

    int gold() const { return _gold; }
    int diamonds() const { return _diamonds; }
    // The diamonds credited for the current view so far, the extra share included once watched.
    int diamondsPaid() const { return _diamondsPaid; }

private:
    void OnAdFinished(bool success, int multiplier, const std::function<void()>& rewarded,
                      const std::function<void()>& failed);

    // The screen object the prize was credited for.
    engine::Ref<engine::GameObject> _view;
    int _gold = 0;
    int _diamonds = 0;
    int _diamondsPaid = 0;
    // The extra share was paid for this view.
    bool _extraPaid = false;
    // An advertisement for the extra is playing.
    bool _playing = false;
    // Watched by the advertisement's callback, which never reaches a reward that has gone.
    std::unique_ptr<engine::Object> _life;
};

} // namespace Zor
