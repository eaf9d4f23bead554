#pragma once

#include "engine/task/AsyncOperation.h"

#include <memory>

namespace engine {

class AssetBundle;

// An asynchronous bundle open; once done, assetBundle holds the bundle or null when it failed.
class AssetBundleCreateRequest final : public AsyncOperation {
public:
    std::unique_ptr<AssetBundle> assetBundle;
};

} // namespace engine
