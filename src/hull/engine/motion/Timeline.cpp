/*
 * Checks and stores the clips of a timeline's tracks, works out the timeline's length, and
 * converts tracks to and from JSON. Reading creates each track and clip from its registered type
 * name, fills in its fields, and passes the clip through TrackAsset::AddClip, so clips from a file
 * meet the same checks as clips added in code. Errors are rethrown on the way out with the key or
 * clip index put in front, which leads the reader to the faulty entry.
 */
#include "hull/engine/motion/Timeline.h"

#include <algorithm>
#include <cmath>

#include "hull/base/error/Error.h"
#include "hull/base/reflect/TypeBuilder.h"

namespace hull::engine {

HULL_REGISTER_TYPE(TimelineAsset) {
  type.Base<ScriptableObject>()
      .Field("Tracks", &TimelineAsset::tracks_)
      .Field("Duration", &TimelineAsset::fixedDuration_);
}

namespace {

void CheckClip(const TrackAsset& track, const TimelineClip& clip) {
  Require(clip.asset, "A clip needs its asset.");
  if (!std::isfinite(clip.start) || clip.start < 0 || !std::isfinite(clip.duration) || clip.duration < 0) {
    throw ArgumentError("A clip's start and duration must be 0 or more seconds.");
  }
  // Compares the asset's runtime type, so a clip type derived from the track's clip type is
  // accepted too.
  const Type& kind = Type::Of(*clip.asset);
  if (!kind.IsAssignableTo(track.ClipType())) {
    throw ArgumentError("A track of '" + track.ClipType().FullName() + "' clips can't hold a '" + kind.FullName() +
                        "' clip.");
  }
}

}  // namespace

TimelineClip& TrackAsset::AddClip(TimelineClip clip) {
  CheckClip(*this, clip);
  clips_.push_back(std::move(clip));
  // The reference points into the vector; a later AddClip may move the clips and leave it
  // dangling.
  return clips_.back();
}

double TimelineAsset::Duration() const {
  // A fixed length wins even when clips run past it. With clips at 0 to 2 and 1 to 5 the result is
  // 5, but a fixed 3 gives 3. Muted tracks count as well, and a timeline without clips has length
  // 0.
  if (fixedDuration_ > 0 && std::isfinite(fixedDuration_)) return fixedDuration_;
  double end = 0;
  for (const auto& track : tracks_) {
    // A null in the JSON list is read as a null track, though AddTrack refuses one.
    if (!track) continue;
    for (const auto& clip : track->Clips()) end = std::max(end, clip.End());
  }
  return end;
}

void TimelineAsset::AddTrack(Ref<TrackAsset> track) {
  Require(track, "The track is missing.");
  tracks_.push_back(std::move(track));
}

}  // namespace hull::engine

namespace hull {
namespace {

Ref<Object> CreateNamed(const Json& json, const std::string& what) {
  if (!json.contains("type") || !json["type"].is_string()) {
    throw FormatError("Key 'type': " + what + " needs its registered type name.");
  }
  const std::string name = json["type"].get<std::string>();
  const Type* type = Type::Find(name);
  if (!type || !type->CanCreate()) throw FormatError("Key 'type': no creatable type '" + name + "' is registered.");
  return type->CreateInstance();
}

// An absent key leaves the value at its default. A failure inside gets the key in front, so
// messages nest as in "clips[1]: Key 'start': ...".
template <class T>
void ReadKey(const Json& json, const char* key, T& value, JsonBindContext& context) {
  if (!json.contains(key)) return;
  try {
    JsonCodec<T>::Read(json[key], value, context);
  } catch (const FormatError& error) {
    throw FormatError(std::string("Key '") + key + "': " + error.what());
  }
}

// Makes a misspelt key an error instead of a setting that is silently ignored.
void CheckKeys(const Json& json, std::initializer_list<const char*> known) {
  for (const auto& item : json.items()) {
    const std::string& key = item.key();  // not every compiler lets a lambda capture a binding
    if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end()) {
      throw FormatError("Key '" + key + "': unknown key.");
    }
  }
}

}  // namespace

void JsonCodec<Ref<engine::TrackAsset>, void>::Read(const Json& json, Ref<engine::TrackAsset>& value,
                                                    JsonBindContext& context) {
  if (json.is_null()) {
    value = nullptr;
    return;
  }
  if (!json.is_object()) detail::ThrowJsonExpected("a track object", json);
  CheckKeys(json, {"type", "name", "muted", "clips", "fields"});
  // The name may belong to a registered type that isn't a track; the cast then gives null.
  auto track = std::dynamic_pointer_cast<engine::TrackAsset>(CreateNamed(json, "a track"));
  if (!track) throw FormatError("Key 'type': '" + json["type"].get<std::string>() + "' is not a track.");
  ReadKey(json, "name", track->name_, context);
  ReadKey(json, "muted", track->muted_, context);
  if (json.contains("fields")) ReadJsonFields(*track, json["fields"], context);
  if (json.contains("clips")) {
    const Json& clips = json["clips"];
    if (!clips.is_array()) throw FormatError("Key 'clips': expected a list.");
    for (size_t i = 0; i < clips.size(); ++i) {
      try {
        const Json& entry = clips[i];
        if (!entry.is_object()) detail::ThrowJsonExpected("a clip object", entry);
        CheckKeys(entry, {"type", "start", "duration", "name", "fields"});
        engine::TimelineClip clip;
        auto asset = std::dynamic_pointer_cast<engine::PlayableAsset>(CreateNamed(entry, "a clip"));
        if (!asset) throw FormatError("Key 'type': '" + entry["type"].get<std::string>() + "' is not a clip.");
        ReadKey(entry, "start", clip.start, context);
        ReadKey(entry, "duration", clip.duration, context);
        ReadKey(entry, "name", clip.displayName, context);
        if (entry.contains("fields")) ReadJsonFields(*asset, entry["fields"], context);
        clip.asset = asset;
        // AddClip reports bad times or a wrong clip type as ArgumentError; turned into
        // FormatError, it gets the clip's index from the catch below.
        try {
          track->AddClip(std::move(clip));
        } catch (const ArgumentError& error) {
          throw FormatError(error.what());
        }
      } catch (const FormatError& error) {
        throw FormatError("clips[" + std::to_string(i) + "]: " + error.what());
      }
    }
  }
  // Assigned last, so a read that throws leaves the caller's track as it was.
  value = std::move(track);
}

void JsonCodec<Ref<engine::TrackAsset>, void>::Write(const Ref<engine::TrackAsset>& value, Json& json) {
  if (!value) {
    json = nullptr;
    return;
  }
  json = Json::object();
  json["type"] = Type::Of(*value).FullName();
  json["name"] = value->Name();
  json["muted"] = value->Muted();
  Json clips = Json::array();
  for (const auto& clip : value->Clips()) {
    Json entry = Json::object();
    // The runtime type's name is what CreateNamed looks up on reading. The dereference relies on
    // the clip having an asset, which AddClip requires.
    entry["type"] = Type::Of(*clip.asset).FullName();
    entry["start"] = clip.start;
    entry["duration"] = clip.duration;
    entry["name"] = clip.displayName;
    WriteJsonFields(*clip.asset, entry["fields"]);
    clips.push_back(std::move(entry));
  }
  json["clips"] = std::move(clips);
}

}  // namespace hull
