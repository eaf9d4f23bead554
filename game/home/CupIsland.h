#pragma once

#include "data/archives/EAwardType.h"
#include "game/home/HomeIsland.h"

namespace engine {
class GameObject;
class Renderer;
} // namespace engine

namespace Zor {

// The statue island: an alpaca statue in stone, silver or gold once the cup track has awarded one.
class CupIsland : public HomeIsland {
public:
    void Awake() override;
    void OnDestroy() override;

    // The statue island of the loaded home scene, or null.
    static inline engine::Ref<CupIsland> instance;

    static constexpr const char* kStoneMat = "Assets/ABData/Materials/Role/VuroVir_stone.mat";
    static constexpr const char* kSilverMat = "Assets/ABData/Materials/Role/VuroVir_silver.mat";
    static constexpr const char* kGoldMat = "Assets/ABData/Materials/Role/VuroVir_gold.mat";

    // The reveal after a statue cup was claimed: the statue grows in and the camera visits for 2.5 s.
    void Show();
    // None hides the island; a statue cup shows it in that material; anything else changes nothing.
    void RefreshCup(EAwardType cup);

    // The statue shown.
    EAwardType cup = EAwardType::None;

    // The statue's first renderer, under the child "zhanliyang".
    engine::Renderer* yangMat() const { return _yangMat.get(); }

protected:
    // The statue follows the cup track's best cup.
    void OnRevealed() override;

private:
    // The statue, child "zhanliyang", and its first renderer.
    engine::Ref<engine::GameObject> _statue;
    engine::Ref<engine::Renderer> _yangMat;
};

} // namespace Zor
