#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Places the objects of one type side by side in blocks rather than one heap allocation each among
// everything else, so that a pass of the solver over all bodies or all joints walks through memory
// that is close together. A freed slot is handed out again before a new one is taken. The blocks
// are returned only once the pool and every object made from it are gone, so an object may outlive
// the pool's own static.
template <class T, size_t kBlockSize = 64> class BlockPool {
    // Raw room for one object, aligned as the type asks (Bullet's types want 16 bytes).
    struct alignas(alignof(T) > 16 ? alignof(T) : 16) Slot {
        std::byte bytes[sizeof(T)];
    };

    class Storage {
    public:
        void* Take() {
            if (!free_.empty()) {
                void* slot = free_.back();
                free_.pop_back();
                return slot;
            }
            if (blocks_.empty() || used_ == kBlockSize) {
                blocks_.push_back(std::make_unique<Slot[]>(kBlockSize));
                used_ = 0;
            }
            return &blocks_.back()[used_++];
        }
        void Give(void* slot) { free_.push_back(slot); }

    private:
        std::vector<std::unique_ptr<Slot[]>> blocks_;
        size_t used_ = 0; // slots handed out of the newest block
        std::vector<void*> free_;
    };

public:
    // Destroys the object and gives its slot back; it keeps the pool's storage alive until then.
    class Deleter {
    public:
        Deleter() = default;
        explicit Deleter(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {}
        void operator()(T* object) const {
            object->~T();
            storage_->Give(object);
        }

    private:
        std::shared_ptr<Storage> storage_;
    };
    using Handle = std::unique_ptr<T, Deleter>;

    template <class... Args> static Handle Make(Args&&... args) {
        static const std::shared_ptr<Storage> storage = std::make_shared<Storage>();
        return Handle(::new (storage->Take()) T(std::forward<Args>(args)...), Deleter(storage));
    }
};

} // namespace engine
