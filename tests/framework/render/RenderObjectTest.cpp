#include "framework/render/RenderObject.h"
#include "framework/render/RenderTextureHelper.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/assets/Primitives.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace Framework {
namespace {

constexpr int kRigLayer = 12;

class RenderObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Runtime::Get().AddSystem(&engine::RenderSystem::Get());
        RenderObject::ResetPos();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // The closet's template: a rig on its own layer with a camera and a mount below it.
    static RenderObject* MakeRig() {
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        rig->SetLayer(kRigLayer);
        engine::GameObject::Create("Camera", rig->transform())->AddComponent<engine::Camera>();
        engine::GameObject* stage = engine::GameObject::Create("Stage", rig->transform());
        engine::GameObject::Create("TargetPos", stage->transform());
        return rig->AddComponent<RenderObject>();
    }
    static engine::GameObject* MakeCharacter(const char* name) {
        engine::GameObject* body = engine::GameObject::Create(name);
        body->transform()->SetPosition({4, 5, 6});
        body->AddComponent<engine::MeshRenderer>()->SetSharedMesh(
            engine::Primitives::Get(engine::PrimitiveType::Capsule));
        engine::GameObject* hat = engine::GameObject::Create("Hat", body->transform());
        hat->AddComponent<engine::MeshRenderer>()->SetSharedMesh(
            engine::Primitives::Get(engine::PrimitiveType::Cube));
        hat->SetActive(false);
        return body;
    }
};

TEST_F(RenderObjectTest, RigsStandAHundredUnitsApartFromTheLastReset) {
    std::vector<glm::vec3> places;
    for (int i = 0; i < 3; ++i) {
        places.push_back(MakeRig()->transform()->position());
    }
    EXPECT_EQ(places, (std::vector<glm::vec3>{{-100, 10000, 0}, {-200, 10000, 0}, {-300, 10000, 0}}));
    RenderObject::ResetPos();
    EXPECT_EQ(MakeRig()->transform()->position(), glm::vec3(-100, 10000, 0));
}

TEST_F(RenderObjectTest, TheRigCameraSeesOnlyTheRigLayerAndDrawsIntoTheTexture) {
    RenderObject* rig = MakeRig();
    rig->Init(300, 400);
    ASSERT_TRUE(rig->renderCam);
    EXPECT_EQ(rig->renderCam->cullingMask, 1 << kRigLayer);
    EXPECT_EQ(rig->renderTexture->width(), 300);
    EXPECT_EQ(rig->renderTexture->depth(), 16);
    EXPECT_EQ(rig->renderCam->targetTexture(), rig->renderTexture);
    EXPECT_EQ(rig->_targetPos->gameObject()->name, "TargetPos");

    engine::GameObject* character = MakeCharacter("Dressed");
    rig->Refresh(character);
    EXPECT_EQ(character->transform()->parent(), rig->_targetPos.get());
    EXPECT_EQ(character->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(character->transform()->GetChild(0)->gameObject()->layer(), kRigLayer) << "inactive parts too";
    engine::Runtime::Get().Frame(1.0f / 60);
    const engine::CameraPass& pass = engine::RenderSystem::Get().passes()[0];
    EXPECT_EQ(pass.target, rig->renderTexture.get());
    ASSERT_EQ(pass.draws.size(), 1u);
    EXPECT_EQ(pass.draws[0].renderer, character->GetComponent<engine::MeshRenderer>());

    rig->OnHide();
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_TRUE(engine::RenderSystem::Get().passes().empty());
    rig->OnShow();
    EXPECT_TRUE(rig->renderCam->gameObject()->activeSelf());
}

TEST_F(RenderObjectTest, MountingASecondObjectDestroysTheFirst) {
    RenderObject* rig = MakeRig();
    engine::Ref<engine::GameObject> first(MakeCharacter("First"));
    engine::GameObject* second = MakeCharacter("Second");
    rig->Refresh(first.get());
    rig->Refresh(second);
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(first);
    EXPECT_EQ(rig->targetGo, second);
}

TEST_F(RenderObjectTest, DestroyingTheRigReleasesItsTexture) {
    RenderObject* rig = MakeRig();
    rig->Init(64, 64);
    std::shared_ptr<engine::RenderTexture> texture = rig->renderTexture;
    texture->Create();
    engine::Destroy(rig->gameObject());
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(texture->IsCreated());
}

TEST_F(RenderObjectTest, TheTextureHelperGivesItsCamera256SquareTexturesAndRegistersByName) {
    engine::GameObject* object = engine::GameObject::Create("Portrait");
    auto* helper = object->AddComponent<RenderTextureHelper>();
    EXPECT_FALSE(helper->RT) << "no camera, nothing made";
    auto* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    helper->Init("Portrait", camera);
    ASSERT_TRUE(helper->RT);
    EXPECT_EQ(helper->RT->width(), 256);
    EXPECT_EQ(helper->RT->depth(), 32);
    EXPECT_EQ(helper->RT->antiAliasing(), 2);
    EXPECT_EQ(camera->targetTexture(), helper->RT);
    EXPECT_EQ(RenderTextureHelper::HelperDic.at("Portrait"), helper);
    engine::Destroy(object);
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(RenderTextureHelper::HelperDic.contains("Portrait"));
}

} // namespace
} // namespace Framework
