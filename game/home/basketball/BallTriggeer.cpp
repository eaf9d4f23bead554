/*
 * Runs a ball from pick-up to throw and back. Touching it hangs it on the character's ground
 * marker, subscribes to the hand-up input and starts a power bar that LateUpdate sweeps up and
 * down; the hand-up turns the bar's value into a velocity and lets the ball go. _collisioned means
 * held and _throwPays means thrown and not yet scored; a pick-up clears the second and a release
 * clears the first before setting the second, so they are not both set. Losing the holder or
 * falling below the lost height sends the ball back to its start.
 */
#include "game/home/basketball/BallTriggeer.h"

#include "game/home/basketball/BasketballCourt.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleBottom.h"
#include "framework/events/Callback.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/util/Util.h"
#include "game/cameras/CameraMng.h"
#include "screens/notices/MainScreens.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

namespace Zor {

namespace {

// A late release overshoots along the world's forward axis by this much per unit of bar past the mark,
// an early one falls short by the other.
constexpr float kLateShift = 7;
constexpr float kEarlyShift = 5;
// The distance factor is the horizontal throw length over this, capped.
constexpr float kDistanceUnit = 10;
constexpr float kMaxGoalScore = 3;
// Flight times: an exact throw's window grows with the distance; any other throw's is fixed.
constexpr float kExactTimePerScore = 0.25f;
constexpr float kExactMinTime = 0.9f;
constexpr float kExactMaxTime = 1.5f;
constexpr float kLooseMinTime = 0.6f;
constexpr float kLooseMaxTime = 1.5f;
// An exact throw still goes long when a draw of 0-99 comes out above this, by 2 to 4 units.
constexpr int kMissDraw = 80;
constexpr float kMissMin = 2;
constexpr float kMissMax = 4;

} // namespace

void BallTriggeer::Fields(engine::FieldVisitor& visitor) {
    visitor("basket", basket);
    visitor("speed", speed);
}

void BallTriggeer::Start() {
    _originPos = transform()->position();
    _rg = gameObject()->GetComponent<engine::Rigidbody>();
    _originParent = transform()->parent();
    if (const engine::GameObject* hoop = basket.get()) {
        _baskPos = hoop->transform()->position();
    } else {
        engine::Log::Error("BallTriggeer on " + gameObject()->name + " has no basket; throws aim at the ball's start");
        _baskPos = _originPos;
    }
    if (!_rg) {
        engine::Log::Error("BallTriggeer on " + gameObject()->name + " has no rigid body; it cannot be thrown");
    }
}

void BallTriggeer::OnDestroy() {
    // The input action holds a callback bound to this ball, which must be gone before the ball is.
    UnRegisterInputAction();
    // The bar lives on its own canvas, which would otherwise outlast the court.
    if (engine::RectTransform* parent = sliderParent.get()) {
        engine::Destroy(parent->gameObject());
    }
}

Role* BallTriggeer::SelfRoleOf(const engine::GameObject* touched) {
    Role* self = CameraMng::SelfRole();
    // Searching upward from the touched object lets a collider on a child of the character count
    // as the character.
    const Role* toucher = touched ? touched->GetComponentInParent<Role>() : nullptr;
    return self && toucher == self ? self : nullptr;
}

void BallTriggeer::OnCollisionEnter(const engine::Collision& contact) {
    // A held ball ignores further touches, which would otherwise subscribe it to the input again.
    if (_collisioned) {
        return;
    }
    Role* role = SelfRoleOf(contact.gameObject);
    if (!role) {
        return;
    }
    if (PlayerArchive::ballCnt() <= 0) {
        MainScreens::Open(Framework::BasketBallUI, {this});
        return;
    }
    RoleBottom* bottom = role->rBottom.get();
    if (!bottom) {
        engine::Log::Error("BallTriggeer: the user's character has no ground marker; the ball stays");
        return;
    }
    _collisioned = true;
    _role = role;
    _throwPays = false;
    Framework::Util::ToggleRigibody(gameObject(), false);
    // A frozen body would keep its own pose while the marker moves; a kinematic one rides along.
    if (engine::Rigidbody* body = _rg.get()) {
        body->SetIsKinematic(true);
    }
    bottom->AddChild(gameObject());
    transform()->SetLocalPosition(kHoldPos);
    RegisterInputAction();
    ShowSlider();
}

void BallTriggeer::RegisterInputAction() {
    if (Role* role = _role.get(); role && role->rInput) {
        role->rInput->UpHandAction.Add(Framework::Bind<&BallTriggeer::OnHandUp>(this));
    }
}

void BallTriggeer::UnRegisterInputAction() {
    if (Role* role = _role.get(); role && role->rInput) {
        role->rInput->UpHandAction.Remove(Framework::Bind<&BallTriggeer::OnHandUp>(this));
    }
}

void BallTriggeer::OnHandUp() {
    engine::Log::Info("OnHand Up");
    if (!_collisioned) {
        return;
    }
    // Cleared first, so a second hand-up does nothing. If the character or the body is gone, no
    // ball is spent, but the input and the bar are still cleared below.
    _collisioned = false;
    Role* role = _role.get();
    engine::Rigidbody* body = _rg.get();
    if (role && body) {
        if (RoleBottom* bottom = role->rBottom.get()) {
            bottom->RemoveChild(gameObject());
        }
        transform()->SetParent(_originParent.get(), true);
        body->SetIsKinematic(false);
        Framework::Util::ToggleRigibody(gameObject(), true);
        // The bar's value has to be read before ResetSlider zeroes it; without a bar the throw
        // goes out at power 0.
        const engine::Slider* bar = _basketballSlider.get();
        body->SetVelocity(GetVelocity(bar ? bar->value() : 0));
        _throwPays = true;
        // The ball is paid for at the release, so one dropped by a lost holder costs nothing.
        PlayerArchive::CostBall();
        if (BasketballCourt* court = BasketballCourt::instance.get()) {
            court->RefreshBall();
        }
    }
    UnRegisterInputAction();
    HideSlider();
    ResetSlider();
}

// Picks a landing offset d from the ball's current position and a flight time t, then solves d =
// v*t + g*t*t/2 for the velocity v. For the same d, a longer t gives a higher, slower arc.
glm::vec3 BallTriggeer::GetVelocity(float power) {
    glm::vec3 d = _baskPos - transform()->position();
    const float p = power - kExactPower;
    const glm::vec3 forward(0, 0, 1);
    // p is how far the bar is past the mark. At p = 0.1 the aim moves 0.7 forward, at p = -0.1 it
    // moves 0.5 back, along the world's z and not along the line of the throw.
    d += forward * p * (p > 0 ? kLateShift : kEarlyShift);
    // Measured after the power shift but before the random long miss below, so that miss does not
    // raise the pay. A horizontal length of 12 gives 1.2; from 30 on it stays at 3.
    goalScore = std::min(std::hypot(d.x, d.z) / kDistanceUnit, kMaxGoalScore);
    float t = 0;
    if (std::abs(p) < kExactWindow) {
        // At a factor of 1.2 the base is 0.3, so the flight takes 1.2 to 1.8 seconds; at the cap
        // of 3 it takes 1.65 to 2.25.
        const float base = kExactTimePerScore * goalScore;
        t = engine::Random::Range(base + kExactMinTime, base + kExactMaxTime);
        if (engine::Random::Range(0, 100) > kMissDraw) {
            d += forward * engine::Random::Range(kMissMin, kMissMax);
        }
    } else {
        t = engine::Random::Range(kLooseMinTime, kLooseMaxTime);
    }
    // With gravity at -10 on y, a rise of 2 in 1 second needs 2 + 5 = 7 upward; x and z are plain
    // distance over time. t is at least 0.6, so there is no division by zero.
    return (d - 0.5f * engine::Physics::gravity() * t * t) / t;
}

engine::Camera* BallTriggeer::ViewCamera() {
    engine::Camera* self = CameraMng::SelfCamera();
    return self ? self : engine::Camera::main();
}

bool BallTriggeer::TakeThrowScore() {
    const engine::Rigidbody* body = _rg.get();
    // A refusal leaves _throwPays as it is: a ball that enters on its way up can still pay when
    // the same throw brings it down through the hoop.
    if (!_throwPays || _collisioned || !body || body->velocity().y >= 0) {
        return false;
    }
    _throwPays = false;
    return true;
}

void BallTriggeer::BackToInit() {
    _throwPays = false;
    transform()->SetPosition(_originPos);
    if (engine::Rigidbody* body = _rg.get()) {
        body->SetPosition(_originPos);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void BallTriggeer::MakeSlider() {
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* made = loader ? loader->InstantiatePrefab(kSliderPath) : nullptr;
    engine::Transform* barAt = made ? made->transform()->Find("Slider") : nullptr;
    engine::GameObject* bar = barAt ? barAt->gameObject() : nullptr;
    // Nothing is stored before this check, so a failed attempt leaves no half-made bar and the
    // next pick-up tries again.
    if (!bar || !bar->GetComponent<engine::Slider>()) {
        engine::Log::Error(std::string("BallTriggeer: no power bar \"Slider\" made from ") + kSliderPath);
        if (made) {
            engine::Destroy(made);
        }
        return;
    }
    sliderParent = made->GetComponent<engine::RectTransform>();
    _basketballSlider = bar->GetComponent<engine::Slider>();
    _sliderRT = bar->GetComponent<engine::RectTransform>();
    const engine::Transform* anchor = made->transform()->Find("DiamondEffect");
    diamondEffect = anchor ? anchor->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Transform* fill = bar->transform()->Find("Fill");
    _fillImg = fill ? fill->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!diamondEffect || !_fillImg) {
        engine::Log::Error(std::string("BallTriggeer: ") + kSliderPath + " lacks \"DiamondEffect\" or \"Slider/Fill\"");
    }
}

void BallTriggeer::ShowSlider() {
    if (!_basketballSlider) {
        MakeSlider();
    }
    if (engine::RectTransform* parent = sliderParent.get()) {
        parent->gameObject()->SetActive(true);
    }
    _showSlider = _basketballSlider.get() != nullptr;
}

void BallTriggeer::HideSlider() {
    _showSlider = false;
    if (engine::RectTransform* parent = sliderParent.get()) {
        parent->gameObject()->SetActive(false);
    }
}

void BallTriggeer::ResetSlider() {
    if (engine::Slider* bar = _basketballSlider.get()) {
        bar->SetValue(0);
    }
    if (engine::Image* fill = _fillImg.get()) {
        fill->fillAmount = 0;
    }
    _ratio = 1;
    speed = kStartSpeed;
}

void BallTriggeer::LateUpdate() {
    if (_collisioned) {
        // Comes first, because a drop hides the bar and so spares this frame's UpdateSlider.
        DropFromLostHolder();
    }
    if (_showSlider) {
        UpdateSlider();
    }
    if (transform()->position().y < kLostHeight) {
        BackToInit();
    }
}

// Undoes the pick-up without a throw when the holder is gone, dead or outside: the ball is
// unhooked and freed much as in OnHandUp, but gets no throw velocity and returns to its start.
void BallTriggeer::DropFromLostHolder() {
    Role* role = _role.get();
    if (role && !role->IsDead && !role->IsOutside) {
        return;
    }
    _collisioned = false;
    if (RoleBottom* bottom = role ? role->rBottom.get() : nullptr) {
        bottom->RemoveChild(gameObject());
    }
    transform()->SetParent(_originParent.get(), true);
    if (engine::Rigidbody* body = _rg.get()) {
        body->SetIsKinematic(false);
    }
    Framework::Util::ToggleRigibody(gameObject(), true);
    BackToInit();
    UnRegisterInputAction();
    HideSlider();
    ResetSlider();
}

void BallTriggeer::UpdateSlider() {
    engine::Slider* bar = _basketballSlider.get();
    if (!bar) {
        _showSlider = false;
        return;
    }
    const Role* role = _role.get();
    const RoleBottom* bottom = role ? role->rBottom.get() : nullptr;
    engine::RectTransform* parent = sliderParent.get();
    engine::RectTransform* rect = _sliderRT.get();
    if (bottom && parent && rect) {
        const glm::vec3 side = bottom->transform()->position() + glm::vec3(kSliderSide, 0, 0);
        const glm::vec2 local = Framework::Util::WorldToUIPos(side, ViewCamera(), parent, nullptr);
        rect->SetAnchoredPosition(Framework::Util::LocalToAnchoredPos(*rect, *parent, local));
    }
    // One step of the sweep. At speed 1, a frame of 0.02 seconds takes 0.99 to 1.01, which turns
    // the direction to down and adds one speed step; reaching 0 turns it up and adds another,
    // until the cap holds.
    const float value = bar->value() + engine::Time::deltaTime() * _ratio * speed;
    if (value >= 1) {
        _ratio = -1;
        speed += kSpeedStep;
    } else if (value <= 0) {
        _ratio = 1;
        speed += kSpeedStep;
    }
    speed = std::min(speed, kMaxSpeed);
    bar->SetValue(value);
    if (engine::Image* fill = _fillImg.get()) {
        // The bar's own value is used, since the sum above can run past 0 or 1.
        fill->fillAmount = bar->value();
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BallTriggeer)
