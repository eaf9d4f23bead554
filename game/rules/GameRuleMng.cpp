#include "game/rules/GameRuleMng.h"

#include "game/GameConfig.h"
#include "game/Main.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

GameRuleMng::~GameRuleMng() = default;

void GameRuleMng::OnSelfDead() {
    Main* main = Main::Instance.get();
    if (!main) {
        return;
    }
    main->OnGameEnd();
    if (main->curGameConfig) {
        main->StartLoadScene(main->curGameConfig->nextType, false);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::GameRuleMng)
