/*
 * Turns the declared fields of components and nested records into JSON and back by means of two
 * visitors. Fields names the members in turn; the writer stores each converted value under its
 * name, and the reader looks the name up and hands what it finds to the field's read function. The
 * reader also notes the names it was asked for, so the search for unknown keys has to come after
 * the visit.
 */
#include "engine/serial/FieldJson.h"

#include "engine/scene/Component.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

class JsonWriter final : public FieldVisitor {
public:
    explicit JsonWriter(SerialContext& context) : context_(context) {}
    nlohmann::json result = nlohmann::json::object();

protected:
    void Visit(const char* name, void* value, const FieldOps& ops) override {
        result[name] = ops.write(value, context_);
    }

private:
    SerialContext& context_;
};

class JsonReader final : public FieldVisitor {
public:
    JsonReader(const nlohmann::json& json, SerialContext& context) : json_(json), context_(context) {}

    // Reports one error for each key that is neither a visited field nor reserved. It leaves the
    // field path in the context empty, so a caller inside a nested record has to restore it.
    void ReportUnknown(std::initializer_list<const char*> reservedKeys) {
        for (const auto& item : json_.items()) {
            // A named reference rather than a structured binding: clang before 16 cannot capture one.
            const std::string& key = item.key();
            bool known =
                std::any_of(visited_.begin(), visited_.end(), [&](const char* n) { return key == n; }) ||
                std::any_of(reservedKeys.begin(), reservedKeys.end(),
                            [&](const char* n) { return key == n; });
            if (!known) {
                context_.field = key;
                context_.Error("unknown field");
            }
        }
        context_.field.clear();
    }

protected:
    void Visit(const char* name, void* value, const FieldOps& ops) override {
        visited_.push_back(name);
        auto it = json_.find(name);
        // A missing key leaves the member with the value it already had, so defaults set in code
        // hold.
        if (it == json_.end()) {
            return;
        }
        // Builds a dotted path for error messages: field x inside offset reads as offset.x. The
        // outer path is put aside and restored so that the next field starts from it again.
        std::string outerField = std::move(context_.field);
        context_.field = outerField.empty() ? std::string(name) : outerField + "." + name;
        ops.read(*it, value, context_);
        context_.field = std::move(outerField);
    }

private:
    const nlohmann::json& json_;
    SerialContext& context_;
    std::vector<const char*> visited_;
};

} // namespace

namespace detail {

// Checks the length and every element before the first write, so out is untouched when this
// returns false.
bool ReadFloats(const nlohmann::json& json, float* out, int count, SerialContext& context) {
    if (!json.is_array() || json.size() != static_cast<size_t>(count)) {
        context.Error("expected a list of " + std::to_string(count) + " numbers");
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!json[static_cast<size_t>(i)].is_number()) {
            context.Error("expected a list of " + std::to_string(count) + " numbers");
            return false;
        }
    }
    for (int i = 0; i < count; ++i) {
        out[i] = json[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

// The record arrives without its type; visit casts the pointer back and calls its Fields. That
// lets this body be compiled once instead of for each record type.
nlohmann::json WriteRecord(void* record, void (*visit)(void*, FieldVisitor&), SerialContext& context) {
    JsonWriter writer(context);
    visit(record, writer);
    return std::move(writer.result);
}

void ReadRecord(const nlohmann::json& json, void* record, void (*visit)(void*, FieldVisitor&),
                SerialContext& context) {
    if (!json.is_object()) {
        context.Error("expected an object");
        return;
    }
    JsonReader reader(json, context);
    visit(record, reader);
    // ReportUnknown clears the path, which whoever reads on after this record still needs, such as
    // the next element of a list.
    std::string outerField = context.field;
    reader.ReportUnknown({});
    context.field = outerField;
}

} // namespace detail

nlohmann::json WriteComponentFields(Component& component, SerialContext& context) {
    JsonWriter writer(context);
    component.Fields(writer);
    return std::move(writer.result);
}

void ReadComponentFields(const nlohmann::json& json, Component& component, SerialContext& context,
                         std::initializer_list<const char*> reservedKeys) {
    JsonReader reader(json, context);
    component.Fields(reader);
    reader.ReportUnknown(reservedKeys);
}

} // namespace engine
