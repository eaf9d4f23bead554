#include "fighters/weapons/WeaponsDatabase.h"

#include "game/Const.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LayerMask.h"

namespace Zor {

void WeaponsDatabase::Init() {
    using engine::LayerMask;
    wallMask = LayerMask::GetMask({Const::WallLayerMask});
    itemMask = LayerMask::GetMask({Const::ItemLayerName});
    blockMask = LayerMask::GetMask({Const::BlockMask});
    roleMask = LayerMask::GetMask({Const::RoleLayerMask});
    battleCoinMask = LayerMask::GetMask({Const::BattleCoinMask});
    groundMask = LayerMask::GetMask({Const::GroundLayerMask});
    groundAndWallMask = LayerMask::GetMask({Const::GroundLayerMask, Const::WallLayerMask});
    ballMask = LayerMask::GetMask({Const::BallMask});
    roleAndWallMask = LayerMask::GetMask({Const::WallLayerMask, Const::BallMask, Const::RoleLayerMask});
    onlyGroundLayer = LayerMask::NameToLayer(Const::OnlyGroundMask);
    roleLayer = LayerMask::NameToLayer(Const::RoleLayerMask);
    blockLayer = LayerMask::NameToLayer(Const::BlockMask);
    groundLayer = LayerMask::NameToLayer(Const::GroundLayerMask);
    wallLayer = LayerMask::NameToLayer(Const::WallLayerMask);
    riderLayer = LayerMask::NameToLayer(Const::RiderMask);
    ballLayer = LayerMask::NameToLayer(Const::BallMask);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WeaponsDatabase)
