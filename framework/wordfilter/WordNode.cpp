/*
 * Looks up and adds children through the node's WordNodeMap, unwrapping each entry to its child;
 * the results point into the map's vector, so adding a sibling can invalidate them.
 */
#include "framework/wordfilter/WordNode.h"

#include "framework/wordfilter/WordNodeKeyValue.h"

namespace Framework {

WordNode* WordNode::GetNode(char32_t key) {
    WordNodeKeyValue* entry = wordNodeMap.TryGetNodeKeyValue(key);
    return entry ? &entry->value : nullptr;
}

const WordNode* WordNode::GetNode(char32_t key) const {
    const WordNodeKeyValue* entry = wordNodeMap.TryGetNodeKeyValue(key);
    return entry ? &entry->value : nullptr;
}

WordNode& WordNode::AddNode(char32_t key, char32_t value) {
    return wordNodeMap.AddNode(key, value).value;
}

} // namespace Framework
