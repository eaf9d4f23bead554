#include "UITestScene.h"

#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/draw/UIMesh.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Mask.h"
#include "engine/ui/widgets/Outline.h"
#include "engine/ui/widgets/RectMask2D.h"

using namespace engine;

namespace {

class GraphicGeometryTest : public UITestScene {};

// Every vertex of the mesh, for bounds checks.
Rect Bounds(const UIMesh& mesh) {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return Rect::MinMax(lo, hi);
}

TEST_F(GraphicGeometryTest, LinearFillsCoverTheirShareFromTheirOrigin) {
    Image* image = MakeImage(MakeCanvas(), "Bar", {0, 0}, {200, 100});
    image->type = Image::Type::Filled;
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect bounds;
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-100, -50, 50, 100}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {50, -50, 50, 100}},
        {Image::FillMethod::Vertical, 0, 0.5f, {-100, -50, 200, 50}},
        {Image::FillMethod::Vertical, 1, 0.3f, {-100, 20, 200, 30}},
        {Image::FillMethod::Horizontal, 0, 1.0f, {-100, -50, 200, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        UIMesh mesh;
        image->PopulateMesh(mesh);
        const Rect b = Bounds(mesh);
        EXPECT_NEAR(b.x, c.bounds.x, 1e-3f);
        EXPECT_NEAR(b.y, c.bounds.y, 1e-3f);
        EXPECT_NEAR(b.width, c.bounds.width, 1e-3f);
        EXPECT_NEAR(b.height, c.bounds.height, 1e-3f);
        // Texture coordinates are cut with the quad, so the picture is not squeezed.
        for (const auto& v : mesh.vertices) {
            EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y + 50) / 100, 1e-4f);
        }
    }
    image->fillAmount = 0;
    UIMesh empty;
    image->PopulateMesh(empty);
    EXPECT_TRUE(empty.indices.empty());
}

// A rounded panel's corners keep their pixels at every size: only the middle strips stretch, and a
// rectangle smaller than its borders shrinks them alike instead of folding them over each other.
TEST_F(GraphicGeometryTest, SlicedImagesStretchOnlyBetweenTheirBorders) {
    Image* image = MakeImage(MakeCanvas(), "Panel", {0, 0}, {400, 200});
    image->type = Image::Type::Sliced;
    // 64 pixels with 16 at each edge, at half the reference pixels per unit: a border is 32 units.
    image->SetSprite(std::make_shared<Sprite>("panel", std::make_shared<Texture2D>(64, 64),
                                              Rect{0, 0, 64, 64}, glm::vec2(0.5f),
                                              Sprite::kReferencePixelsPerUnit / 2, glm::vec4(16)));
    struct Case {
        glm::vec2 size;
        float cornerUnits;
    };
    for (const Case& c : {Case{{400, 200}, 32}, Case{{40, 40}, 20}}) {
        SCOPED_TRACE(testing::Message() << "size " << c.size.x << " x " << c.size.y);
        image->rectTransform()->SetSizeDelta(c.size);
        UIMesh mesh;
        image->PopulateMesh(mesh);
        ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
        EXPECT_NEAR(mesh.Area(), c.size.x * c.size.y, 1e-2f);
        const glm::vec2 lowLeft = -c.size / 2.0f;
        // The lower-left corner piece, the first quad: a quarter of the sprite's edge over cornerUnits.
        for (size_t i = 0; i < 4; ++i) {
            const auto& v = mesh.vertices[i];
            EXPECT_NEAR(v.uv.x, (v.position.x - lowLeft.x) / c.cornerUnits * 0.25f, 1e-4f);
            EXPECT_NEAR(v.uv.y, (v.position.y - lowLeft.y) / c.cornerUnits * 0.25f, 1e-4f);
        }
    }
    // Without a border the sprite stretches whole.
    image->SetSprite(std::make_shared<Sprite>("flat", std::make_shared<Texture2D>(8, 8), Rect{0, 0, 8, 8}));
    UIMesh mesh;
    image->PopulateMesh(mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u);
}

TEST_F(GraphicGeometryTest, RadialFillSweepsFromItsOriginInItsDirection) {
    Image* image = MakeImage(MakeCanvas(), "Ring", {0, 0}, {100, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 inside;
        glm::vec2 outside;
    };
    // Origin 2 is the top; clockwise from the top the first quarter is the upper right.
    const Case cases[] = {
        {2, true, 0.25f, {20, 30}, {-20, 30}},   {2, false, 0.25f, {-20, 30}, {20, 30}},
        {0, true, 0.5f, {-30, 10}, {30, 10}},    {1, true, 0.125f, {40, -10}, {10, -40}},
        {3, true, 0.75f, {30, -30}, {-30, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "origin " << c.origin << " clockwise " << c.clockwise << " amount " << c.amount);
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        UIMesh mesh;
        image->PopulateMesh(mesh);
        EXPECT_NEAR(mesh.Area(), 10000 * c.amount, 0.5f);
        auto covers = [&mesh](glm::vec2 p) {
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                glm::vec2 a = mesh.vertices[mesh.indices[i]].position,
                          b = mesh.vertices[mesh.indices[i + 1]].position,
                          d = mesh.vertices[mesh.indices[i + 2]].position;
                auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
                    return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
                };
                float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(covers(c.inside));
        EXPECT_FALSE(covers(c.outside));
    }
}

TEST_F(GraphicGeometryTest, MasksCullAndClipWhatLiesUnderThem) {
    Canvas* canvas = MakeCanvas();
    RectTransform* viewport = MakeBox(canvas, "Viewport", {0, 0}, {200, 200});
    viewport->gameObject()->AddComponent<Image>();
    auto* mask = viewport->gameObject()->AddComponent<Mask>();
    mask->showMaskGraphic = false;
    MakeImage(viewport, "Inside", {0, 0}, {50, 50});
    MakeImage(viewport, "Across", {100, 0}, {100, 50});
    MakeImage(viewport, "Outside", {300, 0}, {50, 50});
    MakeImage(canvas, "Beside", {300, 0}, {50, 50});

    const UIBatcher& batcher = CanvasSystem::Get().BuildBatches();
    // The hidden mask graphic and the outside image are left out; the beside image is not clipped.
    ASSERT_EQ(batcher.batches().size(), 2u);
    EXPECT_TRUE(batcher.batches()[0].clipped);
    EXPECT_EQ(batcher.batches()[0].clip, (Rect{260, 540, 200, 200}));
    EXPECT_EQ(batcher.batches()[0].indexCount, 12u);
    EXPECT_FALSE(batcher.batches()[1].clipped);
    EXPECT_EQ(batcher.batches()[1].indexCount, 6u);

    // The pointer meets the part of an image outside the mask's rectangle nowhere.
    EventSystem* events = MakeEventSystem();
    std::vector<GraphicRaycaster::Hit> hits;
    events->RaycastAll({360 + 120, 640}, hits);
    EXPECT_TRUE(hits.empty());
    events->RaycastAll({360 + 80, 640}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].graphic->gameObject()->name, "Across");
    EXPECT_EQ(hits[1].graphic->gameObject()->name, "Viewport");

    // A rectangle mask nested in the first cuts to the overlap of both.
    RectTransform* inner = MakeBox(viewport, "Inner", {100, 100}, {100, 100});
    inner->gameObject()->AddComponent<RectMask2D>();
    MakeImage(inner, "Deep", {0, 0}, {20, 20});
    CanvasSystem::Get().BuildBatches();
    EXPECT_EQ(batcher.batches()[1].clip, (Rect{410, 690, 50, 50}));
}

// A band of a rectangle mask's own rectangle can be left out of its cut, while what it holds keeps the
// positions the rectangle gives it.
TEST_F(GraphicGeometryTest, ARectMaskCutsInsideItsPadding) {
    RectTransform* band = MakeBox(MakeCanvas(), "Band", {0, 0}, {200, 200});
    band->gameObject()->AddComponent<RectMask2D>()->padding = {10, 20, 30, 40};
    MakeImage(band, "Label", {0, 0}, {20, 20});
    const UIBatcher& batcher = CanvasSystem::Get().BuildBatches();
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_TRUE(batcher.batches()[0].clipped);
    EXPECT_EQ(batcher.batches()[0].clip, (Rect{270, 560, 160, 140}));
}

TEST_F(GraphicGeometryTest, BatchesBreakOnlyWhereDrawStateChanges) {
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 10; ++i) {
        MakeImage(canvas, "Tile", {i * 10.0f, 0}, {8, 8});
    }
    Image* tinted = MakeImage(canvas, "Faded", {0, 100}, {8, 8});
    auto* group = tinted->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    tinted->gameObject()->AddComponent<Outline>();
    Canvas* top = MakeCanvas("Top", 5);
    MakeImage(top, "Over", {0, 0}, {8, 8});

    const UIBatcher& batcher = CanvasSystem::Get().BuildBatches();
    ASSERT_EQ(batcher.batches().size(), 2u);
    // The outlined image draws five quads: four outline copies and itself, at the group's alpha.
    EXPECT_EQ(batcher.batches()[0].indexCount, (10 + 5) * 6u);
    EXPECT_EQ(batcher.batches()[1].canvas, top);
    EXPECT_FLOAT_EQ(batcher.vertices()[10 * 4 + 4 * 4].color.a, 0.5f);

    group->alpha = 0;
    CanvasSystem::Get().BuildBatches();
    EXPECT_EQ(batcher.batches()[0].indexCount, 10 * 6u);
}

// An outline draws four copies of the graphic's triangles, shifted to each diagonal in its colour at the
// graphic's own alpha, then the graphic itself over them unchanged.
TEST_F(GraphicGeometryTest, AnOutlineDrawsFourShiftedRecolouredCopiesBeneathTheGraphicItself) {
    Image* plain = MakeImage(MakeCanvas(), "Plain", {0, 0}, {40, 20});
    plain->color = Color{1, 0.5f, 0.25f, 0.8f};
    Image* radial = MakeImage(MakeCanvas("Second"), "Radial", {0, 0}, {30, 30});
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillAmount = 0.6f;
    for (Image* image : {plain, radial}) {
        auto* outline = image->gameObject()->AddComponent<Outline>();
        outline->effectColor = Color{0.1f, 0.2f, 0.3f, 0.5f};
        outline->effectDistance = {2, -3};
        UIMesh own;
        image->PopulateMesh(own);
        ASSERT_FALSE(own.indices.empty());
        UIMesh mesh = own;
        outline->ModifyMesh(mesh);

        const size_t n = own.vertices.size();
        const size_t m = own.indices.size();
        ASSERT_EQ(mesh.vertices.size(), 5 * n);
        ASSERT_EQ(mesh.indices.size(), 5 * m);
        const glm::vec2 offsets[] = {{2, -3}, {2, 3}, {-2, -3}, {-2, 3}, {0, 0}};
        for (size_t copy = 0; copy < 5; ++copy) {
            for (size_t i = 0; i < n; ++i) {
                const UIMesh::Vertex& made = mesh.vertices[copy * n + i];
                const UIMesh::Vertex& source = own.vertices[i];
                EXPECT_EQ(made.position, source.position + offsets[copy]) << copy << " " << i;
                EXPECT_EQ(made.uv, source.uv);
                const Color expected =
                    copy < 4 ? Color{0.1f, 0.2f, 0.3f, 0.5f * source.color.a} : source.color;
                EXPECT_EQ(made.color.r, expected.r);
                EXPECT_EQ(made.color.a, expected.a);
            }
            for (size_t i = 0; i < m; ++i) {
                EXPECT_EQ(mesh.indices[copy * m + i], copy * n + own.indices[i]) << copy << " " << i;
            }
        }
        UIMesh empty;
        outline->ModifyMesh(empty);
        EXPECT_TRUE(empty.vertices.empty());
        EXPECT_TRUE(empty.indices.empty());
    }
}

} // namespace
