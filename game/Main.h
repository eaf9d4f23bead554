#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>

namespace Framework {
class CountdownHelper;
class EventMgr;
class UIMgr;
class ResourceManager;
} // namespace Framework

namespace Zor {

class DocMgr;
class MapManager;

// The persistent main object: every subsystem reaches the long-lived managers and the round's
// managers through Main::Instance.
class Main : public engine::Behaviour {
public:
    Main();
    ~Main() override;

    void Awake() override;

    // The main object of the run; null once it is destroyed.
    static engine::Ref<Main> Instance;

    // The countdowns of the run, a component on this object.
    Framework::CountdownHelper* countdownHelper = nullptr;
    // The loader of all content by asset path, a component on this object.
    Framework::ResourceManager* resMng = nullptr;
    // The event bus of the run.
    std::unique_ptr<Framework::EventMgr> eventMgr;
    // The screen manager of the run.
    std::unique_ptr<Framework::UIMgr> uiMgr;
    // The player's documents, a component on this object.
    DocMgr* docMgr = nullptr;
    // The weapon the user is trying in the current arena battle; empty when none.
    std::string lastTryWeapon;
    // The round's map manager, replaced at every scene load; may be absent.
    engine::Ref<MapManager> mapMng;
};

} // namespace Zor
