/*
 * Keeps a node's children in a vector searched from the front, looking a key up before each
 * insertion so that it never appears twice. Returned pointers and references lead into that
 * vector, and a later AddNode that makes it grow invalidates them.
 */
#include "framework/wordfilter/WordNodeMap.h"

#include "framework/wordfilter/WordNodeKeyValue.h"

#include <algorithm>

namespace Framework {

// The entries' type is complete only here, so the members that copy, move or free them live here too.
WordNodeMap::WordNodeMap() = default;
WordNodeMap::WordNodeMap(const WordNodeMap& other) = default;
WordNodeMap::WordNodeMap(WordNodeMap&& other) noexcept = default;
WordNodeMap& WordNodeMap::operator=(const WordNodeMap& other) = default;
WordNodeMap& WordNodeMap::operator=(WordNodeMap&& other) noexcept = default;
WordNodeMap::~WordNodeMap() = default;

WordNodeKeyValue* WordNodeMap::TryGetNodeKeyValue(char32_t key) {
    auto it = std::find_if(wordNodes.begin(), wordNodes.end(),
                           [key](const WordNodeKeyValue& entry) { return entry.key == key; });
    return it == wordNodes.end() ? nullptr : &*it;
}

const WordNodeKeyValue* WordNodeMap::TryGetNodeKeyValue(char32_t key) const {
    // The non-const overload only searches, so nothing is modified through the cast.
    return const_cast<WordNodeMap*>(this)->TryGetNodeKeyValue(key);
}

WordNodeKeyValue& WordNodeMap::AddNode(char32_t key, char32_t value) {
    if (WordNodeKeyValue* existing = TryGetNodeKeyValue(key)) {
        // Assigning a fresh node discards the old subtree and its end mark.
        existing->value = WordNode(value);
        return *existing;
    }
    wordNodes.push_back({key, WordNode(value)});
    return wordNodes.back();
}

size_t WordNodeMap::size() const {
    return wordNodes.size();
}

void WordNodeMap::Destroy() {
    for (WordNodeKeyValue& entry : wordNodes) {
        entry.value.Destroy();
    }
    wordNodes.clear();
    // Clearing keeps the vector's capacity; this asks for that memory back too.
    wordNodes.shrink_to_fit();
}

} // namespace Framework
