#pragma once

#include "fighters/bodyparts/BodyPartData.h"

#include "engine/scene/Behaviour.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Zor {

// The limb pick-ups of the game by item id, a component on the main object.
class BodyPartDatabase : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Indexes bodyPartList by item id; an entry without an id or with an id already taken is left out
    // with an error line.
    void Init();
    // The entry of that item id, or null.
    const BodyPartData* GetData(std::string_view itemID) const;
    // The database on the main object, or null.
    static const BodyPartDatabase* OfMain();

    // The entries as the template lists them.
    std::vector<BodyPartData> bodyPartList;
    // The entries of bodyPartList by item id.
    std::map<std::string, const BodyPartData*, std::less<>> bodyPartDic;
};

} // namespace Zor
