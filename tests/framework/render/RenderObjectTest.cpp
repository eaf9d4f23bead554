/*
 * Checks the preview rigs of RenderObject and the camera textures of RenderTextureHelper. The
 * first fixture builds rigs and characters in code and covers placement, layers, drawing, mounting
 * and release. The second adds shipped content and a ResourceManager, and covers mounting by
 * template path, either at once through Refresh or later through PreLoadPrefab. Destroyed objects
 * and camera passes are checked after a frame has run, because that is when they take effect.
 */
#include "framework/render/RenderObject.h"
#include "framework/render/RenderTextureHelper.h"
#include "framework/resources/ResourceManager.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/assets/Primitives.h"
#include "engine/render/assets/RenderTexture.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include "../../engine/core/LogCapture.h"
#include "../resources/ShippedContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Framework {
namespace {

constexpr int kRigLayer = 12;

class RenderObjectTest : public ::testing::Test {
protected:
    // The render system is added after the reset, so that it belongs to the runtime the test uses.
    // ResetPos is needed because rig places carry on from one rig to the next, across tests too.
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
        // Added last, because the component looks for its camera and mount as soon as it is added;
        // on a rig without children it would log errors.
        return rig->AddComponent<RenderObject>();
    }
    // The position away from the origin shows whether mounting resets it. The inactive hat shows
    // whether the layer reaches hidden parts, while staying out of the draws.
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
    // Each new rig moves 100 further along negative x: -100, -200, -300. After a reset the count
    // begins at -100 again, even though the earlier rigs still stand there.
    EXPECT_EQ(places, (std::vector<glm::vec3>{{-100, 10000, 0}, {-200, 10000, 0}, {-300, 10000, 0}}));
    RenderObject::ResetPos();
    EXPECT_EQ(MakeRig()->transform()->position(), glm::vec3(-100, 10000, 0));
}

TEST_F(RenderObjectTest, TheRigCameraSeesOnlyTheRigLayerAndDrawsIntoTheTexture) {
    RenderObject* rig = MakeRig();
    rig->Init(300, 400);
    ASSERT_TRUE(rig->renderCam);
    // Only bit 12 is set, 1 << 12 = 4096, so the camera leaves out objects on other layers.
    EXPECT_EQ(rig->renderCam->cullingMask, 1 << kRigLayer);
    EXPECT_EQ(rig->renderTexture->width(), 300);
    EXPECT_EQ(rig->renderTexture->depth(), 16);
    EXPECT_EQ(rig->renderCam->targetTexture(), rig->renderTexture);
    EXPECT_EQ(rig->_targetPos->gameObject()->name, "TargetPos");

    engine::GameObject* character = MakeCharacter("Dressed");
    rig->Refresh(character);
    EXPECT_EQ(character->transform()->parent(), rig->_targetPos.get());
    // The character stood at (4, 5, 6) before; mounted, it sits exactly on TargetPos.
    EXPECT_EQ(character->transform()->localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(character->transform()->GetChild(0)->gameObject()->layer(), kRigLayer) << "inactive parts too";
    engine::Runtime::Get().Frame(1.0f / 60);
    const engine::CameraPass& pass = engine::RenderSystem::Get().passes()[0];
    EXPECT_EQ(pass.target, rig->renderTexture.get());
    // One draw, for the body: the hat is on the rig's layer too but inactive.
    ASSERT_EQ(pass.draws.size(), 1u);
    EXPECT_EQ(pass.draws[0].renderer, character->GetComponent<engine::MeshRenderer>());

    rig->OnHide();
    // The passes belong to the last frame, so a new one must run before the hidden camera's pass
    // is gone.
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_TRUE(engine::RenderSystem::Get().passes().empty());
    rig->OnShow();
    EXPECT_TRUE(rig->renderCam->gameObject()->activeSelf());
}

TEST_F(RenderObjectTest, MountingASecondObjectDestroysTheFirst) {
    RenderObject* rig = MakeRig();
    // A Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<engine::GameObject> first(MakeCharacter("First"));
    engine::GameObject* second = MakeCharacter("Second");
    rig->Refresh(first.get());
    rig->Refresh(second);
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(first);
    EXPECT_EQ(rig->targetGo, second);
}

TEST_F(RenderObjectTest, ARigTemplateLackingItsCameraOrMountIsNamedInAnErrorAndStillTakesObjects) {
    LogCapture log;
    auto* rig = engine::GameObject::Create("BareRig")->AddComponent<RenderObject>();
    EXPECT_TRUE(log.Contains("error: preview rig BareRig lacks a camera"));
    EXPECT_TRUE(log.Contains("error: preview rig BareRig lacks TargetPos"));
    // With neither camera nor mount, these calls have to pass without a crash, and Refresh still
    // records the object.
    rig->Init(32, 32);
    rig->OnHide();
    engine::GameObject* character = MakeCharacter("Dressed");
    rig->Refresh(character);
    EXPECT_EQ(rig->targetGo, character);
}

TEST_F(RenderObjectTest, DestroyingTheRigReleasesItsTexture) {
    RenderObject* rig = MakeRig();
    rig->Init(64, 64);
    // Holding a share keeps the texture object alive past the rig, so the last check shows that
    // the rig released it explicitly.
    std::shared_ptr<engine::RenderTexture> texture = rig->renderTexture;
    // Creates the texture first; otherwise IsCreated could be false without any release.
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
    // The name and camera arrive only here, and the texture is made and attached to the camera in
    // this call.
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

TEST_F(RenderObjectTest, ATextureHelperTakesOnlyItsOwnEntryAwayWithIt) {
    auto* camera = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
    auto* renamed = engine::GameObject::Create("Portrait")->AddComponent<RenderTextureHelper>();
    renamed->Init("Closet", camera);
    // The second Init registers the same helper under a new name; once it is destroyed, neither
    // name may remain, or the static dictionary would keep a dangling pointer.
    renamed->Init("Wardrobe", camera);
    auto* first = engine::GameObject::Create("Badge")->AddComponent<RenderTextureHelper>();
    first->Init("Badge", camera);
    auto* second = engine::GameObject::Create("Badge")->AddComponent<RenderTextureHelper>();
    // Takes over the "Badge" entry from the first helper. When the first is destroyed it must see
    // that the entry is no longer its own and leave it.
    second->Init("Badge", camera);

    engine::Destroy(renamed->gameObject());
    engine::Destroy(first->gameObject());
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(RenderTextureHelper::HelperDic.contains("Closet"));
    EXPECT_FALSE(RenderTextureHelper::HelperDic.contains("Wardrobe"));
    ASSERT_TRUE(RenderTextureHelper::HelperDic.contains("Badge")) << "the later helper of that name stays";
    EXPECT_EQ(RenderTextureHelper::HelperDic.at("Badge"), second);
    engine::Destroy(second->gameObject());
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(RenderTextureHelper::HelperDic.contains("Badge"));
}

// Load paths have no extension; the shipped bundles add ".prefab" to them.
const std::string kDressed = "Assets/ABData/Prefabs/Dressed";
const std::string kLater = "Assets/ABData/Prefabs/Later";

// A rig over shipped content with one dressed character template.
class RenderObjectLoadTest : public RenderObjectTest {
protected:
    // The content is shipped before the ResourceManager is initialised, so the template is there
    // when it starts.
    void SetUp() override {
        RenderObjectTest::SetUp();
        content.Ship({Dressed()});
        engine::GameObject::Create("Main")->AddComponent<ResourceManager>()->Init();
    }
    // The scene goes first, then the loader's state, which would otherwise carry over into the
    // next test.
    void TearDown() override {
        RenderObjectTest::TearDown();
        ResourcesLoader::Reset();
    }
    static ShippedContent::Bundle Dressed() {
        return {kDressed + ".prefab", "prefab", R"({"name": "Dressed"})"};
    }
    // Frames enough for an asynchronous load to arrive.
    static void Frames() {
        for (int i = 0; i < 5; ++i) {
            engine::Runtime::Get().Frame(1.0f / 60);
        }
    }
    // An empty string stands for a rig with nothing mounted.
    static std::string Shown(const RenderObject* rig) { return rig->targetGo ? rig->targetGo->name : ""; }

    ShippedContent content{"render"};
};

TEST_F(RenderObjectLoadTest, TheTemplateShownIsNotMountedAgainHoweverItWasAskedFor) {
    enum class Way { Refresh, Preload };
    // Refresh mounts at once, while a preload needs frames to arrive; running them after both
    // treats the two ways alike.
    const auto show = [](RenderObject* rig, Way way) {
        way == Way::Refresh ? rig->Refresh(kDressed) : rig->PreLoadPrefab(kDressed);
        Frames();
    };
    for (Way first : {Way::Refresh, Way::Preload}) {
        // Four combinations, each on a new rig so that no earlier mount counts.
        for (Way second : {Way::Refresh, Way::Preload}) {
            SCOPED_TRACE(testing::Message() << "first " << int(first) << ", then " << int(second));
            RenderObject* rig = MakeRig();
            show(rig, first);
            // Watches the instance itself: had the second request mounted a new copy, this would
            // turn false, although the name would be the same.
            const engine::Ref<engine::GameObject> shown = rig->targetGo;
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->name, "Dressed(Clone)");
            show(rig, second);
            EXPECT_TRUE(shown) << "the object shown was replaced";
            EXPECT_EQ(rig->targetGo.get(), shown.get());
            // A request for what is already shown must not leave a preload marked as running.
            EXPECT_FALSE(rig->_startPreLoad);
        }
    }
}

TEST_F(RenderObjectLoadTest, ATemplateThatFailedToLoadIsTriedAgain) {
    RenderObject* rig = MakeRig();
    {
        LogCapture log;
        // Nothing is shipped under this path yet, so the load fails and logs it.
        rig->Refresh(kLater);
        EXPECT_TRUE(log.Contains("failed"));
    }
    EXPECT_EQ(Shown(rig), "");
    content.Ship({Dressed(), {kLater + ".prefab", "prefab", R"({"name": "Later"})"}});
    // Had the rig remembered the failed path as the one shown, this call would be skipped and the
    // rig would stay empty.
    rig->Refresh(kLater);
    EXPECT_EQ(Shown(rig), "Later(Clone)");
}

TEST_F(RenderObjectLoadTest, AnObjectMountedInsteadOfTheTemplateLetsTheTemplateBeShownAgain) {
    RenderObject* rig = MakeRig();
    rig->Refresh(kDressed);
    rig->Refresh(MakeCharacter("Own"));
    // Mounting the character directly must make the rig forget the template's path; otherwise this
    // request would look like a repeat and "Own" would stay.
    rig->Refresh(kDressed);
    EXPECT_EQ(Shown(rig), "Dressed(Clone)") << "after an object given directly";

    rig->Refresh(MakeCharacter("Own"));
    rig->PreLoadPrefab(kDressed);
    // Comes before any frame has run, so the preload is still under way. The frames that follow
    // give it time to arrive, and it must then leave "Own" in place.
    rig->Refresh(MakeCharacter("Own"));
    Frames();
    EXPECT_EQ(Shown(rig), "Own") << "a preload overtaken by a refresh mounts nothing";
    // The overtaken preload must not leave the path marked as shown or loading, or this request
    // would do nothing.
    rig->Refresh(kDressed);
    EXPECT_EQ(Shown(rig), "Dressed(Clone)") << "after a preload overtaken by a refresh";
}

} // namespace
} // namespace Framework
