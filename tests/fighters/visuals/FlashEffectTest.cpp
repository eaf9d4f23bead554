/*
 * Runs a flash effect frame by frame on two bare renderers and reads the rim colour back from
 * their materials, so the ramp, its wrap to black and the reset at the end are checked without a
 * fighter. A separate test attaches RoleCollisionHandler by its name.
 */
#include "fighters/role/FlashEffect.h"
#include "fighters/role/RoleCollisionHandler.h"

#include "engine/render/assets/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zor;

namespace {

constexpr float kFrame = 0.02f;

class FlashEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Woken only once its renderers are named, as a template's would be.
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* part = engine::GameObject::Create("Part", body->transform());
            auto* renderer = part->AddComponent<engine::MeshRenderer>();
            // One material for each renderer, so the two rim readings are independent and a flash
            // that reached only the first would show.
            renderer->SetSharedMaterial(std::make_shared<engine::Material>());
            renderers[i] = renderer;
        }
        flash = body->AddComponent<FlashEffect>();
        flash->mrs = {renderers[0], renderers[1]};
        flash->flashSpeed = 0.1f;
        body->SetActive(true);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // Red alone is enough during the ramp, which runs through greys; the checks after EndFlash
    // compare the whole colour.
    float Rim(int i) const { return renderers[i]->material()->GetColor("_RimColor").r; }
    static void Frame() { engine::Runtime::Get().Frame(kFrame); }

    engine::MeshRenderer* renderers[2] = {};
    FlashEffect* flash = nullptr;
};

TEST_F(FlashEffectTest, TheRimBrightensToWhiteThenStartsAgainFromBlack) {
    ASSERT_EQ(flash->mats().size(), 2u);
    flash->StartFlash();
    // 0.02 s a frame over a 0.1 s ramp: a fifth brighter each frame, black again once past white.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0, 0.2f};
    for (float rim : expected) {
        Frame();
        EXPECT_NEAR(Rim(0), rim, 1e-4f);
        EXPECT_NEAR(Rim(1), rim, 1e-4f);
        EXPECT_EQ(flash->lastColor.a, 1);
    }
    // The loop left the rim at 0.2. If this call is ignored the next frame reads 0.4; a restart
    // from black would read 0.2 again.
    flash->StartFlash();
    Frame();
    EXPECT_NEAR(Rim(0), 0.4f, 1e-4f) << "a running flash is not restarted";

    flash->EndFlash();
    EXPECT_FALSE(flash->flashing());
    // A flash still running would lift the rim off black in this frame.
    Frame();
    EXPECT_EQ(renderers[0]->material()->GetColor("_RimColor"), engine::Color::Black());
    EXPECT_EQ(renderers[1]->material()->GetColor("_RimColor"), engine::Color::Black());
}

TEST(RoleCollisionHandlerTest, ScenesCanAttachItByName) {
    engine::Runtime::Reset();
    engine::GameObject* part = engine::GameObject::Create("Part");
    // The cast gives null for a null pointer as well as for a component of another type, so one
    // check covers both.
    EXPECT_NE(dynamic_cast<RoleCollisionHandler*>(part->AddComponent("RoleCollisionHandler")), nullptr);
    engine::Runtime::Reset();
}

} // namespace
