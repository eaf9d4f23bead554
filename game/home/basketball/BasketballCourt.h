#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <string_view>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Text;
} // namespace engine

namespace Zor {

// The basketball court building: its boards show the balls left and the score, and its net appears a
// moment after the court does.
class BasketballCourt : public engine::Behaviour {
public:
    // The net shows this long after the court starts.
    static constexpr float kNetDelay = 2;
    // The score board has four digits.
    static constexpr int kMaxScore = 9999;
    static constexpr const char* kNetPath = "lankuang/lanwang";

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The balls-left board, from the stored stock.
    void RefreshBall();
    // The score board's four digits, from the stored score.
    void RefreshScore();

    // The court of the loaded home island, or null.
    static inline engine::Ref<BasketballCourt> instance;

private:
    engine::Task ShowNetRoutine();
    // The object at the path whose first name is found at any depth of the court; null after an
    // error line.
    engine::GameObject* FindPart(std::string_view path) const;
    engine::Text* FindText(std::string_view path) const;

    engine::Ref<engine::Text> _leftBall;
    engine::Ref<engine::Text> _th;
    engine::Ref<engine::Text> _hun;
    engine::Ref<engine::Text> _ten;
    engine::Ref<engine::Text> _num;
    // The hoop's net, shown by the start routine.
    engine::Ref<engine::GameObject> _net;
    // The boards' world canvases, drawn by the camera the player sees the court through.
    std::vector<engine::Ref<engine::Canvas>> _boards;
};

} // namespace Zor
