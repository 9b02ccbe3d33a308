/*
 * Turns parsed JSON into object templates, scene assets and the fields of settings assets. The
 * three `Read...` entry points each make one AssetReader, which builds the objects, keeps them in
 * `roots`, applies the stored `enabled` values and reads the component fields last. While fields
 * are read, the JSON binder calls back into `ResolveReference`, which finds other objects through
 * `roots` and other assets through the lookup or `Resources::Load`. Each step carries the key path
 * it has reached, so that a failure can name its place. The reader keeps pointers into the JSON
 * document, which must therefore outlive it.
 */
#include "hull/engine/assets/AssetJson.h"

#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/assets/Resources.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"

namespace hull::engine {

namespace {

// `message` as the base reader words it ("Key 'a': ..." or "expected ..."), moved under `key`.
std::string UnderKey(const std::string& key, const std::string& message) {
  // With the key "components[0].fields", "Key 'speed': expected a number" becomes "Key
  // 'components[0].fields.speed': expected a number": `substr(5)` drops the leading "Key '", so
  // that the two paths join inside one pair of quotes. An empty key leaves the message as it is.
  if (key.empty()) return message;
  if (message.rfind("Key '", 0) == 0) return "Key '" + key + "." + message.substr(5);
  return "Key '" + key + "': " + message;
}

[[noreturn]] void Fail(const std::string& file, const std::string& key, const std::string& message) {
  throw FormatError(file + ": " + UnderKey(key, message));
}

// The root has the empty key, so its children get "name" and not ".name".
std::string Join(const std::string& key, const std::string& child) {
  return key.empty() ? child : key + "." + child;
}

std::string Index(const std::string& key, size_t index) {
  return key + "[" + std::to_string(index) + "]";
}

std::string Expected(std::string_view what, const Json& actual) {
  return "expected " + std::string(what) + ", found " + hull::detail::JsonKind(actual) + ".";
}

glm::vec3 ReadVector(const Json& json, const std::string& file, const std::string& key) {
  if (!json.is_array() || json.size() != 3) Fail(file, key, Expected("a list of 3 numbers", json));
  glm::vec3 out;
  for (size_t i = 0; i < 3; ++i) {
    if (!json[i].is_number()) Fail(file, Index(key, i), Expected("a number", json[i]));
    out[static_cast<int>(i)] = json[i].get<float>();
  }
  return out;
}

// Euler angles in degrees, turned about z, then x, then y.
glm::quat FromEuler(const glm::vec3& degrees) {
  // A quaternion product applies its rightmost factor first, so the order of the factors is what
  // fixes the z, x, y order of turning. Swapping them changes the result of every rotation about
  // more than one axis.
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// The fallback can lead back into this code for another file, since `Resources::Load` reads assets
// through the same entry points.
Ref<EngineObject> LookUp(const AssetLookup& lookup, std::string_view path, const Type& expected) {
  if (lookup) return lookup(path, expected);
  return Resources::Load(path, expected);
}

}  // namespace

// Builds asset object trees in two passes: objects and components first, then the fields, so that
// references may point anywhere in the document.
class AssetReader final : public JsonBindContext {
 public:
  AssetReader(std::string file, const AssetLookup& lookup, bool scene)
      : file_(std::move(file)), lookup_(lookup), scene_(scene) {}

  // Builds one object and, by recursion, its children, but leaves component fields and `enabled`
  // values queued in `pending_` and `enabled_`. The caller puts the result into `roots`. Unknown
  // keys are refused, so a misspelt key fails instead of being ignored.
  Ref<GameObject> ReadObject(const Json& json, const std::string& key) {
    if (!json.is_object()) Fail(file_, key, Expected("an object", json));
    auto object = MakeRef<GameObject>();
    object->asset_ = true;
    // The transform goes in before any key is read: the "transform" key writes into it, and an
    // object without that key still has one, with its defaults.
    object->components_.push_back(MakeRef<Transform>());
    object->components_.back()->gameObject_ = object;
    for (const auto& [name, value] : json.items()) {
      std::string at = Join(key, name);
      if (name == "name") {
        if (!value.is_string()) Fail(file_, at, Expected("a text", value));
        object->name_ = value.get<std::string>();
      } else if (name == "tag") {
        if (!value.is_string()) Fail(file_, at, Expected("a text", value));
        if (!Tags::IsDefined(value.get<std::string>())) Fail(file_, at, "the tag is not defined.");
        object->tag_ = value.get<std::string>();
      } else if (name == "layer") {
        object->layer_ = ReadLayer(value, at);
      } else if (name == "active") {
        if (!value.is_boolean()) Fail(file_, at, Expected("true or false", value));
        object->activeSelf_ = value.get<bool>();
      } else if (name == "transform") {
        ReadTransform(*object->Transform(), value, at);
      } else if (name == "components") {
        if (!value.is_array()) Fail(file_, at, Expected("a list", value));
        for (size_t i = 0; i < value.size(); ++i) ReadComponent(*object, value[i], Index(at, i));
      } else if (name == "children") {
        if (!value.is_array()) Fail(file_, at, Expected("a list", value));
        for (size_t i = 0; i < value.size(); ++i) {
          auto child = ReadObject(value[i], Index(at, i));
          child->parent_ = object;
          object->children_.push_back(std::move(child));
        }
      } else {
        Fail(file_, at, "an object has no such key.");
      }
    }
    return object;
  }

  // Needs `roots` to be complete, because binding a field may call `ResolveReference`. The
  // binder's message knows only the key within the fields, so the error is caught and thrown again
  // with the file and the component's path in front.
  void ReadFields() {
    for (auto& pending : pending_) {
      try {
        ReadJsonFields(*pending.component, *pending.fields, *this);
      } catch (const FormatError& error) {
        Fail(file_, pending.key, error.what());
      }
    }
  }

  // Filled by the caller with what `ReadObject` returns; stays empty for a settings asset.
  std::vector<Ref<GameObject>> roots;

  // Called by the JSON binder for a field that holds a reference. An "asset" key is handled first
  // and decides the result alone; otherwise "object" names the target, and "component" and "index"
  // choose among its components. Errors carry no file name here, since whoever started the binding
  // adds it.
  std::shared_ptr<Object> ResolveReference(const Json& reference, const Type& expected) override {
    if (!reference.is_object()) {
      throw FormatError(Expected("a reference ({\"object\": path} or {\"asset\": path})", reference));
    }
    for (const auto& [name, value] : reference.items()) {
      if (name != "object" && name != "component" && name != "index" && name != "asset") {
        throw FormatError("Key '" + name + "': a reference has no such key.");
      }
    }
    if (reference.contains("asset")) {
      const Json& path = reference["asset"];
      if (!path.is_string()) throw FormatError("Key 'asset': " + Expected("a text", path));
      auto asset = LookUp(lookup_, path.get<std::string>(), expected);
      if (!asset) throw FormatError("Key 'asset': there is no asset '" + path.get<std::string>() + "'.");
      // A lookup given by the caller may return an asset of another type, so the result is checked
      // before it reaches the field.
      if (!expected.IsInstance(*asset)) {
        throw FormatError("Key 'asset': '" + path.get<std::string>() + "' is not a '" + expected.FullName() + "'.");
      }
      return asset;
    }
    if (!reference.contains("object")) throw FormatError("a reference needs the key 'object' or 'asset'.");
    // This also protects `FindObject`, which takes `roots.front()` for a template.
    if (roots.empty()) throw FormatError("Key 'object': a settings asset has no objects to refer to.");
    const Json& path = reference["object"];
    if (!path.is_string()) throw FormatError("Key 'object': " + Expected("a text", path));
    auto target = FindObject(path.get<std::string>());
    if (!target) throw FormatError("Key 'object': there is no object '" + path.get<std::string>() + "'.");
    const Type* filter = nullptr;
    if (reference.contains("component")) {
      const Json& name = reference["component"];
      if (!name.is_string()) throw FormatError("Key 'component': " + Expected("a text", name));
      filter = Type::Find(name.get<std::string>());
      if (!filter) throw FormatError("Key 'component': there is no type '" + name.get<std::string>() + "'.");
    } else if (Type::Of<GameObject>().IsAssignableTo(expected)) {
      return target;
    }
    std::int64_t index = 0;
    if (reference.contains("index")) {
      const Json& value = reference["index"];
      if (!value.is_number_integer() || value.get<std::int64_t>() < 0) {
        throw FormatError("Key 'index': " + Expected("a non-negative integer", value));
      }
      index = value.get<std::int64_t>();
    }
    // Only components that pass both the filter and the field's type are counted, in the order
    // they were added. With "index": 1 the first match lowers `index` to 0 and the second is
    // returned; an index past the last match ends in the error below.
    for (const auto& component : target->components_) {
      if (filter && !filter->IsInstance(*component)) continue;
      if (!expected.IsInstance(*component)) continue;
      if (index-- == 0) return component;
    }
    throw FormatError("Key 'object': '" + path.get<std::string>() + "' has no such component.");
  }

 private:
  struct PendingFields {
    Ref<Component> component;
    // Points into the JSON document and is not a copy.
    const Json* fields;
    std::string key;
  };

  std::int32_t ReadLayer(const Json& value, const std::string& at) {
    if (value.is_string()) {
      auto layer = Layers::NameToLayer(value.get<std::string>());
      if (layer < 0) Fail(file_, at, "there is no layer '" + value.get<std::string>() + "'.");
      return layer;
    }
    if (!value.is_number_integer()) Fail(file_, at, Expected("a layer number or name", value));
    // Checked as 64 bits before narrowing: 4294967299 would otherwise turn into layer 3.
    auto layer = value.get<std::int64_t>();
    if (layer < 0 || layer > 31) Fail(file_, at, "a layer lies between 0 and 31.");
    return static_cast<std::int32_t>(layer);
  }

  void ReadTransform(Transform& transform, const Json& json, const std::string& key) {
    if (!json.is_object()) Fail(file_, key, Expected("an object", json));
    for (const auto& [name, value] : json.items()) {
      std::string at = Join(key, name);
      if (name == "position") {
        transform.localPosition_ = ReadVector(value, file_, at);
      } else if (name == "scale") {
        transform.localScale_ = ReadVector(value, file_, at);
      } else if (name == "rotation") {
        // Four numbers are a quaternion. Anything else goes to `ReadVector` as Euler angles, so a
        // list of two numbers is reported as lacking 3 numbers.
        if (value.is_array() && value.size() == 4) {
          glm::vec4 q;
          for (size_t i = 0; i < 4; ++i) {
            if (!value[i].is_number()) Fail(file_, Index(at, i), Expected("a number", value[i]));
            q[static_cast<int>(i)] = value[i].get<float>();
          }
          // The document lists x, y, z, w, while this constructor takes w first: [0, 0, 0, 1] is
          // no rotation.
          glm::quat rotation(q.w, q.x, q.y, q.z);
          // Written as a negated comparison so that a NaN length is refused as well. Longer or
          // shorter quaternions are accepted and normalized: [0, 0, 0, 2] gives the same rotation
          // as [0, 0, 0, 1].
          if (!(glm::length(rotation) > 1e-6f)) Fail(file_, at, "a rotation can't be zero.");
          transform.localRotation_ = glm::normalize(rotation);
        } else {
          transform.localRotation_ = FromEuler(ReadVector(value, file_, at));
        }
      } else {
        Fail(file_, at, "a transform has no such key.");
      }
    }
  }

  // Creates the component and attaches it to `object`, checking the type first so that each way of
  // naming a wrong one has its own message. "type" may stand anywhere among the keys, as it is
  // fetched before the loop.
  void ReadComponent(GameObject& object, const Json& json, const std::string& key) {
    if (!json.is_object()) Fail(file_, key, Expected("an object", json));
    if (!json.contains("type")) Fail(file_, key, "a component needs the key 'type'.");
    const Json& typeName = json["type"];
    if (!typeName.is_string()) Fail(file_, Join(key, "type"), Expected("a text", typeName));
    const Type* type = Type::Find(typeName.get<std::string>());
    if (!type || !type->IsAssignableTo(Type::Of<Component>())) {
      Fail(file_, Join(key, "type"), "there is no component type '" + typeName.get<std::string>() + "'.");
    }
    // `ReadObject` has already given the object its transform, so a second one is refused here.
    if (type == &Type::Of<Transform>()) Fail(file_, Join(key, "type"), "the transform has its own key.");
    if (!type->CanCreate()) Fail(file_, Join(key, "type"), "'" + type->FullName() + "' can't be created by type.");
    auto component = std::dynamic_pointer_cast<Component>(type->CreateInstance());
    for (const auto& [name, value] : json.items()) {
      std::string at = Join(key, name);
      if (name == "type") continue;
      if (name == "enabled") {
        if (!value.is_boolean()) Fail(file_, at, Expected("true or false", value));
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (!behaviour) Fail(file_, at, "'" + type->FullName() + "' can't be switched off.");
        // The raw pointer stays valid because the component is added to `object` below, and the
        // object tree holds it while the reader works.
        enabled_.emplace_back(behaviour, value.get<bool>());
      } else if (name == "fields") {
        if (!value.is_object()) Fail(file_, at, Expected("an object", value));
        // Only queued: the fields may refer to objects that have not been built yet.
        pending_.push_back({component, &value, at});
      } else {
        Fail(file_, at, "a component has no such key.");
      }
    }
    component->gameObject_ = std::static_pointer_cast<GameObject>(object.shared_from_this());
    // Components are added in document order, which is the order that "index" counts in a
    // reference.
    object.components_.push_back(component);
  }

  // In a template the path starts below the single root. In a scene its first part names a root:
  // "UI/Panel/Title" splits into the root "UI" and the rest "Panel/Title". Roots may share a name,
  // so the search goes on to the next one when the rest isn't found under the first.
  Ref<GameObject> FindObject(const std::string& path) const {
    if (!scene_) {
      auto found = roots.front()->Transform()->Find(path);
      return found ? found->GameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
    for (const auto& root : roots) {
      if (root->name_ != rootName) continue;
      if (auto found = root->Transform()->Find(rest)) return found->GameObject();
    }
    return nullptr;
  }

 public:
  void ApplyEnabled() {
    for (auto& [behaviour, enabled] : enabled_) SetEnabled(*behaviour, enabled);
  }

 private:
  static void SetEnabled(Behaviour& behaviour, bool enabled) { behaviour.SetEnabled(enabled); }

  std::string file_;
  // A reference, so the caller's lookup must live as long as the reader.
  const AssetLookup& lookup_;
  bool scene_;
  std::vector<PendingFields> pending_;
  std::vector<std::pair<Behaviour*, bool>> enabled_;
};

Ref<GameObject> ReadObjectTemplate(const Json& json, const std::string& file, const AssetLookup& lookup) {
  AssetReader reader(file, lookup, false);
  reader.roots.push_back(reader.ReadObject(json, ""));
  reader.ApplyEnabled();
  reader.ReadFields();
  return reader.roots.front();
}

Ref<SceneAsset> ReadSceneAsset(const Json& json, const std::string& name, const std::string& file,
                               const AssetLookup& lookup) {
  AssetReader reader(file, lookup, true);
  if (!json.is_array()) Fail(file, "", Expected("a list of objects", json));
  // All roots are built before any field is read, so that an object in the first root can refer to
  // one in the last. Keys start with the list index, as in "[0].name".
  for (size_t i = 0; i < json.size(); ++i) reader.roots.push_back(reader.ReadObject(json[i], Index("", i)));
  reader.ApplyEnabled();
  reader.ReadFields();
  return MakeRef<SceneAsset>(name, file, reader.roots);
}

// The reader gets no roots here, so "asset" references work and "object" references are refused.
// Fields read before a failure keep their new values, since `asset` is written in place.
void ReadSettingsAsset(ScriptableObject& asset, const Json& json, const std::string& file, const AssetLookup& lookup) {
  AssetReader reader(file, lookup, false);
  try {
    ReadJsonFields(asset, json, reader);
  } catch (const FormatError& error) {
    Fail(file, "", error.what());
  }
}

Json ParseJsonText(std::string_view text, const std::string& file) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    throw FormatError(file + ": the JSON is malformed: " + error.what());
  }
}

}  // namespace hull::engine
