/*
 * Blends sampled clip values per target and property, then writes them to the scene. Add may be
 * called several times, and each call adds its weighted samples to the matching entries; Apply
 * divides by the gathered weight, sets the results and empties the list. Entries hold plain
 * Transform pointers, so the targets must stay alive from Add to Apply.
 */
#include "engine/animation/AnimationPose.h"

#include "engine/animation/AlphaTarget.h"
#include "engine/animation/AnimationClip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {

void AnimationPose::Add(const AnimationClip& clip, Transform& root, float time, float weight) {
    if (weight <= 0) {
        return;
    }
    float clipTime = clip.WrapTime(time);
    for (const AnimationCurve& curve : clip.curves) {
        Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
        if (!target || curve.keys.empty()) {
            continue;
        }
        glm::vec3 value = curve.Evaluate(clipTime);
        auto property = static_cast<int>(curve.property);
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.target == target && e.property == property; });
        if (it == entries_.end()) {
            // The zero quaternion is a neutral start for the sum: its dot product with the first
            // rotation is 0, so that one is taken unflipped.
            entries_.push_back({target, property, glm::vec3(0.0f), glm::quat(0, 0, 0, 0), 0, 0});
            it = entries_.end() - 1;
        }
        Entry& entry = *it;
        if (curve.property == CurveProperty::Rotation) {
            glm::quat q = Transform::Euler(value);
            // Keep to one hemisphere so the weighted sum blends the short way round.
            if (glm::dot(entry.rotation, q) < 0) {
                q = -q;
            }
            entry.rotation += q * weight;
        } else if (curve.property == CurveProperty::Active) {
            // The flag is replaced, not summed. Equal weights keep the earlier clip's flag, and
            // heaviest must be raised only after this test.
            if (weight > entry.heaviest) {
                entry.sum = value;
            }
        } else {
            entry.sum += value * weight;
        }
        entry.heaviest = std::max(entry.heaviest, weight);
        entry.weight += weight;
    }
}

void AnimationPose::Apply() {
    for (const Entry& entry : entries_) {
        Transform& target = *entry.target;
        // Dividing by the gathered weight gives full strength to a property that just one clip
        // drives: 10 at weight 0.25 sums to 2.5 and comes back as 10. The divisor is above zero
        // because Add turns away weights that are not.
        glm::vec3 value = entry.sum / entry.weight;
        switch (static_cast<CurveProperty>(entry.property)) {
        case CurveProperty::Position:
            target.SetLocalPosition(value);
            break;
        case CurveProperty::Rotation:
            target.SetLocalRotation(glm::normalize(entry.rotation));
            break;
        case CurveProperty::Scale:
            target.SetLocalScale(value);
            break;
        case CurveProperty::Alpha:
            for (const auto& component : target.gameObject()->components()) {
                if (auto* alpha = dynamic_cast<AlphaTarget*>(component.get())) {
                    alpha->SetAnimatedAlpha(value.x);
                }
            }
            break;
        case CurveProperty::Active:
            // Reads the sum itself because the flag was stored without its weight.
            target.gameObject()->SetActive(entry.sum.x >= 0.5f);
            break;
        }
    }
    entries_.clear();
}

} // namespace engine
