#pragma once

namespace engine {

// Whether a query reports trigger colliders: as the world setting says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

} // namespace engine
