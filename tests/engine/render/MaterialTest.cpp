/*
 * Checks how material settings reach the draw commands and how materials are read from JSON. The
 * fixture builds a small scene on the global Runtime: a camera and two cubes with one material in
 * common. Scene tests change a renderer's material, run a Frame and read the DrawCommand from the
 * first pass, so the Frame has to come between the change and the check. The decoding tests need
 * no scene and use LogCapture to see what was reported.
 */
#include "engine/render/assets/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/assets/Primitives.h"
#include "engine/render/assets/Texture2D.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runtime and RenderSystem are global, so what the preceding test left goes first, and the
        // render system is registered again after the reset.
        Runtime::Reset();
        Runtime::Get().AddSystem(&RenderSystem::Get());
        GameObject::Create("Camera")->AddComponent<Camera>();
        shared = std::make_shared<Material>();
        first = MakeCube("First", 5);
        second = MakeCube("Second", 10);
    }
    void TearDown() override { Runtime::Reset(); }

    // The cubes made here start out with the same material, so a test that wants one to differ
    // goes through material().
    MeshRenderer* MakeCube(const char* name, float distance) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition({0, 0, distance});
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMesh(Primitives::Get(PrimitiveType::Cube));
        renderer->SetSharedMaterial(shared);
        return renderer;
    }
    // The reference points into the pass's own list, so tests fetch it again after another Frame
    // instead of keeping it.
    static const DrawCommand& DrawOf(const Renderer* renderer) {
        for (const DrawCommand& draw : RenderSystem::Get().passes()[0].draws) {
            if (draw.renderer == renderer) {
                return draw;
            }
        }
        // Static because the function returns a reference, which has to outlive the call.
        // ADD_FAILURE marks the test as failed without returning, so a non-void helper can use it.
        static const DrawCommand none;
        ADD_FAILURE() << "not drawn";
        return none;
    }

    std::shared_ptr<Material> shared;
    MeshRenderer* first = nullptr;
    MeshRenderer* second = nullptr;
};

TEST_F(MaterialTest, PropertyChangesOnTheOwnMaterialReachOnlyThatRenderersDraw) {
    Runtime::Get().Frame(1.0f / 60);
    EXPECT_EQ(DrawOf(first).state.baseColor, Color::White());

    // material() gives this renderer a material of its own; the last two checks rely on second and
    // shared staying white.
    Material* own = first->material();
    own->SetColor("_BaseColor", {1, 0, 0, 1});
    own->SetColor("_RimColor", {0, 1, 1, 1});
    own->SetFloat("_RimPower", 2);
    auto texture = std::make_shared<Texture2D>(2, 2);
    own->SetTexture("_MainTex", texture);
    own->SetTextureOffset("_MainTex", {0.6f, 0});
    own->SetTextureScale("_MainTex", {2, 1});
    Runtime::Get().Frame(1.0f / 60);

    const Material::DrawState& state = DrawOf(first).state;
    EXPECT_EQ(state.baseColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(state.rimColor, (Color{0, 1, 1, 1}));
    EXPECT_EQ(state.rimPower, 2);
    EXPECT_EQ(state.mainTexture, texture.get());
    // Scale and offset share one vector, scale in x and y, offset in z and w: (2, 1) and (0.6, 0)
    // give (2, 1, 0.6, 0).
    EXPECT_EQ(state.mainTextureST, glm::vec4(2, 1, 0.6f, 0));
    EXPECT_EQ(DrawOf(second).state.baseColor, Color::White());
    EXPECT_EQ(shared->GetColor("_BaseColor"), Color::White());
}

TEST_F(MaterialTest, ColorAndMainTexNamesAreAliases) {
    Material material;
    material.SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(material.GetColor("_BaseColor"), (Color{0, 0, 1, 1}));
    material.SetTextureOffset("_BaseMap", {0.25f, 0.5f});
    EXPECT_EQ(material.mainTextureOffset(), glm::vec2(0.25f, 0.5f));
}

TEST_F(MaterialTest, FadeModeBlendsWithoutDepthWritesAndDrawsAfterOpaqueFarthestFirst) {
    MeshRenderer* nearFade = MakeCube("NearFade", 3);
    MeshRenderer* farFade = MakeCube("FarFade", 20);
    for (MeshRenderer* renderer : {nearFade, farFade}) {
        ASSERT_TRUE(renderer->material()->ApplyMode("Fade"));
    }
    Runtime::Get().Frame(1.0f / 60);

    const auto& draws = RenderSystem::Get().passes()[0].draws;
    ASSERT_EQ(draws.size(), 4u);
    // The fixture's opaque cubes take indices 0 and 1, though NearFade is closer than both. Of the
    // faded pair, distance 20 comes before distance 3, so the nearer surface blends over the
    // farther one.
    EXPECT_EQ(draws[2].renderer, farFade);
    EXPECT_EQ(draws[3].renderer, nearFade);
    const Material::DrawState& state = DrawOf(nearFade).state;
    EXPECT_EQ(state.srcBlend, Material::SrcAlpha);
    EXPECT_EQ(state.dstBlend, Material::OneMinusSrcAlpha);
    EXPECT_FALSE(state.zWrite);
    EXPECT_EQ(state.renderQueue, 3000);
    EXPECT_TRUE(nearFade->material()->IsKeywordEnabled("_ALPHABLEND_ON"));

    // Going back to Opaque has to undo what Fade set: the depth writes, the queue and the blend
    // keyword.
    nearFade->material()->ApplyMode("Opaque");
    nearFade->material()->EnableKeyword("_ALPHATEST_ON");
    nearFade->material()->SetFloat("_Cutoff", 0.3f);
    Runtime::Get().Frame(1.0f / 60);
    const Material::DrawState& back = DrawOf(nearFade).state;
    EXPECT_TRUE(back.zWrite);
    EXPECT_EQ(back.renderQueue, Material::kDefaultQueue);
    EXPECT_TRUE(back.alphaTest);
    EXPECT_EQ(back.cutoff, 0.3f);
    EXPECT_FALSE(nearFade->material()->IsKeywordEnabled("_ALPHABLEND_ON"));
}

TEST_F(MaterialTest, DecodesContentJsonAndReportsBadFields) {
    LogCapture log;
    // The explicit renderQueue of 3100 wins over the 3000 that Fade sets, while the source blend
    // still comes from the mode. A color of three parts gets alpha 1. The unknown key bogus is
    // reported, yet the material is still made.
    auto material = Material::Decode("Assets/ABData/Materials/Test.mat", R"({
        "shader": "Unlit", "color": [0.2, 0.4, 0.6], "colors": {"_RimColor": [1, 1, 1, 0.5]},
        "floats": {"_RimPower": 4}, "keywords": ["GLOW"], "mode": "Fade", "renderQueue": 3100,
        "mainTextureOffset": [0.5, 0], "bogus": 1})");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader(), "Unlit");
    EXPECT_FALSE(material->drawState().lit);
    EXPECT_EQ(material->color(), (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(material->GetColor("_RimColor").a, 0.5f);
    EXPECT_EQ(material->GetFloat("_RimPower"), 4);
    EXPECT_TRUE(material->IsKeywordEnabled("GLOW"));
    EXPECT_EQ(material->renderQueue(), 3100);
    EXPECT_EQ(material->GetFloat("_SrcBlend"), Material::SrcAlpha);
    EXPECT_EQ(material->mainTextureOffset(), glm::vec2(0.5f, 0));
    EXPECT_TRUE(log.Contains("bogus"));
    EXPECT_FALSE(Material::Decode("x", "[1, 2]"));
}

TEST_F(MaterialTest, AWrongValueIsOneLineNamingTheFieldAndNoMaterial) {
    struct Case {
        const char* json;
        const char* message;
    };
    // 99999999999 is a whole number but does not fit a 32-bit int, so the field is named. 1e999
    // exceeds even a double, and there the text as a whole is refused as invalid JSON.
    const Case cases[] = {
        {R"({"shader": 5})", "Material Bad.mat: field 'shader' needs a string"},
        {R"({"renderQueue": 99999999999})", "Material Bad.mat: field 'renderQueue' needs a whole number"},
        {R"({"color": [1, 1e999, 1]})", "Material Bad.mat is not valid JSON"},
        {"{", "Material Bad.mat is not valid JSON"},
        {"[1]", "Material Bad.mat is not a JSON object"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Material::Decode("Bad.mat", c.json)) << c.json;
        ASSERT_EQ(log.lines.size(), 1u) << c.json;
        EXPECT_NE(log.lines[0].find(c.message), std::string::npos) << c.json << "\n" << log.lines[0];
    }
}

// Blend codes out of range are drawn as an opaque material; integers read from huge floats saturate.
TEST_F(MaterialTest, HugeFloatsReadAsIntegersSaturate) {
    // 3e9 is above the int maximum of 2147483647, so _Big saturates as well. GetInt clamps the
    // stored number, whereas drawState swaps an unusable blend code for One as source and Zero as
    // destination.
    auto material =
        Material::Decode("Huge.mat", R"({"floats": {"_SrcBlend": 1e30, "_DstBlend": -1e30, "_Big": 3e9}})");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->drawState().srcBlend, Material::One);
    EXPECT_EQ(material->drawState().dstBlend, Material::Zero);
    EXPECT_EQ(material->GetInt("_SrcBlend"), std::numeric_limits<int>::max());
    EXPECT_EQ(material->GetInt("_DstBlend"), std::numeric_limits<int>::min());
    EXPECT_EQ(material->GetInt("_Big"), std::numeric_limits<int>::max());
    // NaN lies on neither side of the int range, so there is no limit to clamp it to and it reads
    // as 0.
    material->SetFloat("_Cutoff", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(material->GetInt("_Cutoff"), 0);
    material->SetFloat("_SrcBlend", 5.0f);
    EXPECT_EQ(material->drawState().srcBlend, Material::SrcAlpha);
    EXPECT_EQ(material->GetInt("_SrcBlend"), 5);
}

} // namespace
