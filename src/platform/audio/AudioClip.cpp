/*
 * Finds sounds by resource path and reads their files lazily, in two stages. Load only locates the
 * file and caches a shared clip; questions about format or length read the header through
 * EnsureInfo, and Samples decodes the whole file through EnsureDecoded. Each stage marks itself
 * done before it starts, so a bad file is tried and logged once. Clips built straight from samples
 * skip both stages and stay out of the cache.
 */
#include "platform/audio/AudioClip.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

#include <sndfile.h>

#include <algorithm>
#include <map>

namespace Crashmoor {

namespace {
struct ClipCache {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    uint64_t nextId = 1;
};
ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}
constexpr const char* EXTENSIONS[] = {".ogg", ".wav"};
} // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : _name(std::move(name)), _id(Cache().nextId++), _infoRead(true), _decoded(true), _channels(std::clamp(channels, 1, 2)),
      _sampleRate(sampleRate), _samples(std::move(samples)) {
    // Whole frames only: 7 stereo samples make 3 frames.
    _frames = _samples.size() / static_cast<size_t>(_channels);
}

AudioClip::AudioClip(std::string resourcePath, std::filesystem::path file)
    : _name(std::move(resourcePath)), _file(std::move(file)), _id(Cache().nextId++) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    ClipCache& cache = Cache();
    // Only hits are cached; a path with no file is searched for again on the next call.
    if (auto it = cache.clips.find(path); it != cache.clips.end()) return it->second;
    for (const char* ext : EXTENSIONS) {
        if (auto file = Resources::FileFor(path, ext)) {
            auto clip = std::make_shared<AudioClip>(std::string(path), *file);
            cache.clips.emplace(std::string(path), clip);
            return clip;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    std::vector<std::string> paths;
    for (const char* ext : EXTENSIONS)
        for (auto& p : Resources::List(folder, ext)) paths.push_back(std::move(p));
    std::sort(paths.begin(), paths.end());
    // unique removes neighbours only, so the sort must come first. A path listed under both
    // extensions is then returned once.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const auto& p : paths)
        if (auto clip = Load(p)) out.push_back(std::move(clip));
    return out;
}

size_t AudioClip::DecodedBytes() {
    size_t total = 0;
    for (const auto& [path, clip] : Cache().clips) total += clip->Bytes();
    return total;
}

size_t AudioClip::DecodedCount() {
    size_t n = 0;
    for (const auto& [path, clip] : Cache().clips) n += clip->IsDecoded() ? 1 : 0;
    return n;
}

// Clips still held elsewhere live on, but a later Load of the same path makes a new clip with a
// new id, since the id counter is not reset.
void AudioClip::ClearCache() { Cache().clips.clear(); }

int AudioClip::Channels() const {
    EnsureInfo();
    return _channels;
}
int AudioClip::SampleRate() const {
    EnsureInfo();
    return _sampleRate;
}
size_t AudioClip::Frames() const {
    EnsureInfo();
    return _frames;
}
double AudioClip::Length() const {
    // Frames must run first, as it is what fills in the sample rate read below.
    const size_t frames = Frames();
    return _sampleRate > 0 ? static_cast<double>(frames) / _sampleRate : 0.0;
}
bool AudioClip::Streamed() const {
    if (_file.empty()) return false;
    EnsureInfo();
    // The answer can change: once a long clip has been decoded it no longer counts as streamed.
    return !_samples.size() && !_decoded && Length() > STREAM_LONGER_THAN;
}

const std::vector<int16_t>& AudioClip::Samples() const {
    EnsureDecoded();
    return _samples;
}

void AudioClip::EnsureInfo() const {
    if (_infoRead) return;
    _infoRead = true;
    const AudioFileInfo info = ReadAudioFileInfo(_file);
    if (!info.ok) {
        Log::Error("sound " + _name + ": " + info.problem);
        _decoded = true; // nothing to decode: it plays as silence
        return;
    }
    _channels = info.channels;
    _sampleRate = info.sampleRate;
    _frames = static_cast<size_t>(info.frames);
}

void AudioClip::EnsureDecoded() const {
    // The header goes first because a bad one sets _decoded, which saves a second failing open.
    EnsureInfo();
    if (_decoded) return;
    _decoded = true;
    SF_INFO info{};
    SNDFILE* file = sf_open(_file.string().c_str(), SFM_READ, &info);
    if (!file) {
        Log::Error("sound " + _name + " cannot be read: " + sf_strerror(nullptr));
        return;
    }
    if (info.channels < 1 || info.channels > 2 || info.frames <= 0) {
        Log::Error("sound " + _name + ": expected mono or stereo sound, found " + std::to_string(info.channels) + " channels");
        sf_close(file);
        return;
    }
    std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    // Counts in frames, not samples: 1000 stereo frames fill 2000 values.
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    // Trims the buffer to what was really read. The max keeps a negative count from turning into a
    // huge size_t.
    samples.resize(static_cast<size_t>(std::max<sf_count_t>(read, 0)) * static_cast<size_t>(info.channels));
    samples.shrink_to_fit();
    _channels = info.channels;
    _sampleRate = info.samplerate;
    _samples = std::move(samples);
    _frames = _samples.size() / static_cast<size_t>(_channels);
}

// Channels, rate and frames are filled in for any file that opens, even one then refused, so
// callers must look at ok first.
AudioFileInfo ReadAudioFileInfo(const std::filesystem::path& path) {
    AudioFileInfo out;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.string().c_str(), SFM_READ, &info);
    if (!file) {
        out.problem = std::string("not a readable sound file: ") + sf_strerror(nullptr);
        return out;
    }
    sf_close(file);
    out.channels = info.channels;
    out.sampleRate = info.samplerate;
    out.frames = info.frames;
    if (info.channels < 1 || info.channels > 2) {
        out.problem = "expected a mono or stereo sound, found " + std::to_string(info.channels) + " channels";
    } else if (info.frames <= 0) {
        out.problem = "holds no sound";
    } else {
        out.ok = true;
    }
    return out;
}

} // namespace Crashmoor
