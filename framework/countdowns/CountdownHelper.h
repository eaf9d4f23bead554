#pragma once

#include "framework/countdowns/CountdownData.h"

#include "engine/scene/Behaviour.h"

#include <any>
#include <memory>
#include <vector>

namespace Framework {

class CountdownDataPoolMgr;

// Every delay, timeout and repeating tick of the game: pooled countdowns identified by an integer id
// (from 1; -1 for none), stepped once per frame by scaled time. Registrations and removals take effect
// at the next pass, so any operation is safe from inside a countdown's own callbacks.
class CountdownHelper : public engine::Behaviour {
public:
    CountdownHelper();
    ~CountdownHelper() override;

    // Makes the record pool shared by every helper and fills it with poolSize records.
    void Init(int poolSize);

    // Starts a countdown of seconds; it is first stepped by the next pass. A repeat count below 1 runs
    // once. Returns its id, or -1 when no record could be had.
    int Regist(float seconds, CountdownCallback callback, std::any param = {}, int repeatTime = 1,
               CountdownUpdateCallback updateAction = {}, bool infinity = false);
    // Ends a live countdown at once; false for an id that is not live (pending ones included).
    bool Remove(int idx);
    // Takes seconds off the current period of a live countdown (a negative amount adds time).
    void ChangeTime(int idx, float seconds);
    // Seconds left in the current period of a live countdown, else 0.
    float GetResumeTime(int idx) const;
    // The live record, also one that ended in this pass (see isEnd); null for any other id.
    std::shared_ptr<CountdownData> GetData(int idx) const;
    // Adds a per-second callback to a live countdown, called after those it already has.
    void RegisterUpdateAction(int idx, CountdownUpdateCallback updateAction);
    // Ends every live countdown; ids start again from 1.
    void Clear();
    // Countdowns not yet ended: the live ones and those registered since the last pass.
    size_t LiveCount() const { return countdownsDic.size() + tempRegistDic.size(); }

    void Awake() override;
    void Update() override;

private:
    using Record = std::shared_ptr<CountdownData>;
    // An entry of the live map: the id kept beside the record, so lookups never touch the records.
    struct LiveCountdown {
        // Orders the entries by id for the binary searches.
        bool operator<(int id) const { return idx < id; }

        int idx;
        Record data;
    };

    void ApplyPendingChanges();
    // The callbacks due in this step of a record whose whole second changed or whose period ended.
    void CallBack(const Record& data, bool secondChanged);
    void ClearCountdown(const Record& data);
    std::vector<LiveCountdown>::const_iterator Find(int idx) const;
    // Whether a countdown that has not ended still holds the id.
    bool IsHeld(int idx) const;

    // Live countdowns, ordered by id; the only ones a pass steps.
    std::vector<LiveCountdown> countdownsDic;
    // Registered since the last apply.
    std::vector<Record> tempRegistDic;
    // Ended since the last apply, waiting to leave the live list and return to the pool.
    std::vector<Record> tempRemoveDic;
    // The record pool, shared by the class.
    static std::unique_ptr<CountdownDataPoolMgr> dataMgr;
    // The next id to hand out.
    int curIdx = 1;
    // Ids below this may still be held by countdowns registered before the last Clear, so Regist skips
    // those instead of handing one out twice; 0 when no such countdown can remain.
    int idxHeldBelow = 0;
};

} // namespace Framework
