#pragma once

#include "fighters/input/InputData.h"

#include "engine/scene/Behaviour.h"

#include <map>

namespace Zor {

// The input-axis names per player slot, filled at start-up.
class InputMng : public engine::Behaviour {
public:
    // Fills the four slots' axis names.
    void Init();
    // The entry of that slot; null when there is none.
    const InputData* TryGetInputData(int playerIdx) const;

    // Axis names by player slot.
    std::map<int, InputData> inputsList;
};

} // namespace Zor
