#pragma once

#include "framework/audio/AudioClipPoolObj.h"
#include "framework/pools/PoolMgr.h"

#include <string>

namespace Framework {

// The pool of loaded clips of one asset path.
class AudioClipPoolMgr : public PoolMgr<AudioClipPoolObj> {
public:
    explicit AudioClipPoolMgr(int capacity) : PoolMgr(capacity) {}

    void Init(const std::string& path) { loadPath = path; }
    // Loads the clip at loadPath synchronously; null when it cannot be loaded.
    std::shared_ptr<AudioClipPoolObj> GeneratePoolObj() override;
    // An idle holder, or a newly loaded one; null, without an error line, when the clip cannot be
    // loaded: a missing sound is not a fault of the game.
    std::shared_ptr<AudioClipPoolObj> TrySpawn();

    std::string loadPath;
};

} // namespace Framework
