#pragma once

#include "framework/pools/PoolObj.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace Framework {

// A loaded sound clip waiting in, or lent out by, the pool of its path. The holder is recorded as
// the user of the clip's bundle, so the bundle stays loaded while any holder of it exists.
class AudioClipPoolObj : public PoolObj {
public:
    std::shared_ptr<engine::AudioClip> clip;
    // The clip's asset path.
    std::string path;
};

} // namespace Framework
