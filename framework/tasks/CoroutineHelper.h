#pragma once

#include "engine/core/Ref.h"
#include "engine/task/Coroutine.h"
#include "engine/task/Task.h"

#include <string>
#include <unordered_map>

namespace Framework {

class CoroutineMono;

// The named hosts of tasks that must outlive the object starting them ("Ads", "Login", ...). A host
// is made on first use of its name and kept across scene loads for the rest of the run.
class CoroutineHelper {
public:
    // The single registry, made on first use.
    static CoroutineHelper& instance();

    // Starts the routine on the named host, making the host first when there is none; the routine's
    // first step runs before this returns.
    engine::Coroutine DoFunc(const std::string& name, engine::Task routine);
    // The live host of that name, or null.
    CoroutineMono* GetCoroutineMono(const std::string& name) const;
    // Stops one task of the named host; nothing for a null handle or an unknown host.
    void StopCoroutine(const std::string& name, const engine::Coroutine& coroutine);
    // Stops every task of the named host and forgets the name; the host's object stays until the next
    // DoFunc with the name makes a new host in its place.
    void StopAllCouroutine(const std::string& name);

private:
    CoroutineHelper();

    // Hosts by name; a host whose object was destroyed reads null and counts as missing.
    std::unordered_map<std::string, engine::Ref<CoroutineMono>> _coroutineMonoDic;
    // Hosts whose name was forgotten by StopAllCouroutine, by name, destroyed when the name is used
    // again so that stopping and reusing a name never piles up objects.
    std::unordered_map<std::string, engine::Ref<CoroutineMono>> _stoppedMonoDic;
};

} // namespace Framework
