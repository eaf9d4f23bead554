#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class GameObject;
class Image;
class RectTransform;
class Rigidbody;
class Slider;
class Transform;
} // namespace engine

namespace Zor {

class Role;

// The court's ball: the user's character picks it up by walking into it (one ball of the stored stock
// per throw; with none the ball purchase screen opens), a power bar swings beside the character, and
// lifting the finger throws the ball on an arc toward the hoop.
class BallTriggeer : public engine::Behaviour {
public:
    static constexpr const char* kSliderPath = "Assets/ABData/Prefabs/UI/BasketBallSlider";
    // Where the held ball rides, local to the character's ground marker.
    static constexpr glm::vec3 kHoldPos{0, 5, 1};
    // The bar's swing rate at rest, its gain at every turn and its top.
    static constexpr float kStartSpeed = 0.65f;
    static constexpr float kSpeedStep = 0.25f;
    static constexpr float kMaxSpeed = 2;
    // The bar's value that throws exactly; a release this close to it counts as exact.
    static constexpr float kExactPower = 0.6f;
    static constexpr float kExactWindow = 0.05f;
    // A ball that falls below this height is put back.
    static constexpr float kLostHeight = -5;
    // The bar stands this far beside the character, along world +x.
    static constexpr float kSliderSide = 3;

    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& contact) override;

    // The ball back at its start position, at rest and free.
    void BackToInit();
    // The throw's start velocity for the bar value: exact near 0.6, long when released late, short early.
    glm::vec3 GetVelocity(float power);
    // The finger was lifted while the ball is held: the throw.
    void OnHandUp();
    void ShowSlider();
    void HideSlider();
    void RegisterInputAction();
    void UnRegisterInputAction();
    // The hoop asks once per scoring entry: true only for the first entry of a thrown ball on its way
    // down; the throw's payment is then used up.
    bool TakeThrowScore();
    // The camera the player sees the court through: the user's character's, else the main one.
    static engine::Camera* ViewCamera();

    engine::Rigidbody* rg() const { return _rg.get(); }
    bool holding() const { return _collisioned; }
    bool showingSlider() const { return _showSlider; }
    engine::Slider* basketballSlider() const { return _basketballSlider.get(); }

    // The hoop; its position at start is the aim point.
    engine::Ref<engine::GameObject> basket;
    // The bar's swing rate and direction (+1 or -1).
    float speed = kStartSpeed;
    float _ratio = 1;
    // The last throw's distance factor, 0 to 3: the payment grows with it.
    float goalScore = 0;
    // The bar's parent canvas rectangle and the reward anchor beside the bar.
    engine::Ref<engine::RectTransform> sliderParent;
    engine::Ref<engine::RectTransform> diamondEffect;

private:
    // The bar made from its template on first use, found again when shown later.
    void MakeSlider();
    // One frame of the bar: placed beside the character, swung, shown.
    void UpdateSlider();
    // The bar at rest: value and fill 0, swing reset.
    void ResetSlider();
    // A holder that died or left the island lets go: the ball goes back to its start, no ball spent.
    void DropFromLostHolder();
    // The user's character that the touched object belongs to, or null.
    static Role* SelfRoleOf(const engine::GameObject* touched);

    // The power bar, its fill image and its rectangle.
    engine::Ref<engine::Slider> _basketballSlider;
    engine::Ref<engine::Image> _fillImg;
    engine::Ref<engine::RectTransform> _sliderRT;
    // The bar is shown and swinging.
    bool _showSlider = false;
    // The ball is held.
    bool _collisioned = false;
    // The character holding the ball, or the last one that did.
    engine::Ref<Role> _role;
    // The ball's body, start position and start parent, taken at start.
    engine::Ref<engine::Rigidbody> _rg;
    glm::vec3 _originPos{0};
    engine::Ref<engine::Transform> _originParent;
    // The aim point: the hoop's position at start.
    glm::vec3 _baskPos{0};
    // A throw left the hand and has not paid yet: it pays at most once, however often it enters.
    bool _throwPays = false;
};

} // namespace Zor
