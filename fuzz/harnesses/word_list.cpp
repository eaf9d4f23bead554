#include "FuzzSupport.h"

#include "framework/wordfilter/WordFilter.h"

// A word list, then after the separator line a text to look for its words in and to mask.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    fuzz::Split input = fuzz::SplitAt(fuzz::Text(data, size));
    Framework::WordFilter filter(input.first);
    filter.HasSensitiveWords(input.second);
    filter.FilterSensitiveWords(input.second);
    filter.Destroy();
    return 0;
}
