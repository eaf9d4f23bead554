/*
 * Builds a character tree from a comma-separated word list and scans texts against it. Insert
 * grows the tree one word at a time, and Walk follows it over the text that Normalise has reduced.
 * Both queries share that walk: one stops at the first match, the other masks every match in the
 * original text through the index Normalise keeps.
 */
#include "framework/wordfilter/WordFilter.h"

#include "framework/util/StringHelper.h"

#include "engine/core/Log.h"
#include "engine/ui/text/Utf8.h"

#include <string>
#include <vector>

namespace Framework {

const std::unordered_set<char32_t> WordFilter::removeChars = {U' ', U'&'};

WordFilter::WordFilter(std::string_view words) {
    InitSensitiveWords(words);
}

bool WordFilter::InitSensitiveWords(std::string_view words) {
    _rootNode = WordNode(U'R');
    std::u32string word;
    size_t dropped = 0;
    for (char32_t c : engine::Utf8::Decode(words)) {
        // A word enters the tree at its comma, so text after the last comma is not inserted.
        if (c == U',') {
            if (!word.empty()) {
                Insert(word);
                word.clear();
            }
        } else if (word.size() < kMaxWordLength) {
            // A 25-character word keeps its first 21 characters and counts 4 as dropped.
            word += c;
        } else if (++dropped <= kMaxDroppedCharacterLines) {
            engine::Log::Error(engine::Utf8::Encode(word));
        }
    }
    if (dropped > kMaxDroppedCharacterLines) {
        engine::Log::Error(std::to_string(dropped - kMaxDroppedCharacterLines) +
                           " more characters dropped from overlong words");
    }
    return true;
}

void WordFilter::Insert(std::u32string_view word) {
    WordNode* node = &_rootNode;
    for (char32_t c : word) {
        // An existing child is reused because AddNode would reset it and lose the words below it.
        WordNode* child = node->GetNode(c);
        node = child ? child : &node->AddNode(c, c);
    }
    node->SetEnd();
}

// With aab listed and aaab as the text, the third a fails at i = 2 with count 2, so the scan
// resumes at 1 and reports (1, 4).
template <class OnMatch> void WordFilter::Walk(std::u32string_view text, OnMatch onMatch) const {
    const WordNode* node = &_rootNode;
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const WordNode* child = node->GetNode(text[i]);
        if (!child) {
            // The partial match began count characters back; the loop's step lands on its second one.
            i -= count;
            node = &_rootNode;
            count = 0;
        } else if (child->isEnd) {
            if (!onMatch(i - count, i + 1)) {
                return;
            }
            // The first word end on a path wins and matches never overlap: with ab and abc listed,
            // abc reports only ab.
            node = &_rootNode;
            count = 0;
        } else {
            node = child;
            ++count;
        }
    }
}

namespace {

// The text's code points, and the same without spaces and '&' and lower-cased: one normalised code
// point per kept one, so a position in the normalised text leads back to its place in the original.
struct Normalised {
    std::u32string original;
    std::u32string text;
    std::vector<size_t> originalIndex;
};

Normalised Normalise(std::string_view content, const std::unordered_set<char32_t>& removeChars) {
    Normalised result;
    result.original = engine::Utf8::Decode(content);
    // Re-encoded, so a broken byte sequence is one replacement character on both sides.
    result.text = engine::Utf8::Decode(
        StringHelper::ToLowerAndRemove(engine::Utf8::Encode(result.original), &removeChars));
    // For "A &b" the text is ab and originalIndex is {0, 3}; this loop must skip exactly what
    // ToLowerAndRemove removes.
    for (size_t i = 0; i < result.original.size(); ++i) {
        if (!removeChars.contains(result.original[i])) {
            result.originalIndex.push_back(i);
        }
    }
    return result;
}

} // namespace

bool WordFilter::HasSensitiveWords(std::string_view content) const {
    if (content.empty()) {
        return false;
    }
    bool found = false;
    Walk(Normalise(content, removeChars).text, [&found](size_t, size_t) {
        found = true;
        return false;
    });
    return found;
}

std::string WordFilter::FilterSensitiveWords(std::string_view content) const {
    if (content.empty()) {
        return std::string(content);
    }
    Normalised normalised = Normalise(content, removeChars);
    bool marked = false;
    Walk(normalised.text, [&](size_t begin, size_t end) {
        // Ignored characters inside a match stay as they are: with ab listed, "A &b" becomes "*
        // &*".
        for (size_t i = begin; i < end; ++i) {
            normalised.original[normalised.originalIndex[i]] = U'*';
        }
        marked = true;
        return true;
    });
    // Unmatched content goes back byte for byte, without the re-encoding that would replace broken
    // sequences.
    return marked ? engine::Utf8::Encode(normalised.original) : std::string(content);
}

} // namespace Framework
