/*
 * Checks the geometry and picture data that rendering starts from: OBJ text decoded into meshes,
 * the built-in primitive shapes, and PNG files written and read back as textures. Decoders are
 * handed their input as strings, and a failure shows as an empty result plus a log line that
 * LogCapture collects. The primitive checks run once for each shape in the parameter list at the
 * end of that section.
 */
#include "engine/core/AtomicFile.h"
#include "engine/render/assets/Mesh.h"
#include "engine/render/assets/Png.h"
#include "engine/render/assets/Primitives.h"
#include "engine/render/assets/Texture2D.h"
#include "tests/engine/core/LogCapture.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(MeshTest, ObjFacesAreFannedAndCornersShared) {
    // OBJ indices start at 1, and negative ones count back from the last entry: with four
    // vertices, -4, -2 and -1 mean 1, 3 and 4. The second face therefore names corners the quad
    // already has, and the vertex count stays 4. The quad fans out from its first corner into 0 1
    // 2 and 0 2 3.
    auto mesh = Mesh::Decode("quad.obj", "# a quad\n"
                                         "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
                                         "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                         "vn 0 0 -1\n"
                                         "f 1/1/1 2/2/1 3/3/1 4/4/1\n"
                                         "f -4/1/1 -2/3/1 -1/4/1\n");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertices.size(), 4u);
    EXPECT_EQ(mesh->triangles, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 3}));
    EXPECT_EQ(mesh->uv[2], glm::vec2(1, 1));
    EXPECT_EQ(mesh->normals[0], glm::vec3(0, 0, -1));
}

TEST(MeshTest, ObjWithoutNormalsGetsFaceNormals) {
    auto mesh = Mesh::Decode("tri.obj", "v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 3 2\n");
    ASSERT_TRUE(mesh);
    EXPECT_NEAR(glm::length(mesh->normals[0]), 1.0f, 1e-5f);
    // The triangle lies in the plane y = 0, so its normal runs along y; abs accepts either
    // direction.
    EXPECT_NEAR(std::abs(mesh->normals[0].y), 1.0f, 1e-5f);
}

TEST(MeshTest, ObjErrorsAreLoggedNotThrown) {
    LogCapture log;
    // The face asks for vertices 2 and 3 when only one is defined.
    EXPECT_FALSE(Mesh::Decode("bad.obj", "v 0 0 0\nf 1 2 3\n"));
    EXPECT_TRUE(log.Contains("missing vertex"));
    EXPECT_FALSE(Mesh::Decode("empty.obj", "v 0 0 0\n"));
    EXPECT_TRUE(log.Contains("no faces"));
}

struct PrimitiveCase {
    PrimitiveType type;
    glm::vec3 extent; // half size
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, HasTheCommonEngineSizeAndOutwardUnitNormals) {
    auto mesh = Primitives::Get(GetParam().type);
    ASSERT_FALSE(mesh->triangles.empty());
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        low = glm::min(low, mesh->vertices[i]);
        high = glm::max(high, mesh->vertices[i]);
        EXPECT_NEAR(glm::length(mesh->normals[i]), 1.0f, 1e-4f);
        // On a convex shape centred on the origin an outward normal never points back towards the
        // centre, so the dot product is at least 0. A vertex at the centre has no direction to
        // compare, and the flat Plane, with extent.y of 0, is left out.
        if (glm::length(mesh->vertices[i]) > 1e-3f && GetParam().extent.y > 0) {
            EXPECT_GE(glm::dot(mesh->normals[i], mesh->vertices[i]), 0.0f);
        }
    }
    EXPECT_NEAR(glm::distance(high, GetParam().extent), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(low, -GetParam().extent), 0.0f, 1e-4f);
    for (uint32_t index : mesh->triangles) {
        EXPECT_LT(index, mesh->vertices.size());
    }
    // Asking twice must give the same mesh, not an equal copy.
    EXPECT_EQ(mesh, Primitives::Get(GetParam().type));
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Capsule, {0.5f, 1, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {0.5f, 1, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Plane, {5, 0, 5}},
                                           PrimitiveCase{PrimitiveType::Quad, {0.5f, 0.5f, 0}}));

TEST(PrimitiveNames, ParseTheSixNamesOnly) {
    EXPECT_EQ(Primitives::FromName("Capsule"), PrimitiveType::Capsule);
    // Names are case-sensitive.
    EXPECT_FALSE(Primitives::FromName("capsule"));
}

TEST(PngTest, WrittenPicturesReadBackAsTexturesBottomRowFirst) {
    std::filesystem::path file = std::filesystem::temp_directory_path() / "vurovir_png_test.png";
    // Two rows, top red, bottom blue.
    std::vector<uint8_t> rgb = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    ASSERT_TRUE(Png::Write(file, 2, 2, 3, rgb));
    // The file stores the top row first while texture row 0 is the bottom one, so pixel (0, 0) is
    // blue and (1, 1) is red.
    auto texture = Texture2D::Decode("t.png", ReadWholeFile(file).value_or(""));
    std::filesystem::remove(file);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->GetPixel(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(texture->GetPixel(1, 1), (Color{1, 0, 0, 1}));
    LogCapture log;
    EXPECT_FALSE(Texture2D::Decode("bad.png", "not a png"));
    // A 3 x 3 picture with three channels needs 27 bytes, and rgb holds 12.
    EXPECT_FALSE(Png::Write(file, 3, 3, 3, rgb));
}

} // namespace
