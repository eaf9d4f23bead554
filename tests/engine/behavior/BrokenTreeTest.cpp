/*
 * Hands faulty tree assets to the loader and checks that each is refused with a null asset and a
 * log line that says where the fault is. A table covers faults in the JSON, in nodes, in fields
 * and in variables, each run under the same asset name with a fresh log and an emptied cache. Two
 * further tests cover a tree nested thousands of levels deep and a component that ends up with no
 * tree.
 */
#include "TreeFixture.h"

#include "../core/LogCapture.h"

using namespace engine;
using namespace engine::behavior;

namespace {

class BrokenTreeTest : public behavior_test::TreeFixture {};

// One faulty asset. The expected text is looked for inside the error line, so it may be just the
// part that matters for the case.
struct BrokenCase {
    const char* name;
    std::string json;
    // What the one error line must say, after the asset's path.
    std::string expected;
};

// Wraps a JSON object of fields in a FieldsAction node. That task declares fields of many kinds,
// so one node type serves all the cases about field values.
std::string Counter(const std::string& fields) {
    return R"({"type": "FieldsAction", "fields": )" + fields + "}";
}

TEST_F(BrokenTreeTest, ABrokenAssetIsOneErrorLineNamingNodeAndFieldAndDoesNotRun) {
    // A correct variable block for the last case: "count" binds properly there, which leaves the
    // bad "limit" as the one fault to report.
    const std::string okVariables = R"({"count": {"type": "SharedInt", "value": 0}})";
    // A node is named by its type and its place, written as child indices counted from zero:
    // "root/1/0" is the first child of the root's second child. Faults outside the nodes go under
    // '(document)' or 'variables'. An integer field refuses 1.5 and 99999999999 with the same
    // message, the second because it does not fit in 32 bits. An enum is read by name, so the
    // number 1 is refused although Run has that value.
    const BrokenCase cases[] = {
        {"not JSON", "{\"root\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "node '(document)', field ''"},
        {"no root", R"({"variables": {}})", "node '(document)', field 'root': missing"},
        {"unknown task type", R"({"root": {"type": "Teleport"}})",
         "node 'Teleport at root', field 'type': unknown task type"},
        {"node without a type", R"({"root": {"children": []}})", "node 'root', field 'type'"},
        {"unknown field", R"({"root": )" + Counter(R"({"sped": 1})") + "}",
         "node 'FieldsAction at root', field 'sped': unknown field"},
        {"unknown node key", R"({"root": {"type": "Sequence", "kids": []}})",
         "node 'Sequence at root', field 'kids'"},
        {"number given a string", R"({"root": )" + Counter(R"({"speed": "fast"})") + "}",
         "field 'speed': expected a number"},
        {"integer given a fraction", R"({"root": )" + Counter(R"({"steps": 1.5})") + "}",
         "field 'steps': expected an integer"},
        {"integer past range", R"({"root": )" + Counter(R"({"steps": 99999999999})") + "}",
         "field 'steps': expected an integer"},
        {"bool given a number", R"({"root": )" + Counter(R"({"loud": 1})") + "}",
         "field 'loud': expected true"},
        {"vector too short", R"({"root": )" + Counter(R"({"offset": [1, 2]})") + "}",
         "field 'offset': expected a list of three numbers"},
        {"unknown enum name", R"({"root": )" + Counter(R"({"mode": "Fly"})") + "}",
         "field 'mode': expected one of Walk, Run, Hide"},
        {"enum given a number", R"({"root": )" + Counter(R"({"mode": 1})") + "}",
         "field 'mode': expected one of"},
        {"unknown layer", R"({"root": )" + Counter(R"({"mask": ["NoSuchLayer"]})") + "}",
         "field 'mask': unknown layer"},
        {"unknown variable name", R"({"root": )" + Counter(R"({"counter": {"shared": "cuont"}})") + "}",
         "field 'counter': unknown variable 'cuont'"},
        {"variable of the wrong type",
         R"({"variables": {"count": {"type": "SharedFloat"}}, "root": )" +
             Counter(R"({"counter": {"shared": "count"}})") + "}",
         "field 'counter': variable 'count' is a SharedFloat, the field takes a SharedInt"},
        {"variable of a program's own type",
         R"({"variables": {"body": {"type": "SharedTestObject"}}, "root": )" +
             Counter(R"({"target": {"shared": "body"}})") + "}",
         "field 'target': variable 'body' is a SharedTestObject, the field takes a SharedObject"},
        {"binding without a name", R"({"root": )" + Counter(R"({"counter": {"shared": 3}})") + "}",
         "field 'counter': expected {\"shared\""},
        {"unknown variable type",
         R"({"variables": {"x": {"type": "SharedQuaternion"}}, "root": {"type": "Sequence"}})",
         "node 'variables', field 'x': unknown variable type 'SharedQuaternion'"},
        {"initial value of the wrong type",
         R"({"variables": {"count": {"type": "SharedInt", "value": "zero"}}, "root": {"type": "Sequence"}})",
         "node 'variables', field 'count': expected an integer"},
        {"object variable with a value",
         R"({"variables": {"self": {"type": "SharedObject", "value": 1}}, "root": {"type": "Sequence"}})",
         "node 'variables', field 'self': expected null"},
        {"children on a leaf", R"({"root": {"type": "ScriptedAction", "children": [{"type": "Sequence"}]}})",
         "node 'ScriptedAction at root', field 'children': this task type takes no children"},
        {"two children on a decorator",
         R"({"root": {"type": "Inverter", "children": [{"type": "Sequence"}, {"type": "Sequence"}]}})",
         "node 'Inverter at root', field 'children': this task type takes at most 1 child"},
        {"a fault deep in the tree names its place",
         R"({"variables": )" + okVariables +
             R"(, "root": {"type": "Sequence", "children": [{"type": "Sequence"}, {"type": "Selector", "children": [)" +
             Counter(R"({"counter": {"shared": "count"}, "limit": true})") + "]}]}}",
         "node 'FieldsAction at root/1/0', field 'limit': expected an integer"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the lines of earlier cases out of the count.
        LogCapture log;
        std::shared_ptr<BehaviorTreeAsset> asset = LoadTree("Broken", c.json);
        EXPECT_EQ(asset, nullptr);
        std::vector<std::string> errors;
        for (const auto& line : log.lines) {
            // Counts just the errors that start with this asset's path. A loader that reported one
            // fault several times, or went on to report others, would fail the check for exactly
            // one.
            if (line.starts_with("error: Behaviour tree 'Assets/ABData/BehaviorTree/Broken.asset'")) {
                errors.push_back(line);
            }
        }
        // This has to be an ASSERT, since the next line reads errors[0]. It leaves the whole test,
        // so the cases after a failing one do not run.
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(log.lines);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        // All cases load the same path, so the cache is emptied to keep one case's result from
        // answering for the next.
        Assets::ClearCache();
    }
}

TEST_F(BrokenTreeTest, ATreeNestedTooDeepIsRefusedWithoutOverflowingTheStack) {
    std::string json = R"({"root": )";
    // Each pass opens one more Inverter with a single child, and the second loop closes them all
    // again. The text is well-formed JSON, so the depth is the one reason to refuse it.
    for (int i = 0; i < 5000; ++i) {
        json += R"({"type": "Inverter", "children": [)";
    }
    json += R"({"type": "Sequence"})";
    for (int i = 0; i < 5000; ++i) {
        json += "]}";
    }
    json += "}";
    LogCapture log;
    EXPECT_EQ(LoadTree("Deep", json), nullptr);
    // Coming back with a message is half of the check: a reader that recursed without a limit
    // could crash before it got here.
    EXPECT_TRUE(log.Contains("nests deeper than"));
}

TEST_F(BrokenTreeTest, AComponentGivenNoTreeDoesNothing) {
    LogCapture log;
    auto* tree = GameObject::Create("Fighter")->AddComponent<BehaviorTree>();
    // "Teleport" is not a known task type, so LoadTree returns null and the component is handed no
    // asset. The calls that follow must all cope with that.
    tree->SetExternalBehavior(LoadTree("Broken", R"({"root": {"type": "Teleport"}})"));
    tree->EnableBehavior();
    tree->Tick();
    EXPECT_FALSE(tree->isRunning());
    EXPECT_TRUE(tree->lastTick().entries().empty());
    // There is no asset to declare variables, so a lookup answers null instead of making one up.
    EXPECT_EQ(tree->GetVariable("self"), nullptr);
}

} // namespace
