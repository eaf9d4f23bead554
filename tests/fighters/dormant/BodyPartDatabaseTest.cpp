/*
 * Starts a main object whose body-part database already holds a list of entries, then checks the
 * index that start-up builds from that list. Each case gives the ids to load, the ids a lookup
 * must find and the message the log must show. Entries go in before the Main component, because
 * its start-up is what the test observes.
 */
#include "tests/fighters/FighterFixture.h"

#include "fighters/bodyparts/BodyPartDatabase.h"

#include "tests/engine/core/LogCapture.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Zor;

namespace {

// The main object's start-up, with a body-part database carrying the given entries on the object
// before the main object wakes.
class BodyPartDatabaseTest : public FighterFixture {
protected:
    static const BodyPartDatabase* StartMain(const std::vector<std::string>& ids) {
        engine::GameObject* object = engine::GameObject::Create("Main");
        auto* database = object->AddComponent<BodyPartDatabase>();
        for (const std::string& id : ids) {
            BodyPartData data;
            data.itemID = id;
            // Entries that share an id also share this text, so the weapon alone cannot tell a
            // first entry from its duplicate; the test compares addresses for that.
            data.weaponID = "weapon of " + id;
            database->bodyPartList.push_back(data);
        }
        object->AddComponent<Main>();
        return BodyPartDatabase::OfMain();
    }
};

TEST_F(BodyPartDatabaseTest, StartUpIndexesTheEntriesByItemId) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        // The ids found, and the log line expected (empty for none).
        std::vector<std::string> found;
        std::string logLine;
    };
    const std::vector<Case> cases = {
        {"empty list", {}, {}, ""},
        {"unique ids", {"Arm", "Leg"}, {"Arm", "Leg"}, ""},
        {"duplicate id keeps the first", {"Arm", "Leg", "Arm"}, {"Arm", "Leg"}, "itemID Arm of entry 2 is taken"},
        {"missing id is left out", {"Arm", ""}, {"Arm"}, "entry 1 has no itemID"},
    };
    for (const Case& c : cases) {
        // A fresh world per case keeps the previous main object and its database out of the
        // lookup.
        ResetWorld();
        // Capturing begins before start-up, since the messages about bad entries come from there.
        LogCapture log;
        const BodyPartDatabase* database = StartMain(c.ids);
        ASSERT_NE(database, nullptr) << c.name;
        // With Arm, Leg, Arm the list keeps three entries while the index holds two.
        EXPECT_EQ(database->bodyPartDic.size(), c.found.size()) << c.name;
        for (const std::string& id : c.found) {
            const BodyPartData* data = database->GetData(id);
            ASSERT_NE(data, nullptr) << c.name << ": " << id;
            EXPECT_EQ(data->weaponID, "weapon of " + id) << c.name;
            // The first entry with the id is the one indexed.
            EXPECT_EQ(data, &database->bodyPartList[static_cast<size_t>(
                                std::find(c.ids.begin(), c.ids.end(), id) - c.ids.begin())])
                << c.name;
        }
        // An id that is not in the list gives null rather than a default entry.
        EXPECT_EQ(database->GetData("Tail"), nullptr) << c.name;
        if (c.logLine.empty()) {
            EXPECT_FALSE(log.Contains("BodyPartDatabase")) << c.name;
        } else {
            EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
        }
    }
}

} // namespace
