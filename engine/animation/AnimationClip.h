#pragma once

#include "engine/assets/Asset.h"

#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetJson;

// What a curve drives on its target: position, rotation (Euler degrees) and scale are local to the
// target's parent; alpha reaches the target's AlphaTarget components; active switches the object.
enum class CurveProperty { Position, Rotation, Scale, Alpha, Active };

struct Keyframe {
    float time = 0;
    // Alpha and active use x only.
    glm::vec3 value{0.0f};
};

// Keys of one property of one object, read with straight lines between keys (active steps).
struct AnimationCurve {
    // A path of child names below the animated object, "" for the object itself.
    std::string path;
    CurveProperty property = CurveProperty::Position;
    std::vector<Keyframe> keys;

    glm::vec3 Evaluate(float time) const;
};

// A named length of keyframed curves.
class AnimationClip : public Asset {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;

    // The clip time at a time since the start: wrapped when looping, held at the end otherwise.
    float WrapTime(float time) const;

    // JSON: name, length, loop, curves: [{path, property, keys: [[time, value or [x, y, z]], ...]}].
    static std::shared_ptr<AnimationClip> Decode(const std::string& path, std::string_view bytes);
    // The same from parsed JSON, read through `reader`, which names the asset in error lines and gives
    // the asset up when a value is of the wrong type.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, AssetJson& reader);
};

} // namespace engine
