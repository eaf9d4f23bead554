#pragma once

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {
class RectTransform;
}

namespace Framework {

class ScrollViewHelper;

// One cell of a snapping list: it watches its distance from the list's middle, reports entering and
// leaving it, and grows toward the centre scale while there.
class ScrollViewCell final : public engine::Behaviour {
public:
    void Update() override;

    void Init(bool isHorizontal, const ScrollViewHelper& helper, glm::vec2 centerAnchorPos,
              engine::RectTransform* content, int index);

    Callback<ScrollViewCell*> OnCenterEnter;
    Callback<> OnCenterExit;
    Callback<> OnShow;
    Callback<> OnHide;
    glm::vec2 _size{0};
    glm::vec2 _centerPos{0};
    glm::vec3 _originScale{1};
    glm::vec3 _centerScale{1};
    engine::Ref<engine::RectTransform> _rtTransform;
    engine::Ref<engine::RectTransform> _contentParent;
    bool _isHorizontal = true;
    bool _allowCenterScale = true;
    bool isInit = false;
    int idx = 0;
    bool _isCenter = false;
};

} // namespace Framework
