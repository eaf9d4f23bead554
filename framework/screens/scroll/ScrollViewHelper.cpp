/*
 * Lays out copies of a cell template along one axis and snaps the list to a cell after a drag.
 * InitContent must succeed first, since it sets the content, the cell list and the centre that the
 * snapping reads. Pointer events track the drag; LateUpdate then waits for the scroll speed to
 * drop, asks GetTargetPos for a content position and starts MoveToCenter as a coroutine.
 */
#include "framework/screens/scroll/ScrollViewHelper.h"

#include "framework/screens/scroll/ScrollViewCell.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Instantiate.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace Framework {

namespace {

// Positions closer than this count as equal, so a glide that only ever halves its distance ends.
constexpr float kArrivedDistance = 0.01f;

} // namespace

void ScrollViewHelper::Fields(engine::FieldVisitor& visitor) {
    visitor("cellSize", cellSize);
    visitor("space", space);
    visitor("centerScale", centerScale);
    visitor("allowCenterScale", allowCenterScale);
    visitor("focusOnCenter", focusOnCenter);
    visitor("cellTmplate", cellTmplate);
}

void ScrollViewHelper::Awake() {
    scrollRect = gameObject()->GetComponent<engine::ScrollRect>();
}

bool ScrollViewHelper::Handles(engine::PointerEventKind kind) const {
    return kind == engine::PointerEventKind::BeginDrag || kind == engine::PointerEventKind::Drag ||
           kind == engine::PointerEventKind::EndDrag;
}

void ScrollViewHelper::OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData&) {
    if (kind == engine::PointerEventKind::BeginDrag) {
        // Only a new drag clears this flag, so each drag allows one snap. The running glide is
        // stopped here, or it would keep pulling the content while the user drags it.
        _isAutoScroll = false;
        _isDrag = true;
        StopCoroutine(_glide);
    } else if (kind == engine::PointerEventKind::EndDrag) {
        _isDrag = false;
    }
}

std::optional<std::vector<ScrollViewCell*>> ScrollViewHelper::InitContent(int cnt) {
    engine::ScrollRect* scroll = scrollRect.get();
    if (!scroll) {
        return std::nullopt;
    }
    if (scroll->horizontal && scroll->vertical) {
        engine::Log::Error("scroll rect only support one direction");
        return std::nullopt;
    }
    _isHorizontal = scroll->horizontal;
    engine::Transform* templateTransform = transform()->Find("CellTemplate");
    engine::Transform* contentTransform = transform()->Find("Viewport/Content");
    // A child named CellTemplate takes precedence over the serialized template.
    if (templateTransform) {
        cellTmplate = templateTransform->gameObject();
    }
    engine::RectTransform* content =
        contentTransform ? contentTransform->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    auto* own = gameObject()->GetComponent<engine::RectTransform>();
    if (!cellTmplate || !content || !own) {
        engine::Log::Error("scroll view " + gameObject()->name + " lacks CellTemplate or Viewport/Content");
        return std::nullopt;
    }
    _contentRT = content;
    // Content and cells share the anchor at the left middle or top middle, so offsets count from
    // the start edge. Vertical offsets are therefore negative, as in _centerPos below.
    const glm::vec2 anchor = _isHorizontal ? glm::vec2(0, 0.5f) : glm::vec2(0.5f, 1);
    content->SetAnchors(anchor, anchor);
    content->SetPivot(anchor);
    content->SetAnchoredPosition(glm::vec2(0));

    const int axis = _isHorizontal ? 0 : 1;
    const float length = own->rect().size()[axis];
    _scorllSize = length;
    _centerPos = _isHorizontal ? glm::vec2(length / 2, 0) : glm::vec2(0, -length / 2);

    std::vector<ScrollViewCell*> cells;
    _cellRTList.clear();
    for (int i = 0; i < cnt; ++i) {
        engine::GameObject* copy = engine::Instantiate(cellTmplate.get(), content->transform());
        auto* rect = copy->GetComponent<engine::RectTransform>();
        auto* cell = copy->GetComponent<ScrollViewCell>();
        if (!rect || !cell) {
            engine::Log::Error("the cell template of " + gameObject()->name + " lacks a rectangle or a cell");
            engine::Destroy(copy);
            // A skipped copy leaves its index unused, so the returned list can be shorter than
            // cnt.
            continue;
        }
        rect->SetAnchors(anchor, anchor);
        // The template is switched off at the end of this method, so a copy made by a later call
        // has to be switched on explicitly.
        copy->SetActive(true);
        cell->Init(_isHorizontal, *this, _centerPos, content, i);
        if (CellInitAction) {
            CellInitAction(i, cell);
        }
        // The first cell sits in the middle while the content is at zero. With a length of 600,
        // cells of 200 and a space of 20, the cells lie at 300, 520 and 740. This overwrites any
        // position set by CellInitAction.
        const float along = (cellSize[axis] + space) * static_cast<float>(i) + length / 2;
        rect->SetAnchoredPosition(_isHorizontal ? glm::vec2(along, 0) : glm::vec2(0, -along));
        _cellRTList.emplace_back(rect);
        cells.push_back(cell);
    }
    cellTmplate->SetActive(false);
    const float count = static_cast<float>(cnt);
    glm::vec2 size = cellSize;
    // Adds padding at both ends so that the last cell can reach the middle too. In the same
    // example three cells need 600 + 40 + 400 = 1040, which leaves 440 to scroll and brings the
    // cell at 740 to 300.
    size[axis] = cellSize[axis] * count + space * (count - 1) + (length / 2 - cellSize[axis] / 2) * 2;
    content->SetSizeDelta(size);
    return cells;
}

glm::vec2 ScrollViewHelper::GetTargetPos(bool& found, float speed) const {
    found = false;
    engine::RectTransform* content = _contentRT.get();
    if (!content) {
        return glm::vec2(0);
    }
    const glm::vec2 contentPos = content->anchoredPosition();
    int past = -1;
    for (size_t i = 0; i < _cellRTList.size(); ++i) {
        const engine::RectTransform* cell = _cellRTList[i].get();
        if (!cell) {
            continue;
        }
        const glm::vec2 inView = cell->anchoredPosition() + contentPos;
        // The comparison is strict, so a cell exactly in the middle is not past it. The break
        // takes the first match, which relies on the cells being stored in list order.
        if (_isHorizontal ? inView.x > _centerPos.x : inView.y < _centerPos.y) {
            past = static_cast<int>(i);
            break;
        }
    }
    if (past < 0) {
        return glm::vec2(0);
    }
    // A positive horizontal speed moves the content right, toward earlier cells; vertically the
    // sign is reversed. With cells at 300 and 520, the middle at 300 and the content at -100, a
    // speed of 50 picks the first cell and returns 0, while -50 picks the second and returns -220.
    const bool before = _isHorizontal ? speed > 0 : speed <= 0;
    const int target = before ? past - 1 : past;
    if (target < 0 || !_cellRTList[target]) {
        return glm::vec2(0);
    }
    found = true;
    glm::vec2 result = contentPos;
    const int axis = _isHorizontal ? 0 : 1;
    result[axis] = (_centerPos - _cellRTList[target]->anchoredPosition())[axis];
    return result;
}

engine::Task ScrollViewHelper::MoveToCenter(float interpolate, glm::vec2 target) {
    // The content is looked up again after each wait, so the glide ends if it has gone.
    while (engine::RectTransform* content = _contentRT.get()) {
        const glm::vec2 current = content->anchoredPosition();
        if (glm::distance(current, target) < kArrivedDistance) {
            content->SetAnchoredPosition(target);
            break;
        }
        // The cap at 1 keeps a long frame from overshooting the target.
        content->SetAnchoredPosition(
            glm::mix(current, target, std::min(1.0f, interpolate * engine::Time::deltaTime())));
        co_await engine::NextFrame();
    }
}

void ScrollViewHelper::LateUpdate() {
    engine::ScrollRect* scroll = scrollRect.get();
    if (_isDrag || !scroll || _isAutoScroll) {
        return;
    }
    // InitContent accepts one direction only, so the sum serves either axis and keeps the sign
    // that GetTargetPos needs.
    const float v = scroll->velocity().x + scroll->velocity().y;
    // A list at rest is left where it is, and a fast one is checked again next frame.
    if (v == 0 || std::abs(v) >= kSnapSpeed) {
        return;
    }
    bool found = false;
    const glm::vec2 target = GetTargetPos(found, v);
    if (!found) {
        return;
    }
    _isAutoScroll = true;
    // The remaining velocity is removed first, since it would otherwise move the content against
    // the glide.
    scroll->StopMovement();
    _glide = StartCoroutine(MoveToCenter(1, target));
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::ScrollViewHelper)
