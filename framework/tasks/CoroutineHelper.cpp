/*
 * Runs tasks on named host objects kept in a registry. DoFunc looks a name up and builds a host
 * when none is live; the stop methods use the same lookup, so an unknown or destroyed host is
 * passed over. Stopping a whole host moves it from the live table to the stopped one, and its
 * object is destroyed when DoFunc next has to make a host of that name.
 */
#include "framework/tasks/CoroutineHelper.h"

#include "framework/tasks/CoroutineMono.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace Framework {

namespace {

// Room for the handful of host names the game uses.
constexpr size_t kHostCapacity = 16;

} // namespace

CoroutineHelper::CoroutineHelper() {
    _coroutineMonoDic.reserve(kHostCapacity);
}

CoroutineHelper& CoroutineHelper::instance() {
    static CoroutineHelper _instance;
    return _instance;
}

engine::Coroutine CoroutineHelper::DoFunc(const std::string& name, engine::Task routine) {
    CoroutineMono* host = GetCoroutineMono(name);
    if (!host) {
        // The entry leaves the stopped table here even if its object is already gone; in that case
        // there is nothing to destroy.
        if (auto stopped = _stoppedMonoDic.extract(name); !stopped.empty() && stopped.mapped()) {
            engine::Destroy(stopped.mapped()->gameObject());
        }
        engine::GameObject* object = engine::GameObject::Create(name + "_CouroutineMono");
        host = object->AddComponent<CoroutineMono>();
        engine::DontDestroyOnLoad(object);
        // Assigned rather than inserted, because a destroyed host may still have its entry under
        // this name.
        _coroutineMonoDic[name] = host;
    }
    return host->DoCoroutine(std::move(routine));
}

CoroutineMono* CoroutineHelper::GetCoroutineMono(const std::string& name) const {
    auto it = _coroutineMonoDic.find(name);
    return it == _coroutineMonoDic.end() ? nullptr : it->second.get();
}

void CoroutineHelper::StopCoroutine(const std::string& name, const engine::Coroutine& coroutine) {
    if (!coroutine) {
        return;
    }
    if (CoroutineMono* host = GetCoroutineMono(name)) {
        host->StopCoroutine(coroutine);
    }
}

void CoroutineHelper::StopAllCouroutine(const std::string& name) {
    if (CoroutineMono* host = GetCoroutineMono(name)) {
        host->StopAllCoroutines();
        _stoppedMonoDic[name] = host;
        _coroutineMonoDic.erase(name);
    }
}

} // namespace Framework
