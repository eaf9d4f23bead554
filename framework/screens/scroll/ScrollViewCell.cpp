/*
 * Tracks how far a cell is from the middle of its list and turns that into enter and exit
 * callbacks and a scale. Init must run first: it copies the settings from the helper and sets
 * isInit, without which Update does nothing.
 */
#include "framework/screens/scroll/ScrollViewCell.h"

#include "framework/screens/scroll/ScrollViewHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/RectTransform.h"

#include <cmath>

namespace Framework {

void ScrollViewCell::Init(bool isHorizontal, const ScrollViewHelper& helper, glm::vec2 centerAnchorPos,
                          engine::RectTransform* content, int index) {
    _isHorizontal = isHorizontal;
    _size = helper.cellSize;
    _centerScale = helper.centerScale;
    _allowCenterScale = helper.allowCenterScale;
    _centerPos = centerAnchorPos;
    _contentParent = content;
    _rtTransform = gameObject()->GetComponent<engine::RectTransform>();
    // The scale at this moment is the one restored on leaving the centre.
    _originScale = transform()->localScale();
    idx = index;
    isInit = true;
}

void ScrollViewCell::Update() {
    engine::RectTransform* rect = _rtTransform.get();
    engine::RectTransform* content = _contentParent.get();
    if (!isInit || !rect || !content) {
        return;
    }
    const int axis = _isHorizontal ? 0 : 1;
    const float d = std::abs((rect->anchoredPosition() + content->anchoredPosition() - _centerPos)[axis]);
    const float h = _size[axis] * 0.5f;
    // Within half a cell of the middle, the scale blends linearly by closeness: with a size of
    // 200, h is 100, so d = 25 gives a weight of 0.75. A zero size never enters this branch, so h
    // is not zero in the division.
    if (d < h) {
        if (!_isCenter) {
            _isCenter = true;
            OnCenterEnter(this);
        }
        if (_allowCenterScale) {
            transform()->SetLocalScale(glm::mix(_originScale, _centerScale, (h - d) / h));
        }
    } else if (_isCenter) {
        _isCenter = false;
        OnCenterExit();
        if (_allowCenterScale) {
            transform()->SetLocalScale(_originScale);
        }
    }
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::ScrollViewCell)
