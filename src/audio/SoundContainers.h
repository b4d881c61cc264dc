#pragma once
// Sound containers: where the clips of one SoundType come from. The three hit types have
// several variants in a folder ("Sound/CarHitHeavy/") and give one at random each time; every
// other type is one clip ("Sound/CarExplosion"). Containers are made on first use and kept
// for the whole run (see AudioManager), so each clip is looked up once.

#include "audio/SoundType.h"
#include "platform/audio/AudioClip.h"

#include <memory>
#include <vector>

namespace Crashmoor {

class ISoundContainer {
public:
    virtual ~ISoundContainer() = default;
    // Null when the content has no clip for the type.
    virtual std::shared_ptr<AudioClip> GetClip() = 0;
    // Decodes every clip it may give (or, with `decode` false, reads their headers).
    virtual void Preload(bool decode) = 0;
};

class SingleClipContainer final : public ISoundContainer {
public:
    explicit SingleClipContainer(SoundType type);
    std::shared_ptr<AudioClip> GetClip() override { return _clip; }
    void Preload(bool decode) override {
        if (_clip) _clip->Preload(decode);
    }

private:
    std::shared_ptr<AudioClip> _clip;
};

class MultipleClipContainer final : public ISoundContainer {
public:
    explicit MultipleClipContainer(SoundType type);
    std::shared_ptr<AudioClip> GetClip() override;
    void Preload(bool decode) override {
        for (const auto& clip : _clips) clip->Preload(decode);
    }
    int Count() const { return _count; }

private:
    std::vector<std::shared_ptr<AudioClip>> _clips;
    int _count = 0;
};

// Uses several variants: the three hit sounds.
bool UsesMultipleClips(SoundType type);
// The clip of a sound type, or its folder of variants when it has several.
std::string SoundPath(SoundType type);
std::unique_ptr<ISoundContainer> MakeSoundContainer(SoundType type);

} // namespace Crashmoor
