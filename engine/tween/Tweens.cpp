/*
 * Builds ready-made tweens for common properties. Each one pairs a starter, which reads the
 * current value when the tween begins, with an applier that writes the blended value, and Start
 * registers it with TweenSystem. The target is captured as a plain pointer; Tween::Goto checks
 * that it is alive before calling either function. The returned tween can still be given a delay,
 * loops or another ease before it first steps.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/core/CanvasGroup.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Graphic.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"

namespace engine {

namespace {

// A starter that reads the value once and moves it toward the end by linear blending.
template <class T, class Get, class Set> Tween::Starter Blend(T* target, Get get, Set set, auto end) {
    // The start is read after the delay and not when the tween is built, so a tween in a sequence
    // continues from where the one before it left the value. From 0.2 to 1, an eased 0.5 sets 0.6.
    // The target must not be null: a tween without a target counts as alive, and get would
    // dereference it.
    return [target, get, set, end]() -> Tween::Applier {
        const auto start = get(*target);
        return [target, set, start, end](float t) { set(*target, start + (end - start) * t); };
    };
}

} // namespace

std::shared_ptr<Tween> Tweens::Start(const Object* target, float duration, Tween::Starter starter) {
    auto tween = std::make_shared<Tween>(target, duration, std::move(starter));
    // The system holds its own reference, so callers may drop the returned pointer. The first step
    // comes with a later OnLateFrame, not inside this call.
    TweenSystem::Get().Add(tween);
    return tween;
}

std::shared_ptr<Tween> Tweens::Fade(Graphic* graphic, float alpha, float duration) {
    // Only the alpha channel is read and written, so other code can change the colour while the
    // fade runs.
    return Start(graphic, duration,
                 Blend(
                     graphic, [](Graphic& g) { return g.color.a; },
                     [](Graphic& g, float a) { g.color.a = a; }, alpha));
}

std::shared_ptr<Tween> Tweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Start(group, duration,
                 Blend(
                     group, [](CanvasGroup& g) { return g.alpha; },
                     [](CanvasGroup& g, float a) { g.alpha = a; }, alpha));
}

std::shared_ptr<Tween> Tweens::Move(Transform* transform, glm::vec3 position, float duration) {
    return Start(transform, duration,
                 Blend(
                     transform, [](Transform& t) { return t.position(); },
                     [](Transform& t, glm::vec3 p) { t.SetPosition(p); }, position));
}

std::shared_ptr<Tween> Tweens::LocalMove(Transform* transform, glm::vec3 position, float duration) {
    return Start(transform, duration,
                 Blend(
                     transform, [](Transform& t) { return t.localPosition(); },
                     [](Transform& t, glm::vec3 p) { t.SetLocalPosition(p); }, position));
}

std::shared_ptr<Tween> Tweens::AnchorPos(RectTransform* rect, glm::vec2 position, float duration) {
    return Start(rect, duration,
                 Blend(
                     rect, [](RectTransform& r) { return r.anchoredPosition(); },
                     [](RectTransform& r, glm::vec2 p) { r.SetAnchoredPosition(p); }, position));
}

std::shared_ptr<Tween> Tweens::Scale(Transform* transform, glm::vec3 scale, float duration) {
    return Start(transform, duration,
                 Blend(
                     transform, [](Transform& t) { return t.localScale(); },
                     [](Transform& t, glm::vec3 s) { t.SetLocalScale(s); }, scale));
}

std::shared_ptr<Tween> Tweens::LocalRotate(Transform* transform, glm::vec3 eulerDegrees, float duration) {
    const glm::quat end = Transform::Euler(eulerDegrees);
    return Start(transform, duration, [transform, end]() -> Tween::Applier {
        const glm::quat start = transform->localRotation();
        // glm::slerp takes the shorter arc, so a target 270 degrees away is reached by turning 90
        // degrees the other way. Use LocalRotateBy for longer turns.
        return [transform, start, end](float t) { transform->SetLocalRotation(glm::slerp(start, end, t)); };
    });
}

std::shared_ptr<Tween> Tweens::LocalRotateBy(Transform* transform, glm::vec3 eulerDegrees, float duration) {
    return Start(transform, duration, [transform, eulerDegrees]() -> Tween::Applier {
        const glm::quat start = transform->localRotation();
        return [transform, start, eulerDegrees](float t) {
            // Scaling the angles and not blending two quaternions allows full turns: 360 degrees
            // at an eased 0.25 is a 90 degree turn, whereas slerp would see equal ends and stay
            // still. Multiplying on the right turns about the axes of the starting rotation.
            transform->SetLocalRotation(start * Transform::Euler(eulerDegrees * t));
        };
    });
}

std::shared_ptr<Tween> Tweens::Value(Slider* slider, float value, float duration) {
    return Start(
        slider, duration,
        Blend(
            slider, [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValue(v); }, value));
}

std::shared_ptr<Tween> Tweens::NormalizedPos(ScrollRect* scroll, glm::vec2 position, float duration) {
    return Start(scroll, duration,
                 Blend(
                     scroll, [](ScrollRect& s) { return s.normalizedPosition(); },
                     [](ScrollRect& s, glm::vec2 p) { s.SetNormalizedPosition(p); }, position));
}

std::shared_ptr<Tween> Tweens::To(const Object* target, std::function<float()> getter,
                                  std::function<void(float)> setter, float value, float duration) {
    // The target serves only as a life check here. If it is null, whatever getter and setter refer
    // to must outlive the tween.
    return Start(target, duration, [getter, setter, value]() -> Tween::Applier {
        const float start = getter();
        return [setter, start, value](float t) { setter(start + (value - start) * t); };
    });
}

std::shared_ptr<Tween> Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    // With no duration, the tween completes on the first step at or past its delay. Having no
    // target, it cannot be found by Kill(target), so keep the returned pointer to cancel it.
    auto tween = Start(nullptr, 0, nullptr);
    tween->SetDelay(delay).SetUpdate(unscaled).OnComplete(std::move(callback));
    return tween;
}

std::shared_ptr<Sequence> Tweens::NewSequence() {
    auto sequence = std::make_shared<Sequence>();
    // The sequence is running while still empty. Add its items before the next tween step, or it
    // completes at once with a duration of zero.
    TweenSystem::Get().Add(sequence);
    return sequence;
}

int Tweens::Kill(const Object* target, bool complete) {
    // A null target matches nothing and gives 0. Tweens taken over by a sequence are not found
    // either, since Insert removed them from the system.
    return TweenSystem::Get().Kill(target, complete);
}

} // namespace engine
