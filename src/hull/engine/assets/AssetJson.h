#pragma once

// Reading assets from their JSON form (docs/formats/assets.md). Every error is a FormatError whose
// message names the file and the key: "Config/X.json: Key 'children[0].name': expected a text, ...".

#include <string>
#include <string_view>

#include "hull/base/delegate/Delegate.h"
#include "hull/base/reflect/Type.h"
#include "hull/engine/scene/EngineObject.h"

namespace hull::engine {

class GameObject;
class SceneAsset;
class ScriptableObject;

/// Finds the asset a document refers to by path ({"asset": path}), or null. An empty lookup uses
/// Resources::Load.
using AssetLookup = Delegate<Ref<EngineObject>(std::string_view path, const Type& expected)>;

/// An object template: the root of a tree of asset objects, in no scene.
Ref<GameObject> ReadObjectTemplate(const Json& json, const std::string& file, const AssetLookup& lookup = {});
/// A scene file: a list of root objects.
Ref<SceneAsset> ReadSceneAsset(const Json& json, const std::string& name, const std::string& file,
                               const AssetLookup& lookup = {});
/// Reads a settings asset's fields into `asset`; absent keys keep their values.
void ReadSettingsAsset(ScriptableObject& asset, const Json& json, const std::string& file,
                       const AssetLookup& lookup = {});
/// Parses JSON text; throws FormatError naming `file` when it is malformed.
Json ParseJsonText(std::string_view text, const std::string& file);

}  // namespace hull::engine
