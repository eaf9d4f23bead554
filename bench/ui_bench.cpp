/*
 * Times layout, batching, hit testing and a whole canvas frame on one fixed screen. Every
 * benchmark builds its own UIScreen before its loop, and the canvas system and event system are
 * then reached through global accessors, so only one such screen can exist at a time. The loops
 * change nothing on the screen between iterations, so the figures are for a screen that stays the
 * same.
 */
#include "bench/support/AllocationReport.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int kRows = 100;

// Returns the rect rather than the object, since callers need it both as a parent for further
// rects and as the way to the object that gets the widgets.
RectTransform* AddRect(Transform* parent, const char* name, glm::vec2 position, glm::vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// A screen of 100 laid-out rows, each a background, a button, a label and two icons: 500 widgets.
class UIScreen {
public:
    UIScreen() {
        Log::SetQuiet(true);
        Runtime::Reset();
        Screen::SetSize(720, 1280);
        GameObject* root = GameObject::Create("Screen");
        root->AddComponent<RectTransform>();
        root->AddComponent<CanvasScaler>();
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        RectTransform* list = AddRect(root->transform(), "List", {0, 0}, {680, 1240});
        auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
        // At a height of 10 and a spacing of 2, the 100 rows need 100 * 10 + 99 * 2 = 1198 units,
        // which fits in the list's 1240.
        group->spacing = 2;
        group->childForceExpandHeight = false;
        for (int i = 0; i < kRows; ++i) {
            RectTransform* row = AddRect(list->transform(), "Row", {0, 0}, {680, 10});
            row->gameObject()->AddComponent<Image>();
            RectTransform* button = AddRect(row->transform(), "Button", {240, 0}, {120, 10});
            button->gameObject()->AddComponent<Image>();
            button->gameObject()->AddComponent<Button>();
            RectTransform* label = AddRect(row->transform(), "Label", {-100, 0}, {300, 10});
            // The label mixes Chinese and Latin characters, and the row number makes each label's
            // text different.
            label->gameObject()->AddComponent<Text>()->SetText("第 " + std::to_string(i) + " 行 Row");
            for (float x : {-300.0f, -260.0f}) {
                AddRect(row->transform(), "Icon", {x, 0}, {8, 8})->gameObject()->AddComponent<Image>();
            }
        }
        // The first layout and the first batching happen here, so their one-time costs stay out of
        // the timed loops.
        CanvasSystem::Get().UpdateLayout();
        CanvasSystem::Get().BuildBatches();
    }
    // The widgets live in the runtime, not in this class, so the runtime is cleared to leave
    // nothing behind for the next benchmark.
    ~UIScreen() { Runtime::Reset(); }
};

void BM_Layout(benchmark::State& state) {
    UIScreen screen;
    for (auto _ : state) {
        CanvasSystem::Get().UpdateLayout();
    }
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_Batching(benchmark::State& state) {
    UIScreen screen;
    for (auto _ : state) {
        // Passing the batch count to DoNotOptimize makes the result count as used.
        benchmark::DoNotOptimize(CanvasSystem::Get().BuildBatches().batches().size());
    }
}
BENCHMARK(BM_Batching)->Unit(benchmark::kMicrosecond);

void BM_HitTesting(benchmark::State& state) {
    UIScreen screen;
    std::vector<GraphicRaycaster::Hit> hits;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later iterations can reuse the storage of the
        // first.
        hits.clear();
        EventSystem::current()->RaycastAll({400, 700}, hits);
        benchmark::DoNotOptimize(hits.size());
    }
}
BENCHMARK(BM_HitTesting)->Unit(benchmark::kMicrosecond);

// Layout, batching and one finger's hit test: what a headless frame spends on the canvas. Once warm
// it allocates nothing.
void BM_CanvasFrame(benchmark::State& state) {
    UIScreen screen;
    std::vector<GraphicRaycaster::Hit> hits;
    // The hits are captured by reference, so their storage lives on from one frame to the next.
    auto frame = [&hits] {
        CanvasSystem::Get().UpdateLayout();
        CanvasSystem::Get().BuildBatches();
        hits.clear();
        EventSystem::current()->RaycastAll({400, 700}, hits);
    };
    // This untimed frame lets the hit list and other buffers grow before allocations are counted;
    // the scope below must therefore come after it.
    frame();
    bench::AllocationScope allocations;
    for (auto _ : state) {
        frame();
    }
    bench::ReportAllocations(state, allocations, "a warm canvas frame allocates");
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
