#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Whether bytes are a navigation tile as the baker makes it, whole, with every index inside it in range
// and every polygon's detail mesh marking its rim. Detour trusts the tile it is given: an index out of
// range makes it read and write out of bounds while it links the tile or answers a query, so a tile is
// checked before Detour sees it.
class NavMeshTileCheck {
public:
    // What is wrong with the tile, empty when nothing is. `data` is aligned as Detour reads a tile.
    static std::string Problem(const unsigned char* data, size_t size);
};

} // namespace engine
