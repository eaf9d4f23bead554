/*
 * Turns linear progress into eased progress. Evaluate clamps its input and picks a curve; the in
 * curves are written out, while most out and in-out forms are derived from them by mirroring.
 * Bounce goes the other way, with the out curve as its base. Back and elastic curves leave the
 * range 0 to 1 on their way, so whoever applies the result must accept that.
 */
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Because n equals d squared, neighbouring arcs meet at height 1: the first gives n / (d * d)
    // = 1 at t = 1 / d, and the second starts there with 0.25 + 0.75. Changing one constant alone
    // breaks the joins.
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The in-out form of a curve: the in curve on the first half, the mirrored in curve on the second.
template <class In> float InOut(float t, In in) {
    // With a square curve, 0.25 gives 0.25 * 0.5 = 0.125 and 0.75 gives 1 - 0.125 = 0.875. Both
    // halves meet at 0.5.
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

float InPower(float t, int power) {
    return std::pow(t, static_cast<float>(power));
}

float InExpo(float t) {
    // The formula alone would give 2^-10, about 0.001, at 0, and the tween would start with a
    // small jump.
    return t <= 0 ? 0 : std::exp2(10 * t - 10);
}

float InBack(float t) {
    // The bracket is negative up to t of about 0.63, so the curve first backs away from its start:
    // 0.5 gives about -0.088.
    return t * t * ((kBack + 1) * t - kBack);
}

float InElastic(float t) {
    // The ends are fixed by hand, as the formula gives about -0.0005 at 0.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}

float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

// Out curves are in curves played backwards.
template <class In> float Out(float t, In in) {
    return 1 - in(1 - t);
}

} // namespace

float Easing::Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Out and InOut call a curve with one argument, so the exponent is bound here.
    auto power = [](int p) { return [p](float x) { return InPower(x, p); }; };
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return Out(t, InSine);
    case Ease::InOutSine:
        return InOut(t, InSine);
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return Out(t, power(2));
    case Ease::InOutQuad:
        return InOut(t, power(2));
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return Out(t, power(3));
    case Ease::InOutCubic:
        return InOut(t, power(3));
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return Out(t, power(4));
    case Ease::InOutQuart:
        return InOut(t, power(4));
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return Out(t, InExpo);
    case Ease::InOutExpo:
        return InOut(t, InExpo);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return Out(t, InBack);
    case Ease::InOutBack:
        return InOut(t, InBack);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return Out(t, InElastic);
    case Ease::InOutElastic:
        return InOut(t, InElastic);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(t, InBounce);
    }
    return t;
}

} // namespace engine
