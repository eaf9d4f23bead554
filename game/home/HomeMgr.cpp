#include "game/home/HomeMgr.h"

#include "game/home/HomeTrigger.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"

namespace Zor {

// Placeholder bodies for the shared interface; the owner of this class replaces the whole file.
void HomeMgr::Fields(engine::FieldVisitor& visitor) {
    visitor("DiamondCamera", DiamondCamera);
    visitor("DiamondCameraSpeed", DiamondCameraSpeed);
}
void HomeMgr::Awake() {}
void HomeMgr::OnDestroy() {}
void HomeMgr::NormalEndLeafing(int, int, int) {}
void HomeMgr::BonusCoinEndLeafing(int, int) {}
void HomeMgr::CheckDiamondAfterAds(bool) {}
void HomeMgr::AddDoubleDiamond() {}
void HomeMgr::CollectDiamond(int) {}
void HomeMgr::PlayDiamondEffect(int, std::optional<glm::vec2>) {}
void HomeMgr::PlayGoldEffect(int, const engine::RectTransform*) {}
void HomeMgr::ShowDiamond(int) {}
void HomeMgr::ShowGold(int) {}
void HomeMgr::Init() {}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::HomeMgr)
