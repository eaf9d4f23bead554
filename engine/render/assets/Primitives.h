#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class Mesh;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

// The built-in meshes, sized as in the common component engine: a unit cube and sphere, a capsule and a
// cylinder two units tall, a 10 × 10 plane facing up and a unit quad facing −Z.
class Primitives {
public:
    // Built once per run and shared.
    static std::shared_ptr<Mesh> Get(PrimitiveType type);
    static std::optional<PrimitiveType> FromName(std::string_view name);
};

} // namespace engine
