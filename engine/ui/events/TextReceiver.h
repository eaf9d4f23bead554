#pragma once

#include "engine/input/KeyCode.h"

#include <string_view>

namespace engine {

// The selected canvas element that takes typed text (an input field).
class TextReceiver {
public:
    virtual ~TextReceiver() = default;

    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnKey(KeyCode key) = 0;
};

} // namespace engine
