#pragma once

#include <cstddef>

namespace engine::BulletAllocator {

// Bullet takes and gives back small blocks all through a step: every pair of bodies that comes into
// reach builds a collision algorithm with arrays and pair caches of its own, every overlap query builds
// one for each body it meets, and all of it is freed again when the pair parts or the query ends. This
// hands Bullet its blocks out of free lists kept per size, so that once the world has been as busy as it
// gets, a step takes nothing from the heap. The blocks kept stay with the process.
//
// Takes over Bullet's allocator; it must run before Bullet allocates anything, which the physics
// world's source does as the program starts. Later calls do nothing.
void Install();

// Blocks taken from the C heap for Bullet so far, kept ones and large ones alike.
std::size_t HeapBlocks();

} // namespace engine::BulletAllocator
