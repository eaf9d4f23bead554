#pragma once

#include "framework/wordfilter/WordNodeMap.h"

namespace Framework {

// One character of the word tree; the path from the root to a node with isEnd spells a listed word.
struct WordNode {
    explicit WordNode(char32_t character) : word(character) {}

    void SetEnd() { isEnd = true; }
    // The child of that character, or null.
    WordNode* GetNode(char32_t key);
    const WordNode* GetNode(char32_t key) const;
    // The child of character key (a fresh one when key was already a child).
    WordNode& AddNode(char32_t key, char32_t value);
    // Frees the subtree under this node.
    void Destroy() { wordNodeMap.Destroy(); }

    // The character this node stands for.
    char32_t word;
    // A listed word ends at this node.
    bool isEnd = false;
    // The children.
    WordNodeMap wordNodeMap;
};

} // namespace Framework
