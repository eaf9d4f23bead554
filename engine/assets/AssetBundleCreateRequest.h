#pragma once

#include "engine/assets/AssetBundle.h"
#include "engine/task/AsyncOperation.h"

#include <memory>

namespace engine {

// An asynchronous bundle open; once done, assetBundle holds the bundle or null when it failed.
class AssetBundleCreateRequest final : public AsyncOperation {
public:
    std::unique_ptr<AssetBundle> assetBundle;
};

} // namespace engine
