#include "engine/net/Deadline.h"

#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

// How often the function runs again once the deadline has passed.
constexpr std::chrono::milliseconds kRepeat{50};

} // namespace

Deadline::Deadline(std::chrono::milliseconds after, std::function<void()> expire)
    : thread_([after, expire = std::move(expire)](std::stop_token stop) {
          std::mutex mutex;
          std::condition_variable_any wake;
          std::unique_lock lock(mutex);
          for (std::chrono::milliseconds wait = after;
               !wake.wait_for(lock, stop, wait, [] { return false; }) && !stop.stop_requested();
               wait = kRepeat) {
              expire();
          }
      }) {}

} // namespace engine
