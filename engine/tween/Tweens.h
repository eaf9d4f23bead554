#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {

class CanvasGroup;
class Graphic;
class Object;
class RectTransform;
class ScrollRect;
class Slider;
class Transform;

// The tweens game code starts, each running at once from the target's current value.
class Tweens {
public:
    static std::shared_ptr<Tween> Fade(Graphic* graphic, float alpha, float duration);
    static std::shared_ptr<Tween> Fade(CanvasGroup* group, float alpha, float duration);
    static std::shared_ptr<Tween> Move(Transform* transform, glm::vec3 position, float duration);
    static std::shared_ptr<Tween> LocalMove(Transform* transform, glm::vec3 position, float duration);
    static std::shared_ptr<Tween> AnchorPos(RectTransform* rect, glm::vec2 position, float duration);
    static std::shared_ptr<Tween> Scale(Transform* transform, glm::vec3 scale, float duration);
    // Turns to the rotation by the shortest way.
    static std::shared_ptr<Tween> LocalRotate(Transform* transform, glm::vec3 eulerDegrees, float duration);
    // Turns by the angles on top of the current rotation, whole turns included.
    static std::shared_ptr<Tween> LocalRotateBy(Transform* transform, glm::vec3 eulerDegrees, float duration);
    static std::shared_ptr<Tween> Value(Slider* slider, float value, float duration);
    static std::shared_ptr<Tween> NormalizedPos(ScrollRect* scroll, glm::vec2 position, float duration);
    // Any float: read once at the start through getter, written each step through setter.
    static std::shared_ptr<Tween> To(const Object* target, std::function<float()> getter,
                                     std::function<void(float)> setter, float value, float duration);
    static std::shared_ptr<Tween> DelayedCall(float delay, std::function<void()> callback,
                                              bool unscaled = false);
    static std::shared_ptr<Sequence> NewSequence();
    static int Kill(const Object* target, bool complete = false);

private:
    static std::shared_ptr<Tween> Start(const Object* target, float duration, Tween::Starter starter);
};

} // namespace engine
