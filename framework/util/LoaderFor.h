#pragma once

#include <string>
#include <string_view>

namespace Framework {

class ResourceManager;

// The resource manager of the run to load path with, or null after an error line naming the user and
// the path when there is none (before start-up made it, or after it was destroyed).
ResourceManager* LoaderFor(std::string_view user, const std::string& path);

} // namespace Framework
