#pragma once
// Lets data assets and templates name a clip: { "asset": "Sound/Cars/Kafer/FullThrottle" }
// (the resource path of an .ogg or .wav file) or null. The file must exist; it is decoded
// only when the clip first plays.

#include "platform/audio/AudioClip.h"
#include "platform/resources/FieldReader.h"

namespace Crashmoor {

template <>
struct JsonReader<std::shared_ptr<AudioClip>> {
    static std::optional<Setter<std::shared_ptr<AudioClip>>> Compile(const Json& j, ReadContext& ctx) {
        if (j.is_null()) return Assign(std::shared_ptr<AudioClip>{});
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string() || j.size() != 1) {
            ctx.Error("expected { \"asset\": \"Sound/Name\" } or null, found " + DescribeJson(j));
            return std::nullopt;
        }
        const std::string path = j["asset"].get<std::string>();
        auto clip = AudioClip::Load(path);
        if (!clip) {
            ctx.Error("no sound \"" + path + "\" (.ogg or .wav) in the content folder");
            return std::nullopt;
        }
        return Assign(std::move(clip));
    }
};

} // namespace Crashmoor
