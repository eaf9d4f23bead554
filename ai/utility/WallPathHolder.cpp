#include "ai/utility/WallPathHolder.h"

#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void WallPathHolder::Fields(engine::FieldVisitor& visitor) {
    visitor("pathPointParent", pathPointParent);
    visitor("navObstalce", navObstalce);
    visitor("lengthAxis", lengthAxis);
    visitor("widthAxis", widthAxis);
}

void WallPathHolder::Awake() {}

glm::vec3 WallPathHolder::GetHidePoint(const glm::vec3& curPosition) const {
    (void)curPosition;
    return glm::vec3(0.0f);
}

float WallPathHolder::GetAxisSize(const std::string& axis, float& lossyScale) const {
    (void)axis;
    lossyScale = 0;
    return 0;
}

glm::vec3 WallPathHolder::GetObstacleDir(const std::string& axis) const {
    (void)axis;
    return glm::vec3(0.0f);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WallPathHolder)
