#include "game/debug/RoleTestDriver.h"

#include "data/static/SDRole.h"
#include "data/static/StaticDataLoader.h"
#include "fighters/role/Role.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/MapManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

void RoleTestEntry::Fields(engine::FieldVisitor& visitor) {
    visitor("role", role);
    visitor("type", type);
    visitor("roleID", roleID);
    visitor("realControll", realControll);
}

void RoleTestDriver::Fields(engine::FieldVisitor& visitor) {
    visitor("map", map);
    visitor("roles", roles);
}

bool RoleTestDriver::EnsureStaticData() {
    if (!StaticData::SDRole::dataList.empty()) {
        return true;
    }
    return Framework::StaticDataLoader::InitStaticData(Framework::StaticDataLoader::StartupTableNames(),
                                                       Const::STATIC_DATA_PATH);
}

void RoleTestDriver::Start() {
    if (MapManager* edge = map.get()) {
        edge->Init();
        if (Main* main = Main::Instance.get()) {
            main->mapMng = edge;
        }
    }
    if (!EnsureStaticData()) {
        engine::Log::Error("RoleTestDriver: the static tables did not load; the characters stay inert");
    }
    for (RoleTestEntry& entry : roles) {
        Role* role = entry.role.get();
        if (!role) {
            engine::Log::Error("RoleTestDriver on " + gameObject()->name + ": an entry names no character");
            continue;
        }
        role->realControll = entry.realControll;
        role->Init(entry.type, entry.roleID);
    }
    started_ = true;
}

void RoleTestDriver::Update() {
    StepAll(&Role::OnUpdate);
}

void RoleTestDriver::FixedUpdate() {
    StepAll(&Role::OnFixedUpdate);
}

void RoleTestDriver::StepAll(void (Role::*step)()) {
    if (!started_) {
        return;
    }
    for (RoleTestEntry& entry : roles) {
        if (Role* role = entry.role.get()) {
            (role->*step)();
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleTestDriver)
