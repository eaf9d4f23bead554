#include "game/Main.h"

#include "fighters/bodyparts/BodyPartDatabase.h"
#include "fighters/role/Player.h"
#include "fighters/weapons/WeaponManager.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/events/EventMgr.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/UIMgr.h"
#include "game/GameConfig.h"
#include "game/MapManager.h"
#include "game/cameras/CameraMng.h"
#include "game/debug/GM.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zor {

engine::Ref<Main> Main::Instance;

Main::Main() = default;

Main::~Main() = default;

void Main::Awake() {
    Instance = this;
    // The loader's settings may come with the scene object; without them it runs on its defaults.
    resMng = FindOrAdd<Framework::ResourceManager>();
    resMng->Init();
    countdownHelper = FindOrAdd<Framework::CountdownHelper>();
    countdownHelper->Init(kCountdownRecords);
    gm = FindOrAdd<GM>();
    weaponDB = FindOrAdd<WeaponsDatabase>();
    weaponDB->Init();
    FindOrAdd<BodyPartDatabase>()->Init();
    weaponMng = FindOrAdd<WeaponManager>();
    poolMgrCollection = FindOrAdd<PoolMgrCollection>();
    cameraMng = FindOrAdd<CameraMng>();
}

template <class T> T* Main::FindOrAdd() {
    T* found = gameObject()->GetComponent<T>();
    return found ? found : gameObject()->AddComponent<T>();
}

Framework::CountdownHelper* Main::Countdowns() {
    const Main* main = Instance.get();
    return main ? main->countdownHelper : nullptr;
}

void Main::RemoveCountdown(int32_t& idx) {
    if (Framework::CountdownHelper* countdowns = Countdowns(); countdowns && idx != -1) {
        countdowns->Remove(idx);
    }
    idx = -1;
}

int32_t Main::RegistCountdown(float seconds, const Framework::CountdownCallback& callback) {
    Framework::CountdownHelper* countdowns = Countdowns();
    return countdowns ? countdowns->Regist(seconds, callback) : -1;
}

GameType Main::CurGameType() {
    const Main* main = Instance.get();
    return main && main->curGameConfig ? main->curGameConfig->type : GameType::Null;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Main)
