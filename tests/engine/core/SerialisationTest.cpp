/*
 * Loads prefabs from JSON text, copies live objects and dumps trees back to JSON, checking that
 * fields of many kinds keep their values and that bad content is logged without stopping the load.
 * A component lists its members once in Fields, and the visitor passed in reads or writes them by
 * name. References are written as paths within the tree and resolved before Awake. LogCapture
 * supplies the lines that the error tests search.
 */
#include "LogCapture.h"

#include "engine/assets/Prefab.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Instantiate.h"
#include "engine/serial/ObjectTree.h"

#include <gtest/gtest.h>
#include <map>

using namespace engine;

namespace {

// The gap at 1 tells a value from a position: 2 in the prefab must load as Angry, which is the
// second entry.
enum class Mood { Calm = 0, Angry = 2 };

struct Limb {
    std::string bone;
    float mass = 1;
    void Fields(FieldVisitor& v) {
        v("bone", bone);
        v("mass", mass);
    }
};

// Holds one member for each kind of field under test. A new kind needs a member here, a line in
// Fields, a value in the prefab and a check in ExpectSameFighter.
class Everything : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Mood mood = Mood::Calm;
    glm::vec3 offset{0.0f};
    glm::quat turn{1, 0, 0, 0};
    Color tint;
    std::vector<int> numbers;
    std::vector<Limb> limbs;
    std::map<std::string, float> factors;
    AssetPath sound;
    Ref<GameObject> target;
    Ref<Everything> peer;
    // Stays -1 until Awake has run, then tells whether peer was already resolved at that moment: 1
    // for yes, 0 for no.
    int awakeSawPeer = -1;

    void Awake() override { awakeSawPeer = peer ? 1 : 0; }

    void Fields(FieldVisitor& v) override {
        v("count", count);
        v("speed", speed);
        v("flag", flag);
        v("label", label);
        v("mood", mood);
        v("offset", offset);
        v("turn", turn);
        v("tint", tint);
        v("numbers", numbers);
        v("limbs", limbs);
        v("factors", factors);
        v("sound", sound);
        v("target", target);
        v("peer", peer);
    }
};

} // namespace

// Ties the name "Everything" used in the JSON to the class; a type name nobody registered is
// logged as unknown.
ENGINE_REGISTER_COMPONENT(Everything)

namespace {

// The root's references name children that come later in the text, so they can be resolved only
// once the whole tree exists. Rotations list x, y, z, w, so this turn has 0.7071068 in y and w, a
// quarter turn about the y axis.
const char* const kPrefab = R"({
  "name": "Fighter", "layer": 3, "tag": "Player",
  "components": [{
    "type": "Everything", "count": 7, "speed": 2.5, "flag": true, "label": "alpaca", "mood": 2,
    "offset": [1, 2, 3], "turn": [0, 0.7071068, 0, 0.7071068], "tint": [1, 0, 0, 0.5],
    "numbers": [3, 1, 2], "limbs": [{"bone": "Head", "mass": 4}], "factors": {"run": 1.5},
    "sound": "Assets/ABData/Audios/hit.wav", "target": {"ref": "Body/Head"}, "peer": {"ref": "Body"}
  }],
  "children": [{
    "name": "Body", "position": [0, 1, 0],
    "components": [{"type": "Everything", "count": 1}],
    "children": [{"name": "Head", "active": false, "euler": [0, 90, 0]}]
  }]
})";

class SerialisationTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // The file name given here is the one that the error lines start with. Text that isn't valid
    // JSON throws instead of giving an empty prefab.
    static Prefab Parse(const char* text) { return Prefab{"test.prefab", nlohmann::json::parse(text)}; }
};

// Used for the loaded object and for its live copy. A failed ASSERT leaves only this helper, not
// the test that called it.
void ExpectSameFighter(GameObject* root) {
    ASSERT_NE(root, nullptr);
    auto* fields = root->GetComponent<Everything>();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(root->layer(), 3);
    EXPECT_EQ(root->tag, "Player");
    EXPECT_EQ(fields->count, 7);
    EXPECT_FLOAT_EQ(fields->speed, 2.5f);
    EXPECT_TRUE(fields->flag);
    EXPECT_EQ(fields->label, "alpaca");
    EXPECT_EQ(fields->mood, Mood::Angry);
    EXPECT_EQ(fields->offset, glm::vec3(1, 2, 3));
    EXPECT_NEAR(fields->turn.y, 0.7071068f, 1e-6);
    EXPECT_EQ(fields->tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(fields->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(fields->limbs.size(), 1u);
    EXPECT_EQ(fields->limbs[0].bone, "Head");
    EXPECT_FLOAT_EQ(fields->factors["run"], 1.5f);
    EXPECT_EQ(fields->sound.path, "Assets/ABData/Audios/hit.wav");
    GameObject* head = root->transform()->Find("Body/Head")->gameObject();
    EXPECT_EQ(fields->target.get(), head);
    EXPECT_EQ(fields->peer.get(), root->transform()->Find("Body")->gameObject()->GetComponent<Everything>());
    EXPECT_EQ(fields->awakeSawPeer, 1) << "references resolve before Awake";
    EXPECT_FALSE(head->activeSelf());
    EXPECT_NEAR(head->transform()->localEulerAngles().y, 90, 1e-3);
    // A world position, so it holds only for a root at height 0; the copy below is moved along x
    // alone for that reason.
    EXPECT_NEAR(root->transform()->Find("Body")->position().y, 1, 1e-6);
}

TEST_F(SerialisationTest, PrefabFieldsOfEveryKindSurviveInstantiateAndALiveCopy) {
    LogCapture log;
    Prefab prefab = Parse(kPrefab);
    GameObject* first = Instantiate(prefab);
    EXPECT_EQ(first->name, "Fighter(Clone)");
    ExpectSameFighter(first);
    // Here glm takes w first, so (1, 0, 0, 0) is no rotation.
    GameObject* copy = Instantiate(first, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    ExpectSameFighter(copy);
    EXPECT_NEAR(copy->transform()->position().x, 5, 1e-6);
    // The copy's references point into the copy, not back into the original.
    EXPECT_TRUE(copy->GetComponent<Everything>()->target->transform()->IsChildOf(copy->transform()));
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(SerialisationTest, LiveCopyKeepsReferencesToObjectsOutsideTheTree) {
    GameObject* outside = GameObject::Create("Arena");
    GameObject* original = GameObject::Create("Thing");
    auto* fields = original->AddComponent<Everything>();
    // No path within the copied tree leads to this object, so the copy has to keep the very same
    // target instead of looking for a counterpart.
    fields->target = outside;
    GameObject* copy = Instantiate(original);
    EXPECT_EQ(copy->GetComponent<Everything>()->target.get(), outside);
}

TEST_F(SerialisationTest, ContentErrorsNameFileObjectAndFieldAndTheRestStillLoads) {
    LogCapture log;
    // One mistake of each sort: an unknown object field, component type and component field, a
    // wrong type, a list that is too short, a reference to nothing and an unknown layer. Speed and
    // the child are correct and must load all the same.
    Prefab prefab = Parse(R"({
      "name": "Root", "colour": 3,
      "components": [
        {"type": "NoSuchComponent", "x": 1},
        {"type": "Everything", "count": "seven", "speed": 3, "bogus": 1, "offset": [1, 2], "target": {"ref": "Nope"}}
      ],
      "children": [{"name": "Child", "layer": "NoSuchLayer"}]
    })");
    GameObject* root = Instantiate(prefab);
    ASSERT_NE(root, nullptr);
    auto* fields = root->GetComponent<Everything>();
    ASSERT_NE(fields, nullptr);
    EXPECT_FLOAT_EQ(fields->speed, 3) << "good fields load beside bad ones";
    // A refused value leaves the member at its initial 0.
    EXPECT_EQ(fields->count, 0);
    EXPECT_NE(root->transform()->Find("Child"), nullptr);
    for (const char* expected :
         {"test.prefab: object 'Root' field 'colour': unknown object field",
          "test.prefab: object 'Root' component 'NoSuchComponent': unknown component type",
          "component 'Everything' field 'count': expected an integer",
          "component 'Everything' field 'bogus': unknown field",
          "field 'offset': expected a list of 3 numbers", "field 'target': no object at path 'Nope'",
          "object 'Root/Child' field 'layer': unknown layer"}) {
        EXPECT_TRUE(log.Contains(expected)) << expected;
    }
}

// A whole number the field cannot hold is refused like one of the wrong kind, and the field keeps its
// value, whether written out or with an exponent.
TEST_F(SerialisationTest, AnIntegerOutOfTheFieldsRangeIsAnErrorAndKeepsTheDefault) {
    // The first two lie outside the 32-bit range, the second by just one below its minimum. The
    // exponent forms parse as floating point, so they take another path to the same refusal. The
    // last is the largest unsigned 64-bit number, which a careless cast would turn into -1.
    for (const char* number : {"3000000000", "-2147483649", "1e10", "-3e9", "18446744073709551615"}) {
        LogCapture log;
        // The number goes in as text, so the parser sees the exponent just as a file would hold
        // it. It is used three times: as a plain integer, as an enum and as a list element.
        const std::string text =
            std::string(R"({"name": "Root", "components": [{"type": "Everything", "count": )") + number +
            R"(, "mood": )" + number + R"(, "numbers": [1, )" + number + "]}]}";
        GameObject* root = Instantiate(Parse(text.c_str()));
        ASSERT_NE(root, nullptr) << number;
        const auto* fields = root->GetComponent<Everything>();
        EXPECT_EQ(fields->count, 0) << number;
        EXPECT_EQ(fields->mood, Mood::Calm) << number;
        // The refused element keeps its place in the list with the value 0, so later elements
        // wouldn't shift.
        EXPECT_EQ(fields->numbers, (std::vector<int>{1, 0})) << number;
        for (const char* field : {"'count'", "'mood'", "'numbers'"}) {
            EXPECT_TRUE(log.Contains(std::string("field ") + field + ": expected an integer"))
                << number << field;
        }
    }
}

TEST_F(SerialisationTest, DumpShowsTheTreeWithItsFields) {
    GameObject* root = Instantiate(Parse(kPrefab));
    // Parsing the dump again also proves that it is valid JSON.
    nlohmann::json dump = nlohmann::json::parse(ObjectTree::Dump(root));
    EXPECT_EQ(dump["name"], "Fighter(Clone)");
    EXPECT_EQ(dump["components"][0]["label"], "alpaca");
    // The path starts below the dumped root, so the "(Clone)" added to the root's name doesn't
    // show in it.
    EXPECT_EQ(dump["components"][0]["target"]["ref"], "Body/Head");
    EXPECT_EQ(dump["children"][0]["children"][0]["name"], "Head");
}

} // namespace
