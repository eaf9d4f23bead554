/*
 * Caches the joystick's holder and knob at creation, then on each opening moves the holder to the
 * passed point and initialises the knob with it. Either lookup may leave null, and showing then
 * skips just that part.
 */
#include "screens/names/UIMoveInputHandler.h"

#include "fighters/input/InputPoint.h"
#include "screens/common/UIChildLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/RectTransform.h"

#include <glm/vec3.hpp>

namespace Zor {

void UIMoveInputHandler::OnCreate(engine::GameObject* view) {
    go = view;
    engine::DontDestroyOnLoad(view);
    inputParent = UIChildLookup::Find<engine::RectTransform>(view, kInputParentPath);
    pointHandler = inputParent ? inputParent->gameObject()->GetComponentInChildren<InputPoint>(true) : nullptr;
    if (inputParent && !pointHandler) {
        engine::Log::Error(std::string(kTemplateName) + ": no InputPoint under " + kInputParentPath);
    }
}

void UIMoveInputHandler::OnShow(const Data& data) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so empty
    // data and a wrong first item both end in the warning, with holder and knob left as they were.
    const glm::vec3* point = data.empty() ? nullptr : std::any_cast<glm::vec3>(&data.front());
    if (!point) {
        engine::Log::Warning(std::string(kTemplateName) + ": opened without the joystick's point");
        return;
    }
    if (engine::RectTransform* holder = inputParent.get()) {
        holder->SetAnchoredPosition({point->x, point->y});
    }
    if (InputPoint* knob = pointHandler.get()) {
        knob->Init(*point);
    }
}

} // namespace Zor
