#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/Text.h"

namespace engine {

void LayoutRebuilder::Rebuild(Transform& root) {
    GameObject* object = root.gameObject();
    if (!object->activeInHierarchy()) {
        return;
    }
    for (Transform* child : root.children()) {
        Rebuild(*child);
    }
    for (const auto& component : object->components()) {
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get()); fitter && fitter->enabled()) {
            fitter->SetLayout();
        }
    }
    for (const auto& component : object->components()) {
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->enabled()) {
            group->SetLayout();
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(*root.transform());
}

float LayoutRebuilder::PreferredSize(RectTransform& element, int axis) {
    GameObject* object = element.gameObject();
    if (auto* group = object->GetComponent<LayoutGroup>(); group && group->enabled()) {
        return group->PreferredSize()[axis];
    }
    if (auto* text = object->GetComponent<Text>(); text && text->enabled()) {
        return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    }
    return element.rect().size()[axis];
}

} // namespace engine
