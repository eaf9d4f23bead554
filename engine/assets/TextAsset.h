#pragma once

#include "engine/assets/Asset.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Text or raw bytes: static tables, behaviour trees, word lists, anything read as it is stored.
class TextAsset final : public Asset {
public:
    static constexpr std::string_view kBundleType = "text";

    static std::shared_ptr<TextAsset> Decode(const std::string& path, std::string_view bytes);

    // The bytes, a copy of their own: they stay valid after the bundle that held them is unloaded.
    const std::string& bytes() const { return bytes_; }
    const std::string& text() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace engine
