#pragma once

#include "game/home/ModelDress.h"

#include "engine/scene/Behaviour.h"

#include <vector>

namespace Zor {

// The closet display: two mannequins on "ModelPos_1" and "ModelPos_2", dressed in fixed outfits.
class Closet : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;

    static constexpr const char* kModelPath = "Assets/ABData/Prefabs/Roles/APR_VuroVir_Model";
    static constexpr int kModelCount = 2;

    // The outfits, the first for the first mannequin; a mannequin without one stays undressed.
    std::vector<ModelDress> modelDresses;
};

} // namespace Zor
