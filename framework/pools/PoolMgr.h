#pragma once

#include "framework/pools/PoolObj.h"

#include "engine/core/Log.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace Framework {

// A first-in, first-out pool of idle objects with a fixed capacity. It does not track the objects it
// hands out: a spawned object belongs to its users until it is handed back with Despawn. Pooled
// objects are shared because the game object a pool entry stands for usually points back to it.
template <class T> class PoolMgr {
    static_assert(std::is_base_of_v<PoolObj, T>, "pooled objects derive from PoolObj");

public:
    static constexpr int DEFAULT_COUNT = 15;

    // A capacity of 0 or less keeps nothing idle: every despawned object is dropped at once.
    explicit PoolMgr(int capacity = DEFAULT_COUNT)
        : poolList(static_cast<size_t>(capacity > 0 ? capacity : 0)) {}
    virtual ~PoolMgr() = default;
    PoolMgr(const PoolMgr&) = delete;
    PoolMgr& operator=(const PoolMgr&) = delete;

    // How each kind of pool makes a new object when none is idle.
    virtual std::shared_ptr<T> GeneratePoolObj() = 0;

    // The oldest idle object, or a new one when none is idle.
    std::shared_ptr<T> Spawn() {
        std::shared_ptr<T> obj = idleCount_ > 0 ? PopOldest() : GeneratePoolObj();
        if (!obj) {
            engine::Log::Error("pool made no object to spawn");
            return nullptr;
        }
        obj->OnSpawn();
        return obj;
    }

    // Queues the object behind the others; a full pool first drops its oldest idle object.
    void Despawn(const std::shared_ptr<T>& obj) {
        if (!obj || obj->despawned) {
            return;
        }
        if (poolList.empty()) {
            obj->OnClear();
            return;
        }
        if (idleCount_ == poolList.size()) {
            PopOldest()->OnClear();
        }
        obj->OnDespawn();
        poolList[(front_ + idleCount_) % poolList.size()] = obj;
        ++idleCount_;
    }

    // Forgets every idle object without calling any hook.
    void Clear() {
        for (auto& slot : poolList) {
            slot.reset();
        }
        front_ = 0;
        idleCount_ = 0;
    }

    // The most idle objects kept.
    int capacity() const { return static_cast<int>(poolList.size()); }
    int idleCount() const { return static_cast<int>(idleCount_); }

private:
    std::shared_ptr<T> PopOldest() {
        std::shared_ptr<T> oldest = std::move(poolList[front_]);
        front_ = (front_ + 1) % poolList.size();
        --idleCount_;
        return oldest;
    }

    // Ring buffer of idle objects, one slot per unit of capacity, so it never grows.
    std::vector<std::shared_ptr<T>> poolList;
    // Slot of the oldest idle object.
    size_t front_ = 0;
    size_t idleCount_ = 0;
};

} // namespace Framework
