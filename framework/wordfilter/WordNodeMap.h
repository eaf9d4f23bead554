#pragma once

#include <cstddef>
#include <vector>

namespace Framework {

struct WordNodeKeyValue;

// The children of one node of the word tree, in the order they were added. A node has few children,
// so a linear scan beats a hash map in both memory and time.
class WordNodeMap {
public:
    WordNodeMap();
    WordNodeMap(const WordNodeMap& other);
    WordNodeMap(WordNodeMap&& other) noexcept;
    WordNodeMap& operator=(const WordNodeMap& other);
    WordNodeMap& operator=(WordNodeMap&& other) noexcept;
    ~WordNodeMap();

    // The entry of that character, or null.
    WordNodeKeyValue* TryGetNodeKeyValue(char32_t key);
    const WordNodeKeyValue* TryGetNodeKeyValue(char32_t key) const;
    // Adds the child (key, a fresh node of character value) last; an existing key's node is reset to
    // a fresh node of that character instead.
    WordNodeKeyValue& AddNode(char32_t key, char32_t value);
    // Frees every child's subtree and then the entries themselves.
    void Destroy();

    size_t size() const;

private:
    // Exactly one entry per child.
    std::vector<WordNodeKeyValue> wordNodes;
};

} // namespace Framework
