#pragma once

#include "game/pools/BulletPoolMgr.h"
#include "game/pools/DiamondPoolMgr.h"
#include "game/pools/EftPoolMgr.h"

#include "engine/scene/Behaviour.h"

#include <any>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>

namespace Zor {

struct BulletGenerData;

// The game's object pools, a component on the main object: the bullets by bullet id, the effects by
// asset path and the dropped diamonds.
class PoolMgrCollection : public engine::Behaviour {
public:
    // Idle diamonds kept between uses.
    static constexpr int kDiamondCapacity = 20;
    // Idle bullets kept per bullet id.
    static constexpr int bulletPoolCapacity = 30;
    // Idle effects kept per path.
    static constexpr int effectPoolCapacity = 10;

    // An effect of that full asset path ("Assets/ABData/Effects/..."), shown, moved to position when
    // setPos, and taken back after destroyTime seconds. Its path's pool is made on first use and its
    // object on the entry's first use; the entry comes back without an object when the template
    // cannot be made. The caller may parent the object.
    std::shared_ptr<EftPoolObj> GenerateEft(const std::string& path, const glm::vec3& position, bool setPos,
                                            float destroyTime);
    // A bullet of the request's row, placed at its start and armed; its id's pool is made on first use
    // and its entry's bullet on the entry's first use. Null when no bullet row has the id; the entry
    // comes back without a bullet when the template cannot be made.
    std::shared_ptr<BulletPoolObj> GenerateBullet(const BulletGenerData& data);
    // Takes back a bullet that still exists into the pool of its id; anything else is left alone.
    void DespawnBullet(const std::string& bulletID, const std::shared_ptr<BulletPoolObj>& obj);
    // Takes back the effect of a boxed EftPoolParam, unparented, when it is still out; an effect
    // already back is left alone.
    void DespawnEft(const std::any& param);
    // Fills the diamond pool before a battle, so the fight itself makes no diamond.
    void PreLoadDiamond();
    // The game is over: the pools forget their idle objects, which the scene load destroys.
    void OnGameEnd();

    // One bullet pool per bullet id, made on first use and kept for the run.
    std::map<std::string, std::unique_ptr<BulletPoolMgr>, std::less<>> bulletPoolMgrsDic;
    // One effect pool per full asset path, made on first use and kept for the run.
    std::map<std::string, std::unique_ptr<EftPoolMgr>, std::less<>> eftPoolMgrsDic;
    // The pool of dropped diamonds, shared by the whole run.
    static inline DiamondPoolMgr diamondPoolMgr{kDiamondCapacity};
};

} // namespace Zor
