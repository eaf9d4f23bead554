#pragma once

#include "engine/scene/Component.h"

namespace Framework {

// Silences the sound source of its own object when it is made while sound effects are off, for
// sounds that templates and scenes play by themselves.
class AudioToggle : public engine::Component {
public:
    void Awake() override;
};

} // namespace Framework
