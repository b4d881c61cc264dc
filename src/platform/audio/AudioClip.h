#pragma once
// AudioClip: a sound decoded into memory (16-bit PCM, mono or stereo), named by resource path.
//
// Clips come from Ogg Vorbis or WAV files in the content folder ("Sound/CarExplosion" is
// content/Sound/CarExplosion.ogg, or .wav), read by libsndfile. AudioClip::Load hands out one
// shared clip per path for the whole run; the file is only opened and decoded when the clip
// first plays (or on Preload), so naming a clip in a data asset costs nothing until it is
// heard. A missing file reads as null; a file that cannot be decoded logs one line and plays
// as silence. The samples never change once decoded, so backends may upload them once,
// keyed by the clip's Id (never reused within a run).
// A file longer than STREAM_LONGER_THAN seconds (the music) is streamed instead: it is never
// decoded whole, and a backend that plays it reads it in chunks while it plays (OpenAlBackend
// keeps a few small buffers queued), so a three-minute track costs a few hundred kilobytes,
// not tens of megabytes. Its Samples() would still decode it whole for code that asks (tests,
// tools); the game never does. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Crashmoor {

class AudioClip {
public:
    static constexpr double STREAM_LONGER_THAN = 12.0; // seconds
    // A clip made from samples in code (tests, generated sounds). Interleaved when stereo.
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);
    // A clip read from a file on first use.
    AudioClip(std::string resourcePath, std::filesystem::path file);

    // The cached clip at a resource path (.ogg preferred, then .wav), or null when missing.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Every clip in a folder (subfolders included), sorted by path.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(std::string_view folder);
    // Bytes of decoded samples held by all cached clips.
    static size_t DecodedBytes();
    // How many cached clips have been decoded.
    static size_t DecodedCount();
    // Forgets the cache (tests). Clips still held elsewhere stay valid.
    static void ClearCache();

    // Decodes the file now if it has not been (a load-time step, to keep the first play
    // cheap); with `decode` false only its header is read (all a silent run needs).
    // A streamed clip only reads its header: there is nothing to decode ahead.
    void Preload(bool decode = true) const {
        if (decode && !Streamed()) {
            EnsureDecoded();
        } else {
            EnsureInfo();
        }
    }
    bool IsDecoded() const { return _decoded; }
    // Read in chunks while it plays (a file longer than STREAM_LONGER_THAN), never held whole.
    bool Streamed() const;
    // The file a streamed clip plays from (empty for a clip made in code).
    const std::filesystem::path& File() const { return _file; }

    const std::string& Name() const { return _name; }
    uint64_t Id() const { return _id; }
    int Channels() const;
    int SampleRate() const;
    size_t Frames() const;
    // Length in seconds at pitch 1 (0 for a broken file).
    double Length() const;
    const std::vector<int16_t>& Samples() const;
    size_t Bytes() const { return _samples.size() * sizeof(int16_t); }

private:
    void EnsureInfo() const;
    void EnsureDecoded() const;

    std::string _name;
    std::filesystem::path _file;
    uint64_t _id;
    mutable bool _infoRead = false;
    mutable bool _decoded = false;
    mutable size_t _frames = 0;
    mutable int _channels = 1;
    mutable int _sampleRate = 44100;
    mutable std::vector<int16_t> _samples;
};

// What a file holds, read from its header without decoding; ok false with the reason.
struct AudioFileInfo {
    bool ok = false;
    std::string problem;
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;
};
AudioFileInfo ReadAudioFileInfo(const std::filesystem::path& file);

} // namespace Crashmoor
