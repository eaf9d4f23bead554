#pragma once

#include <string>

namespace engine {

// Base of every typed asset. A type T loads through Assets::Load<T>, which hands the asset's bytes to
// `static std::shared_ptr<T> T::Decode(const std::string& path, std::string_view bytes)`.
class Asset {
public:
    virtual ~Asset() = default;

    std::string path;
};

} // namespace engine
