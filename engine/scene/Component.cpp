/*
 * Answers for a component's object, type name and active state, and keeps its message handlers by
 * name.
 */
#include "engine/scene/Component.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

std::string_view Component::TypeName() const {
    // typeid on the dereferenced object gives its most derived type, so each subclass finds its
    // own registered name.
    return ComponentRegistry::NameOf(typeid(*this));
}

bool Component::isActiveAndEnabled() const {
    return gameObject_ && !destroyed_ && gameObject_->activeInHierarchy() && IsEnabledSelf();
}

void Component::RegisterMessage(std::string methodName, MessageHandler handler) {
    for (auto& entry : messageHandlers_) {
        // There is one handler per name: registering again replaces the earlier one.
        if (entry.first == methodName) {
            entry.second = std::move(handler);
            return;
        }
    }
    messageHandlers_.emplace_back(std::move(methodName), std::move(handler));
}

const Component::MessageHandler* Component::FindMessageHandler(std::string_view methodName) const {
    for (const auto& entry : messageHandlers_) {
        if (entry.first == methodName) {
            // Points into the handler list, so it must not be kept across a RegisterMessage, which
            // may move the entries.
            return &entry.second;
        }
    }
    return nullptr;
}

} // namespace engine
