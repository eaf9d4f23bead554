#pragma once

#include "framework/resources/ResourcesLoader.h"

#include "engine/assets/Assets.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"

namespace bench {

// Clears a benchmark's arena when the benchmark ends: left to the exit, the scene's objects would
// outlive the engine's static registries they take themselves out of.
struct ArenaScope {
    ~ArenaScope() {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        Framework::ResourcesLoader::Reset();
        engine::Assets::SetSource(nullptr);
    }
};

} // namespace bench
