#pragma once

#include "fighters/dress/RoleDressItem.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Material;
class Texture;
class Transform;
} // namespace engine

namespace StaticData {
class SDDress;
}

namespace Zor {

class APRController;
class Role;

// Puts costumes on a character's body (or a closet display model) and carries the drop-in parachute.
// The skin is a texture in the body material, which this object owns as its own copy so that no other
// fighter changes with it; head, body and neck costumes are template copies hung on the matching bones.
class RoleDress : public engine::Behaviour {
public:
    // The parachute opens once ground lies this far below the root during the drop-in.
    static constexpr float kParachuteOpenHeight = 45.0f;
    static constexpr const char* kParachutePath = "Assets/ABData/Prefabs/Parachute/jiangluosan02";
    static constexpr const char* kSkinTexturePath = "Assets/ABData/Textures/Roles/";
    // The parachute's animation states: unfolding and folding.
    static constexpr const char* kParachuteOpenState = "jiangluosan01";
    static constexpr const char* kParachuteCloseState = "jiangluosan02";

    void Awake() override;
    void Start() override;
    void Update() override;

    // Takes the character and ragdoll of this object; the first call also builds the slots on the bones.
    void Init(engine::Transform* headTran, engine::Transform* neckTran, engine::Transform* bodyTran);
    // Wears the stored outfit (worn and tried costumes) in place of everything worn now.
    void RefreshSkin();
    // Wears the costume of that id in its slot, taking off what was there; an id without a row is ignored.
    void AddDress(const std::string& dressId);
    void AddDressToBody(const StaticData::SDDress& sdDress);
    // Takes off what the slot (an EDressType value) holds; the skin slot gets the default skin back.
    void TakeOff(int equipType);
    void TakeOffAll();
    void SetSkinDefault();
    // A computer fighter's outfit: every slot with even odds, a uniformly chosen costume of its kind.
    void RandomSkin();
    // Alpaca fighters get a fresh folded parachute at every game start.
    void OnGameStart();
    void DressParachute();
    void OpenParachute();
    void CloseParachute();
    // Hides the parachute.
    void StopParachute();

    bool openParachute() const { return openParachute_; }
    void SetOpenParachute(bool open) { openParachute_ = open; }

    // The body material: this object's own copy, drawn by every body renderer.
    engine::Material* bodyMaterial() const { return _mat.get(); }
    // The parachute instance, if any.
    engine::GameObject* parachute() const { return _parachute.get(); }
    // The worn piece of a bone slot; null for the skin and foot slots or before Init.
    const RoleDressItem* WornItem(int equipType) const;

private:
    // Makes this object's own copy of the first renderer's material and gives it to every renderer
    // under the object that drew with the same shared material.
    void TakeBodyMaterial();
    void WearSkin(const StaticData::SDDress& sdDress);
    void WearOnBone(const StaticData::SDDress& sdDress);
    // The ragdoll's drop-in watch: opens the parachute near the ground, folds it after landing.
    void UpdateParachute();

    // Worn pieces per slot: Head, Body and Neck one each on its bone, Foot an empty list, no Skin entry.
    std::map<int, std::vector<RoleDressItem>> _dressItems;
    // The holder recorded as the user of the current skin texture; a child of this object, so it lives
    // as long as the character, which may outlive the scene.
    engine::Ref<engine::GameObject> _skinGo;
    // The body material, this object's own copy.
    std::shared_ptr<engine::Material> _mat;
    // The body material's main texture at creation: the default skin.
    std::shared_ptr<engine::Texture> _defaultTex;
    // The slots have been built.
    bool _inited = false;
    // The parachute instance, if any.
    engine::Ref<engine::GameObject> _parachute;
    // The character on this object; none on display models.
    engine::Ref<Role> _role;
    // The parachute is open.
    bool openParachute_ = false;
    // Layer mask of the ground layer.
    int _groundLayerMask = 0;
    // The ragdoll on this object.
    engine::Ref<APRController> _apr;
    // The parachute's animation.
    engine::Ref<engine::Animator> _parachuteAniamtor;
};

} // namespace Zor
