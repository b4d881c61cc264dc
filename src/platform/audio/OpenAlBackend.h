#pragma once
// OpenAlBackend: sound output through OpenAL Soft.
//
// Depends on OpenAL Soft (1.19 or later). Each voice is one OpenAL source, relative to the
// listener, with OpenAL's own distance model switched off: gains and directions arrive
// already computed by the engine, so every backend sounds the same. A clip is uploaded into
// one OpenAL buffer the first time it plays and kept until the backend closes; a streamed
// clip (AudioClip::Streamed, the music) is instead read from its file by libsndfile in
// chunks of STREAM_CHUNK_FRAMES into STREAM_BUFFERS buffers queued on its source: each
// Update refills the buffers OpenAL has finished with (looping back to the file's start
// when the voice loops), and a source that ran dry because frames came late is restarted.
// The queue holds about a second of the 32 kHz music (0.74 s at 44.1 kHz), so only a frame
// hitch longer than that can be heard as a gap. OpenAL mixes on its own thread; every call
// here is made from the main thread.
// Cannot: apply effects or HRTF.

#include "platform/audio/IAudioBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct ALCdevice_struct ALCdevice;
typedef struct ALCcontext_struct ALCcontext;

namespace Crashmoor {

class OpenAlBackend : public IAudioBackend {
public:
    static constexpr int STREAM_BUFFERS = 4;
    static constexpr int STREAM_CHUNK_FRAMES = 8192;

    // The default output device, or null with the reason in `problem`.
    static std::unique_ptr<OpenAlBackend> OpenDefaultDevice(std::string& problem);

    ~OpenAlBackend() override;
    const char* Name() const override { return "OpenAL"; }
    const std::string& DeviceName() const { return _deviceName; }

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Start(int voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(int voice) override;
    void Update(int voice, const VoiceParams& params) override;
    void Pause(int voice) override;
    void Resume(int voice) override;

    // Whether OpenAL itself still plays the voice (tests).
    bool VoicePlaying(int voice) const;
    // Streams open now, and bytes of sound they hold (queued buffers and the chunk in hand).
    int OpenStreams() const;
    size_t StreamBytes() const;

protected:
    // Takes ownership of an open device and its context, and makes the context current.
    OpenAlBackend(ALCdevice* device, ALCcontext* context, std::string deviceName);
    ALCdevice* Device() const { return _device; }

private:
    struct Stream;
    unsigned BufferFor(const AudioClip& clip);
    void Apply(unsigned source, const VoiceParams& params, bool streamed);
    bool StartStream(int voice, const AudioClip& clip, bool loop);
    void CloseStream(int voice);
    void ServiceStream(int voice);
    bool FillBuffer(Stream& stream, unsigned buffer);

    ALCdevice* _device = nullptr;
    ALCcontext* _context = nullptr;
    std::string _deviceName;
    std::vector<unsigned> _sources; // by voice; 0 once destroyed
    std::vector<int> _freeVoices;
    std::unordered_map<uint64_t, unsigned> _buffers; // by clip id
    std::vector<std::unique_ptr<Stream>> _streams;   // by voice; null when it plays a whole clip
};

} // namespace Crashmoor
