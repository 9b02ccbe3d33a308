// JSON assets: an object template, a scene or a settings asset, chosen by the first byte.
#include "FuzzSupport.h"
#include "hull/base/reflect/TypeBuilder.h"
#include "hull/engine/assets/AssetJson.h"
#include "hull/engine/assets/Assets.h"
#include "hull/engine/scene/Behaviour.h"
#include "hull/engine/scene/GameObject.h"

namespace hull::fuzz {

// The gap at 1 lets an input carry a number that matches no enumerator.
enum class Mode { Off = 0, On = 2 };

// A settings asset with one field of each shape: numbers, text, an enum, lists and a reference to
// its own type.
class FuzzSettings : public engine::ScriptableObject {
 public:
  std::int32_t Count = 0;
  float Scale = 1;
  std::string Title;
  Mode Level = Mode::Off;
  std::vector<std::int64_t> Values;
  std::vector<std::string> Names;
  Ref<FuzzSettings> Next;
};

// The component counterpart, whose fields refer to an object, a transform, a list of objects and a
// settings asset.
class FuzzPart : public engine::Behaviour {
 public:
  double Speed = 0;
  bool Active = false;
  Ref<engine::GameObject> Target;
  Ref<engine::Transform> Anchor;
  std::vector<Ref<engine::GameObject>> Points;
  Ref<FuzzSettings> Settings;
};

HULL_REGISTER_ENUM(Mode, Off, On);
HULL_REGISTER_TYPE(FuzzSettings) {
  type.Field("Count", &FuzzSettings::Count)
      .Field("Scale", &FuzzSettings::Scale)
      .Field("Title", &FuzzSettings::Title)
      .Field("Level", &FuzzSettings::Level)
      .Field("Values", &FuzzSettings::Values)
      .Field("Names", &FuzzSettings::Names)
      .Field("Next", &FuzzSettings::Next);
}
HULL_REGISTER_TYPE(FuzzPart) {
  type.Base<engine::Behaviour>()
      .Field("Speed", &FuzzPart::Speed)
      .Field("Active", &FuzzPart::Active)
      .Field("Target", &FuzzPart::Target)
      .Field("Anchor", &FuzzPart::Anchor)
      .Field("Points", &FuzzPart::Points)
      .Field("Settings", &FuzzPart::Settings);
}

}  // namespace hull::fuzz

using namespace hull;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without a first byte there is no mode to read, and size - 1 would wrap.
  if (size == 0) return 0;
  fuzz::Reset();
  // References to other assets resolve to nothing: the reader must cope with a missing one.
  const engine::AssetLookup lookup([](std::string_view, const Type&) { return Ref<engine::EngineObject>(); });
  fuzz::Expect<FormatError>([&] {
    // Parsing sits inside the guarded call, so text that is refused with a FormatError ends this
    // input quietly.
    const Json json = engine::ParseJsonText(fuzz::Text(data + 1, size - 1), "fuzz.json");
    // A first byte of 7 leaves 1 and reads a scene; a remainder of 2 falls to the settings branch.
    switch (data[0] % 3) {
      case 0: {
        auto root = engine::ReadObjectTemplate(json, "fuzz.json", lookup);
        // The built object is destroyed at once, within the guarded call, so an unexpected
        // exception from its teardown is a finding too.
        if (root) engine::DestroyImmediate(root);
        break;
      }
      case 1:
        (void)engine::ReadSceneAsset(json, "fuzz", "fuzz.json", lookup);
        break;
      default: {
        // The reader fills an object it is given, so the asset's type is fixed here and not chosen
        // by the JSON.
        auto settings = MakeRef<fuzz::FuzzSettings>();
        engine::ReadSettingsAsset(*settings, json, "fuzz.json", lookup);
        break;
      }
    }
  });
  return 0;
}
