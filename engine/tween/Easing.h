#pragma once

namespace engine {

// The curve a tween follows from start (0) to end (1).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

// Robert Penner's easing equations, each mapping 0 to 0 and 1 to 1.
class Easing {
public:
    static float Evaluate(Ease ease, float t);
};

} // namespace engine
