#include "fighters/input/InputMng.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

void InputMng::Init() {
    // Every entry carries slot 0: the table was only ever filled, never told apart by slot.
    inputsList[0] = InputData{0, "Horizontal", "Vertical"};
    inputsList[1] = InputData{0, "InputX", "InputZ"};
    inputsList[2] = InputData{0, "InputX2", "InputZ2"};
    inputsList[3] = InputData{0, "InputX3", "InputZ3"};
}

const InputData* InputMng::TryGetInputData(int playerIdx) const {
    const auto found = inputsList.find(playerIdx);
    return found == inputsList.end() ? nullptr : &found->second;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::InputMng)
