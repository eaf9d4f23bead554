#pragma once

#include "framework/wordfilter/WordNode.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Framework {

// Finds and masks the words of a forbidden-word list in a text. The list is words each followed by a
// comma; matching ignores spaces and '&' and compares lower-cased text, so the listed words are
// written in lower case.
class WordFilter {
public:
    // The longest word kept; the rest of a longer word is dropped with an error line.
    static constexpr size_t kMaxWordLength = 21;
    // A list gets a line per dropped character up to this many; the rest are counted in one line, so
    // a list without separators cannot flood the log.
    static constexpr size_t kMaxDroppedCharacterLines = 100;

    explicit WordFilter(std::string_view words);
    static WordFilter Create(std::string_view words) { return WordFilter(words); }

    // Whether the text contains a listed word; false for an empty text.
    bool HasSensitiveWords(std::string_view content) const;
    // The text with each character of every listed word in it turned into '*'; the text as it came
    // when no word is found.
    std::string FilterSensitiveWords(std::string_view content) const;
    // Replaces the tree by one built from the list.
    bool InitSensitiveWords(std::string_view words);
    // Frees the whole tree; the filter is not used afterwards.
    void Destroy() { _rootNode.Destroy(); }

private:
    // Walks the text from the root, retrying a failed partial match from its second character, and
    // hands each match (first and one-past-last position) to onMatch, which returns whether to go on.
    template <class OnMatch> void Walk(std::u32string_view text, OnMatch onMatch) const;
    void Insert(std::u32string_view word);

    // The root of the word tree; its character is never compared.
    WordNode _rootNode{U'R'};
    // The characters the matching ignores.
    static const std::unordered_set<char32_t> removeChars;
};

} // namespace Framework
