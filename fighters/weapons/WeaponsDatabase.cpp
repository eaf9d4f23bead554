/*
 * Builds the lookups combat code reads: physics layers and masks, weapon rows joined with their
 * bullet and super-skill rows, and target kinds mapped to layers. Init fills them all, so before
 * it runs GetWeaponData finds nothing. The joined records point into the static tables, which must
 * stay loaded and in place while the records are in use.
 */
#include "fighters/weapons/WeaponsDatabase.h"

#include "data/static/SDBullet.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponBigMove.h"
#include "game/Const.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/serial/Fields.h"

namespace Zor {

namespace {

// The row of that id in a table, or null for an empty id.
template <class Row> const Row* FindRow(const std::string& id) {
    return id.empty() ? nullptr : Row::GetData(id);
}

} // namespace

void WeaponsDatabase::Fields(engine::FieldVisitor& visitor) {
    visitor("rimColor", rimColor);
}

void WeaponsDatabase::Init() {
    using engine::LayerMask;
    wallMask = LayerMask::GetMask({Const::WallLayerMask});
    itemMask = LayerMask::GetMask({Const::ItemLayerName});
    blockMask = LayerMask::GetMask({Const::BlockMask});
    roleMask = LayerMask::GetMask({Const::RoleLayerMask});
    battleCoinMask = LayerMask::GetMask({Const::BattleCoinMask});
    groundMask = LayerMask::GetMask({Const::GroundLayerMask});
    // If ground were layer 8 and wall layer 9, this would be 256 + 512 = 768.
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

    weaponsDic.clear();
    for (const StaticData::SDWeapon& row : StaticData::SDWeapon::dataList) {
        WeaponData data;
        // The loop variable must stay a reference: this keeps the address of the table's own
        // element, and a copy's address would dangle after the iteration.
        data.sdWeapon = &row;
        data.sdBullet = FindRow<StaticData::SDBullet>(row.bulletID);
        data.sdBigMove = FindRow<StaticData::SDWeaponBigMove>(row.bigMoveID);
        // emplace keeps the first row when two share an id.
        weaponsDic.emplace(row.id, data);
    }

    // Copies the layer numbers, so it has to follow their lookup above.
    hitTargetLayersDic = {{CanBulletHitTarget::Role, roleLayer},
                          {CanBulletHitTarget::Ground, groundLayer},
                          {CanBulletHitTarget::Wall, wallLayer},
                          {CanBulletHitTarget::Ball, ballLayer}};
}

const WeaponData* WeaponsDatabase::GetWeaponData(std::string_view id) const {
    const auto found = weaponsDic.find(id);
    // The pointer leads into the map and stays valid until Init clears it.
    return found == weaponsDic.end() ? nullptr : &found->second;
}

bool WeaponsDatabase::IsWallOriginTag(const engine::GameObject* obj) {
    return obj && (obj->CompareTag("TreeOrigin") || obj->CompareTag("RockOrigin"));
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WeaponsDatabase)
