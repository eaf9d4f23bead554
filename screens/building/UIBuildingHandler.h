#pragma once

#include "screens/building/UIPurchaseHandler.h"

#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Zor {

class BuildingTrigger;

// Screen 1014: the building of the plot that opened it, bought for gold in one purchase; the screen
// closes once it stands.
class UIBuildingHandler final : public UIPurchaseHandler {
public:
    // The raise animation of each building, played as it is bought.
    static constexpr const char* kLivingRoomState = "Animation_ketingxiujiandonghua";
    static constexpr const char* kBedroomState = "Animation_woshixiujian";
    static constexpr const char* kCourtState = "Lanqiuchang";
    static constexpr const char* kDescKey = "UIBuildingPanel_Finish_Text";
    // Seconds after a room is bought before the diamond collection is shown.
    static constexpr float kGuideDelay = 3;

    UIBuildingHandler();

    void OnCreate(engine::GameObject* ui) override;
    // data: [BuildingTrigger*].
    void OnShow(const Data& data) override;
    void OnConfirmClick() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIBuildingHandler* Get();

    BuildingTrigger* buildTrigger() const { return _buildTrigger.get(); }

    // The tutorial's diamond step after a room is bought: the home screen shows its diamond collection
    // and the task bubble opens.
    static engine::Task DisplayGuide();

private:
    // The new building's raise animation and, for a room, the tutorial's next hint.
    static void PlayBuilt(BuildingTrigger& plot, engine::GameObject& building);

    // The plot that opened the screen.
    engine::Ref<BuildingTrigger> _buildTrigger;
    engine::Ref<engine::Text> _descText;
};

} // namespace Zor
