/*
 * Turns a stored mesh into a Bullet shape, either the convex hull of its vertices or a triangle
 * tree. SetConvex and SetMesh change the stored data and then call ShapeChanged; CreateShape reads
 * it with the given scale and movable flag and picks CreateHull or CreateTriangles. Scale is baked
 * into copies of the vertices, so the stored mesh stays in local units.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

ENGINE_REGISTER_COMPONENT(engine::MeshCollider)

namespace engine {

namespace {

constexpr float kHullMargin = 0.005f;

// Bullet's triangle shape only points at its vertices and indices; this one owns them.
struct TriangleData {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;

    // The array keeps raw pointers into the two vectors, so it is declared after them and built
    // from the members, not from the moved-from parameters. There must be at least one vertex to
    // point at.
    TriangleData(std::vector<btVector3> scaledVertices, std::vector<int> triangleIndices)
        : vertices(std::move(scaledVertices)), indices(std::move(triangleIndices)),
          array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                static_cast<int>(vertices.size()), &vertices[0][0], sizeof(btVector3)) {}
};

// TriangleData comes first because bases are built in that order, and the Bullet constructor reads
// the array to build its tree.
class OwnedTriangleMeshShape final : private TriangleData, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMeshShape(std::vector<btVector3> vertices, std::vector<int> indices)
        : TriangleData(std::move(vertices), std::move(indices)), btBvhTriangleMeshShape(&array, true) {}
};

} // namespace

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("convex", convex_);
    v("vertices", vertices_);
    v("triangles", triangles_);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale, bool movable) const {
    if (vertices_.empty()) {
        return nullptr;
    }
    if (!convex_ && movable) {
        Log::Warning("MeshCollider on '" + gameObject()->name +
                     "' belongs to a body, so it collides as its convex hull; mark it convex");
    }
    return convex_ || movable ? CreateHull(scale) : CreateTriangles(scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateHull(const glm::vec3& scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& vertex : vertices_) {
        // Passing false skips the bounding box update for each point; recalcLocalAabb makes up for
        // it once the points are final.
        hull->addPoint(ToBt(vertex * scale), false);
    }
    hull->optimizeConvexHull();
    // Bullet grows a hull by its margin; keep it thin so the hull stays the shape authored.
    hull->setMargin(kHullMargin);
    hull->recalcLocalAabb();
    return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateTriangles(const glm::vec3& scale) const {
    std::vector<int> indices;
    // Adding to i, not subtracting from the size, avoids unsigned wrap on a short list. Leftovers
    // are dropped: with 7 indices, i takes 0 and 3, and the last index is not read.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        bool valid = true;
        for (size_t k = 0; k < 3; ++k) {
            valid =
                valid && triangles_[i + k] >= 0 && static_cast<size_t>(triangles_[i + k]) < vertices_.size();
        }
        if (valid) {
            indices.insert(indices.end(), triangles_.begin() + static_cast<long>(i),
                           triangles_.begin() + static_cast<long>(i) + 3);
        } else {
            Log::Error("MeshCollider on '" + gameObject()->name +
                       "' has a triangle with a vertex index out of range");
        }
    }
    if (indices.empty()) {
        return nullptr;
    }
    std::vector<btVector3> vertices;
    vertices.reserve(vertices_.size());
    for (const glm::vec3& vertex : vertices_) {
        vertices.push_back(ToBt(vertex * scale));
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(vertices), std::move(indices));
}

// Volume of the scaled vertices' bounding box, not of the mesh itself. Bounds are taken after
// scaling, so a negative scale still gives a usable extent: x of -1 and 1 at scale -2 gives 4.
float MeshCollider::Volume(const glm::vec3& scale) const {
    if (vertices_.empty()) {
        return 0;
    }
    glm::vec3 low = vertices_.front() * scale;
    glm::vec3 high = low;
    for (const glm::vec3& vertex : vertices_) {
        low = glm::min(low, vertex * scale);
        high = glm::max(high, vertex * scale);
    }
    glm::vec3 extent = high - low;
    return extent.x * extent.y * extent.z;
}

} // namespace engine
