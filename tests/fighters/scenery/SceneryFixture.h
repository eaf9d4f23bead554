#pragma once

#include "tests/fighters/weapons/holder/HolderFixture.h"

#include "data/static/SDBullet.h"
#include "fighters/bullets/Bullet.h"
#include "fighters/bullets/BulletGenerData.h"
#include "fighters/scenery/WallBoom.h"
#include "fighters/scenery/WallBoomChild.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/pools/BulletPoolObj.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/physics/MeshCollider.h"

#include <memory>
#include <string>
#include <vector>

// The shipped tables and scenery templates on a flat floor, with weapons and bullets of the shipped
// rows to strike them.
class SceneryFixture : public HolderFixture {
protected:
    void SetUp() override {
        HolderFixture::SetUp();
        main->weaponDB->Init();
        floor = Ground(0);
    }

    // A shipped template under Prefabs/Env, placed and turned about the vertical by yaw degrees.
    static engine::GameObject* SpawnEnv(const std::string& name, const glm::vec3& position, float yaw = 0) {
        auto prefab = engine::Assets::LoadPrefab("Assets/ABData/Prefabs/Env/" + name);
        if (!prefab) {
            ADD_FAILURE() << "no template " << name;
            return nullptr;
        }
        return engine::Instantiate(*prefab, position, glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
    }
    // One of the shipped walls: "Wood", "Glass" or "Rock".
    static Zor::WallBoom* SpawnWall(const std::string& kind, const glm::vec3& position, float yaw = 0) {
        engine::GameObject* object = SpawnEnv("WallBoom_" + kind, position, yaw);
        return object ? object->GetComponent<Zor::WallBoom>() : nullptr;
    }
    static std::vector<Zor::WallBoomChild*> Pieces(const Zor::WallBoom& wall) {
        std::vector<Zor::WallBoomChild*> pieces;
        for (const engine::Ref<Zor::WallBoomChild>& ref : wall.childsList) {
            pieces.push_back(ref.get());
        }
        return pieces;
    }
    static engine::Collider* ColliderOf(const Zor::WallBoomChild& piece) { return piece.col.get(); }

    // A fighter holding a weapon of that id, held still where the test puts it.
    Zor::Role* Holder(const glm::vec3& position, const std::string& weaponId) {
        Zor::Role* role = SpawnHolder(position, Zor::RoleType::MainPlayer, "VuroVir");
        role->controlledByPlayer = true;
        role->GetItem(MakeWeapon(weaponId));
        return role;
    }
    // A bullet of the weapon's row from the pool, armed at a point, as a weapon fires it.
    Zor::Bullet* Fire(Zor::Role* owner, const std::string& weaponId, const glm::vec3& from) {
        const Zor::WeaponData* data = main->weaponDB->GetWeaponData(weaponId);
        if (!data || !data->sdBullet) {
            ADD_FAILURE() << "no bullet for " << weaponId;
            return nullptr;
        }
        Zor::BulletGenerData request;
        request.bulletID = data->sdBullet->id;
        request.weaponID = weaponId;
        request.ownedRole = owner;
        request.initPosition = from;
        request.initForward = {0, 0, 1};
        const std::shared_ptr<Zor::BulletPoolObj> entry = main->poolMgrCollection->GenerateBullet(request);
        Zor::Bullet* bullet = entry ? entry->bullet.get() : nullptr;
        EXPECT_NE(bullet, nullptr) << "no bullet made for " << weaponId;
        return bullet;
    }
    // A melee weapon of that id, lying at a point; contacts are handed to it by the test.
    static Zor::Weapon* Melee(const std::string& id, const glm::vec3& position) {
        Zor::Weapon* weapon = MakeWeapon(id);
        weapon->transform()->SetPosition(position);
        return weapon;
    }
    static bool Kinematic(const Zor::WallBoomChild& piece) {
        const engine::Rigidbody* body = piece.rigid.get();
        return body && body->isKinematic();
    }

    engine::GameObject* floor = nullptr;
};
