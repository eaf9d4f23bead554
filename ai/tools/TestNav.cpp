#include "ai/tools/TestNav.h"

#include "ai/utility/NewAIUtility.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Framework {

void TestNav::Fields(engine::FieldVisitor& visitor) {
    visitor("First", First);
}

void TestNav::Update() {
    const glm::vec3 position = transform()->position();
    engine::NavMeshHit hit;
    engine::NavMesh::SamplePosition(position, hit, kSampleRadius, engine::NavMesh::AllAreas);
    // An error line, so it stands out in a log full of the game's own lines.
    engine::Log::Error(Zor::NewAIUtility::IsTargetPointValid(position, hit) ? "True" : "False");
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::TestNav)
