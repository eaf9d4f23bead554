#pragma once

#include "engine/scene/Component.h"

namespace Framework {

// Keeps its object across scene loads from the moment it is made.
class DonDestroy : public engine::Component {
public:
    void Awake() override;
};

} // namespace Framework
