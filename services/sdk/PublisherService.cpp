#include "services/sdk/PublisherService.h"

#include "services/sdk/ServiceUrl.h"

#include "engine/core/Settings.h"

namespace Zor {

std::string PublisherService::Url(std::string_view path) {
    return ServiceUrl::Join(engine::Settings::PublisherServiceRoot, path);
}

} // namespace Zor
