/*
 * Brings a UI branch's layout up to date by running its size fitters and layout groups. A root
 * that carries a canvas uses the ordered list kept by that canvas, while a root without one is
 * walked depth first. PreferredSize is the measuring side: a linear group asks it for the child
 * sizes it controls, and it may in turn ask a nested group.
 */
#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/widgets/Text.h"

namespace engine {

namespace {

void Run(Behaviour& controller) {
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(&controller)) {
        fitter->SetLayout();
    } else if (auto* group = dynamic_cast<LayoutGroup*>(&controller)) {
        group->SetLayout();
    }
}

void Walk(Transform& root) {
    GameObject* object = root.gameObject();
    // Returning here cuts off the whole branch, children included.
    if (!object->activeInHierarchy()) {
        return;
    }
    for (Transform* child : root.children()) {
        Walk(*child);
    }
    for (const auto& component : object->components()) {
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(component.get()); fitter && fitter->enabled()) {
            fitter->SetLayout();
        }
    }
    // A second pass over the same components lets the fitters finish first, whatever order the
    // components are stored in.
    for (const auto& component : object->components()) {
        if (auto* group = dynamic_cast<LayoutGroup*>(component.get()); group && group->enabled()) {
            group->SetLayout();
        }
    }
}

} // namespace

void LayoutRebuilder::Rebuild(Transform& root) {
    const Canvas* canvas = root.gameObject()->GetComponent<Canvas>();
    if (!canvas) {
        Walk(root);
        return;
    }
    // A canvas keeps the list of its controllers in running order, so a frame walks no hierarchy.
    if (!root.gameObject()->activeInHierarchy()) {
        return;
    }
    for (Behaviour* controller : canvas->LayoutControllers()) {
        // The flags are read at run time, so a listed controller that is disabled or sits in an
        // inactive branch is skipped.
        if (controller->enabled() && controller->gameObject()->activeInHierarchy()) {
            Run(*controller);
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    Rebuild(*root.transform());
}

float LayoutRebuilder::PreferredSize(RectTransform& element, int axis) {
    GameObject* object = element.gameObject();
    // A disabled group does not count: the search goes on to the text, then to the current
    // rectangle.
    if (auto* group = object->GetComponent<LayoutGroup>(); group && group->enabled()) {
        return group->PreferredSize()[axis];
    }
    if (auto* text = object->GetComponent<Text>(); text && text->enabled()) {
        return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    }
    return element.rect().size()[axis];
}

} // namespace engine
