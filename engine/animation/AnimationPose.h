#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class AnimationClip;
class Transform;

// Gathers the weighted values of one or more clips sampled on one object, then sets them: positions,
// scales and alphas average by weight, rotations blend as quaternions, the active flag goes to the
// heaviest clip.
class AnimationPose {
public:
    void Clear() { entries_.clear(); }
    void Add(const AnimationClip& clip, Transform& root, float time, float weight);
    void Apply();

private:
    struct Entry {
        Transform* target;
        int property;
        glm::vec3 sum;
        glm::quat rotation;
        float weight;
        float heaviest;
    };

    std::vector<Entry> entries_;
};

} // namespace engine
