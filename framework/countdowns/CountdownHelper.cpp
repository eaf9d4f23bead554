#include "framework/countdowns/CountdownHelper.h"

#include "framework/countdowns/CountdownDataPoolMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Framework {

namespace {

// Room for the registrations and removals of a busy frame before the pending lists grow.
constexpr size_t kPendingCapacity = 16;
// How many records ahead the pass asks for: records are recycled in any order, so their memory is
// scattered and the hardware cannot guess the next one.
constexpr size_t kPrefetchDistance = 8;

} // namespace

std::unique_ptr<CountdownDataPoolMgr> CountdownHelper::dataMgr;

CountdownHelper::CountdownHelper() {
    tempRegistDic.reserve(kPendingCapacity);
    tempRemoveDic.reserve(kPendingCapacity);
}

CountdownHelper::~CountdownHelper() = default;

void CountdownHelper::Init(int poolSize) {
    dataMgr = std::make_unique<CountdownDataPoolMgr>(poolSize);
    for (int i = 0; i < poolSize; ++i) {
        dataMgr->Despawn(dataMgr->GeneratePoolObj());
    }
}

int CountdownHelper::Regist(float seconds, CountdownCallback callback, std::any param, int repeatTime,
                            CountdownUpdateCallback updateAction, bool infinity) {
    Record data = dataMgr ? dataMgr->Spawn() : nullptr;
    if (!data) {
        engine::Log::Error("data is null when regist countdown");
        return -1;
    }
    data->resumeTimer = seconds;
    data->totalTimer = seconds;
    data->callback = std::move(callback);
    data->param = std::move(param);
    data->repeatTime = repeatTime;
    if (updateAction) {
        data->CountdownUpdateAction.push_back(std::move(updateAction));
    }
    data->infinity = infinity;
    while (curIdx < idxHeldBelow && IsHeld(curIdx)) {
        ++curIdx;
    }
    data->curIdx = curIdx++;
    tempRegistDic.push_back(data);
    return data->curIdx;
}

bool CountdownHelper::Remove(int idx) {
    auto it = Find(idx);
    if (it == countdownsDic.end()) {
        return false;
    }
    ClearCountdown(it->data);
    return true;
}

void CountdownHelper::ChangeTime(int idx, float seconds) {
    if (auto it = Find(idx); it != countdownsDic.end()) {
        it->data->resumeTimer -= seconds;
    }
}

float CountdownHelper::GetResumeTime(int idx) const {
    auto it = Find(idx);
    return it == countdownsDic.end() ? 0.0f : it->data->resumeTimer;
}

std::shared_ptr<CountdownData> CountdownHelper::GetData(int idx) const {
    auto it = Find(idx);
    return it == countdownsDic.end() ? nullptr : it->data;
}

void CountdownHelper::RegisterUpdateAction(int idx, CountdownUpdateCallback updateAction) {
    if (auto it = Find(idx); it != countdownsDic.end()) {
        it->data->CountdownUpdateAction.push_back(std::move(updateAction));
    }
}

void CountdownHelper::Clear() {
    for (const LiveCountdown& live : countdownsDic) {
        ClearCountdown(live.data);
    }
    // A registration still pending keeps its id and goes live at the next apply; every held id is
    // below the larger of the two marks.
    idxHeldBelow = tempRegistDic.empty() ? 0 : std::max(idxHeldBelow, curIdx);
    curIdx = 1;
}

void CountdownHelper::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void CountdownHelper::Update() {
    const float dt = engine::Time::deltaTime();
    ApplyPendingChanges();
    // Callbacks only touch the pending lists, so the live map stays as it is while it is walked. Most
    // records only count down; the walk stays this small so the loads of many records overlap.
    const size_t count = countdownsDic.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchDistance < count) {
            const CountdownData* ahead = countdownsDic[i + kPrefetchDistance].data.get();
            __builtin_prefetch(&ahead->resumeTimer, 1);
            __builtin_prefetch(&ahead->isEnd, 0);
        }
        const Record& data = countdownsDic[i].data;
        if (data->isEnd) {
            continue;
        }
        const float old = data->resumeTimer;
        data->resumeTimer = old - dt;
        const bool secondChanged = std::trunc(old) != std::trunc(data->resumeTimer);
        if (secondChanged || !(data->resumeTimer > 0)) {
            CallBack(data, secondChanged);
        }
    }
    ApplyPendingChanges();
}

void CountdownHelper::ApplyPendingChanges() {
    if (!tempRemoveDic.empty()) {
        // Both lists in id order, so one walk of the live map drops every ended record.
        std::sort(tempRemoveDic.begin(), tempRemoveDic.end(),
                  [](const Record& a, const Record& b) { return a->curIdx < b->curIdx; });
        auto ended = tempRemoveDic.begin();
        auto kept = countdownsDic.begin();
        for (auto live = countdownsDic.begin(); live != countdownsDic.end(); ++live) {
            if (ended != tempRemoveDic.end() && (*ended)->curIdx == live->idx) {
                ++ended;
                continue;
            }
            if (kept != live) {
                *kept = std::move(*live);
            }
            ++kept;
        }
        countdownsDic.erase(kept, countdownsDic.end());
        for (const Record& data : tempRemoveDic) {
            dataMgr->Despawn(data);
        }
        tempRemoveDic.clear();
    }
    for (Record& data : tempRegistDic) {
        auto at = countdownsDic.end();
        // Ids only arrive out of order after a Clear, while an earlier registration was still pending.
        if (!countdownsDic.empty() && countdownsDic.back().idx > data->curIdx) {
            at = std::lower_bound(countdownsDic.begin(), countdownsDic.end(), data->curIdx);
        }
        countdownsDic.insert(at, LiveCountdown{data->curIdx, std::move(data)});
    }
    tempRegistDic.clear();
}

void CountdownHelper::CallBack(const Record& data, bool secondChanged) {
    if (secondChanged) {
        const size_t count = data->CountdownUpdateAction.size();
        for (size_t i = 0; i < count && !data->isEnd; ++i) {
            // Called through a copy: the callback may add another one and move the list.
            CountdownUpdateCallback updateAction = data->CountdownUpdateAction[i];
            updateAction(data->resumeTimer);
        }
    }
    // A callback may have changed the time, or removed the countdown, which silences the rest of it.
    if (data->resumeTimer > 0 || data->isEnd) {
        return;
    }
    data->callback(data->param);
    if (data->isEnd) {
        return;
    }
    // The overshoot below 0 is dropped: every period starts at its full length.
    if (--data->repeatTime > 0 || data->infinity) {
        data->resumeTimer = data->totalTimer;
    } else {
        ClearCountdown(data);
    }
}

void CountdownHelper::ClearCountdown(const Record& data) {
    if (data->isEnd) {
        return;
    }
    data->isEnd = true;
    tempRemoveDic.push_back(data);
}

std::vector<CountdownHelper::LiveCountdown>::const_iterator CountdownHelper::Find(int idx) const {
    auto it = std::lower_bound(countdownsDic.begin(), countdownsDic.end(), idx);
    return it != countdownsDic.end() && it->idx == idx ? it : countdownsDic.end();
}

bool CountdownHelper::IsHeld(int idx) const {
    auto it = Find(idx);
    if (it != countdownsDic.end() && !it->data->isEnd) {
        return true;
    }
    return std::any_of(tempRegistDic.begin(), tempRegistDic.end(),
                       [idx](const Record& data) { return data->curIdx == idx; });
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::CountdownHelper)
