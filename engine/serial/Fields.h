/*
 * Pairs each supported member type with functions that write it to JSON and read it back, chosen
 * at compile time. A visitor call finds the pair through FieldCodec and passes it with the name
 * and an untyped pointer to the virtual Visit, so that visitors need no templates of their own.
 * Lists, string maps and records call the codecs of what they contain. References are the
 * exception in reading: Read only queues them, and a deferred step fills them in later.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/JsonInteger.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/AssetPath.h"
#include "engine/serial/SerialContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// How one field type reads from and writes to JSON.
struct FieldOps {
    // The pointers carry no type, so value must point at an object of the very type whose codec
    // supplied these functions, as operator() sees to.
    nlohmann::json (*write)(const void* value, SerialContext& context);
    void (*read)(const nlohmann::json& json, void* value, SerialContext& context);
};

// Walks a component's (or a nested record's) serialised fields. `Fields(visitor)` calls
// `visitor("name", member)` once per field; readers, writers and the dump are visitors.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Defined at the end of the header, because it needs FieldCodec, which is declared further
    // down.
    template <class T> void operator()(const char* name, T& value);

protected:
    virtual void Visit(const char* name, void* value, const FieldOps& ops) = 0;
};

template <class T> struct FieldCodec;

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
// Only maps with std::string keys count, since the keys of a JSON object are strings.
template <class T> struct IsStringMap : std::false_type {};
template <class T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
// Any type with a Fields member that takes a visitor counts as a nested record. The codec asks for
// this last, so the types it names before keep their own form.
template <class T>
concept HasFields = requires(T& record, FieldVisitor& visitor) {
    record.Fields(visitor);
};

template <int N, class Vec> nlohmann::json WriteFloats(const Vec& value) {
    nlohmann::json array = nlohmann::json::array();
    for (int i = 0; i < N; ++i) {
        array.push_back(value[i]);
    }
    return array;
}

bool ReadFloats(const nlohmann::json& json, float* out, int count, SerialContext& context);

nlohmann::json WriteRecord(void* record, void (*visit)(void*, FieldVisitor&), SerialContext& context);
void ReadRecord(const nlohmann::json& json, void* record, void (*visit)(void*, FieldVisitor&),
                SerialContext& context);

} // namespace detail

template <class T> struct FieldCodec {
    static nlohmann::json Write(const T& value, SerialContext& context) {
        if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            (void)context;
            return value;
        } else if constexpr (std::is_enum_v<T>) {
            // An enum is stored as its number, so renumbering its values changes what existing
            // data means.
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return detail::WriteFloats<2>(value);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return detail::WriteFloats<3>(value);
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            return detail::WriteFloats<4>(value);
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            return nlohmann::json::array({value.x, value.y, value.z, value.w});
        } else if constexpr (std::is_same_v<T, Color>) {
            return nlohmann::json::array({value.r, value.g, value.b, value.a});
        } else if constexpr (std::is_same_v<T, AssetPath>) {
            return value.path;
        } else if constexpr (detail::IsVector<T>::value) {
            nlohmann::json array = nlohmann::json::array();
            for (const auto& element : value) {
                array.push_back(FieldCodec<typename T::value_type>::Write(element, context));
            }
            return array;
        } else if constexpr (detail::IsStringMap<T>::value) {
            nlohmann::json object = nlohmann::json::object();
            for (const auto& [key, element] : value) {
                object[key] = FieldCodec<typename T::mapped_type>::Write(element, context);
            }
            return object;
        } else if constexpr (detail::IsRef<T>::value) {
            using Target = typename detail::IsRef<T>::Target;
            // A reference to a component is written as one to its game object. The component's
            // type is not stored; Read takes it from the type of the member.
            Target* target = value.get();
            if constexpr (std::is_same_v<Target, GameObject>) {
                return context.WriteReference(target);
            } else {
                return context.WriteReference(target ? target->gameObject() : nullptr);
            }
        } else if constexpr (detail::HasFields<T>) {
            // Fields takes its members by non-const reference because readers use it too, so const
            // has to be cast away here. The writer only reads through the pointer.
            return detail::WriteRecord(
                const_cast<T*>(&value),
                [](void* record, FieldVisitor& v) { static_cast<T*>(record)->Fields(v); }, context);
        } else {
            // The condition depends on T so that it fails only for a type that ends up in this
            // branch, not as soon as the template is parsed.
            static_assert(sizeof(T) == 0, "This field type cannot be serialised");
        }
    }

    // JSON of the wrong kind is reported and leaves value as it was. A list or map of the right
    // kind is cleared first, so an element that cannot be read has its default, not an older
    // value.
    static void Read(const nlohmann::json& json, T& value, SerialContext& context) {
        // bool counts as an integral type as well, so it has to be picked out before the integer
        // branch.
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) {
                return context.Error("expected true or false");
            }
            value = json.get<bool>();
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            const std::optional<T> number = JsonInteger<T>(json);
            if (!number) {
                return context.Error("expected an integer within range");
            }
            value = *number;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!json.is_number()) {
                return context.Error("expected a number");
            }
            value = json.get<T>();
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) {
                return context.Error("expected a string");
            }
            value = json.get<std::string>();
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
            T parsed{};
            if (detail::ReadFloats(json, &parsed[0], T::length(), context)) {
                value = parsed;
            }
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            float xyzw[4];
            if (detail::ReadFloats(json, xyzw, 4, context)) {
                // The glm constructor takes w first, while the JSON list has it last: [0, 0, 0, 1]
                // is the rotation that turns nothing.
                value = glm::quat(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
            }
        } else if constexpr (std::is_same_v<T, Color>) {
            float rgba[4] = {1, 1, 1, 1};
            // Three numbers make an opaque colour: [1, 0, 0] is read as 1, 0, 0, 1. Any other
            // length goes on to the read of four, whose error then asks for 4 numbers.
            if (json.is_array() && json.size() == 3) {
                if (detail::ReadFloats(json, rgba, 3, context)) {
                    value = {rgba[0], rgba[1], rgba[2], 1};
                }
            } else if (detail::ReadFloats(json, rgba, 4, context)) {
                value = {rgba[0], rgba[1], rgba[2], rgba[3]};
            }
        } else if constexpr (std::is_same_v<T, AssetPath>) {
            if (!json.is_string()) {
                return context.Error("expected an asset path");
            }
            value.path = json.get<std::string>();
        } else if constexpr (detail::IsVector<T>::value) {
            if (!json.is_array()) {
                return context.Error("expected a list");
            }
            value.clear();
            // Given its full size before any element is read, because a reference inside an
            // element queues a pointer to its own place. Growing the list one by one would move
            // the elements and leave such pointers dangling; for the same reason the list must not
            // be resized until the deferred steps have run.
            value.resize(json.size());
            for (size_t i = 0; i < json.size(); ++i) {
                FieldCodec<typename T::value_type>::Read(json[i], value[i], context);
            }
        } else if constexpr (detail::IsStringMap<T>::value) {
            if (!json.is_object()) {
                return context.Error("expected an object");
            }
            value.clear();
            for (const auto& [key, element] : json.items()) {
                // Indexing creates the entry before it is read, so a key whose value is bad is
                // still present with a default. Entries of a std::map stay in place as others are
                // added, so queued references may point into them.
                FieldCodec<typename T::mapped_type>::Read(element, value[key], context);
            }
        } else if constexpr (detail::IsRef<T>::value) {
            using Target = typename detail::IsRef<T>::Target;
            // The deferred step takes root, sceneRoots and externals from this context when it
            // runs, so they may still be set after the read. The context therefore has to outlive
            // its queued steps.
            SerialContext* shared = &context;
            // Only where the reference was read: copying the pending fixups too would copy every
            // earlier reference's copy again, which grows exponentially with the references in a tree.
            SerialContext where;
            where.file = context.file;
            where.objectPath = context.objectPath;
            where.componentType = context.componentType;
            where.field = context.field;
            // This is the address of the member itself, so the object that holds it must neither
            // move nor go before the deferred step has run.
            T* slot = &value;
            // The step keeps its own copy, since the document that json belongs to may be gone by
            // the time it runs.
            nlohmann::json copy = json;
            context.Defer([shared, where, slot, copy]() {
                SerialContext located = where;
                located.root = shared->root;
                located.sceneRoots = shared->sceneRoots;
                located.externals = shared->externals;
                GameObject* object = located.ResolveReference(copy);
                if constexpr (std::is_same_v<Target, GameObject>) {
                    *slot = object;
                } else {
                    // The member ends up null both when no object was found and when the object
                    // lacks the component; only the second case is reported here.
                    Target* component = object ? object->GetComponent<Target>() : nullptr;
                    if (object && !component) {
                        located.Error("object '" + object->name +
                                      "' has no component of the referenced type");
                    }
                    *slot = component;
                }
            });
        } else if constexpr (detail::HasFields<T>) {
            detail::ReadRecord(
                json, &value, [](void* record, FieldVisitor& v) { static_cast<T*>(record)->Fields(v); },
                context);
        } else {
            static_assert(sizeof(T) == 0, "This field type cannot be serialised");
        }
    }

    // There is one table per type, built at first use and kept from then on, so the reference
    // stays valid. The lambdas capture nothing, which lets them turn into plain function pointers,
    // and they cast the untyped pointer back to T.
    static const FieldOps& Ops() {
        static const FieldOps ops{[](const void* value, SerialContext& context) {
                                      return Write(*static_cast<const T*>(value), context);
                                  },
                                  [](const nlohmann::json& json, void* value, SerialContext& context) {
                                      Read(json, *static_cast<T*>(value), context);
                                  }};
        return ops;
    }
};

// T is deduced from the member, so declaring a field of an unsupported type stops the build.
// Supporting a new type takes a branch in both Write and Read, or a Fields member on the type.
template <class T> void FieldVisitor::operator()(const char* name, T& value) {
    Visit(name, &value, FieldCodec<T>::Ops());
}

} // namespace engine
