#pragma once

#include <map>
#include <string>

namespace Zor {

// The costumes the user owns and what is worn in each dress slot, mirrored in DRESS. Wearing and
// buying save DRESS at once; trying a costume on changes only what is worn in memory. Main thread only.
class DressArchive {
public:
    // Fills the values from the loaded DRESS, first giving the user the initial dress when it is missing.
    static void Init();

    // Dress slot to the dress worn or being tried there; an empty id means nothing.
    static const std::map<int, std::string>& curDressedItem();

    // No duplicate check: callers test HasDress first.
    static void AddDress(const std::string& id);
    static bool HasDress(const std::string& id);
    // The empty id takes the slot's dress off.
    static void SetDressUsed(int type, const std::string& id);
    // Until the end of the run only: a tried dress is not worn after the next start.
    static void SetDressTry(int type, const std::string& id);
    // A dress being tried counts as worn.
    static bool CheckItemDressed(int type, const std::string& id);
};

} // namespace Zor
