/*
 * Plays voices as OpenAL sources on one device and context. A voice is an index into two parallel
 * lists, _sources and _streams; a source of 0 marks a freed slot, which CreateVoice hands out
 * again first. Start takes one of two paths: a decoded clip plays from a buffer cached by clip id,
 * while a streamed clip is read from its file through a short queue of buffers. A streamed voice
 * needs regular Update calls, because that is where played buffers are refilled. Calls with an
 * out-of-range or freed voice do nothing.
 */
#include "platform/audio/OpenAlBackend.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Crashmoor {

// One streamed voice: its file, where it stands in it, and the buffers it cycles.
struct OpenAlBackend::Stream {
    SNDFILE* file = nullptr;
    int channels = 1;
    int sampleRate = 44100;
    bool loop = false;
    bool ended = false; // the file is read to its end (not looping): the queue drains
    // Generated once for the slot and kept from one streamed clip to the next.
    std::array<ALuint, STREAM_BUFFERS> buffers{};
    // Staging space for one fill; alBufferData copies it, so all the buffers can share it.
    std::vector<int16_t> chunk;

    // Needs a current context and a source that has let go of the buffers, since OpenAL does not
    // delete a buffer in use.
    ~Stream() {
        if (file) sf_close(file);
        alDeleteBuffers(STREAM_BUFFERS, buffers.data());
    }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDefaultDevice(std::string& problem) {
    // OpenAL's own error lines would repeat what the game logs once (a player can still ask
    // for them by setting the variable).
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        problem = "no output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        problem = "the device refused a context";
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context, name ? name : "default"));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context, std::string deviceName)
    : _device(device), _context(context), _deviceName(std::move(deviceName)) {
    // OpenAL calls act on the current context, so this comes before the listener setup.
    alcMakeContextCurrent(_context);
    // Gains arrive with roll-off already worked in; OpenAL's own distance model would fade them
    // twice.
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    // The first three values are the facing direction, the last three are up.
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
}

OpenAlBackend::~OpenAlBackend() {
    alcMakeContextCurrent(_context);
    for (unsigned source : _sources) {
        if (source == 0) continue;
        alSourceStop(source);
        // Detaching first lets the stream and clip buffers be deleted below.
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    // Destroys the streams while the context is still current, as their destructors delete
    // buffers.
    _streams.clear();
    // Clips without samples are cached as 0, which alDeleteBuffers ignores.
    for (auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer);
    // The context is released before it is destroyed, and the device closes last.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

int OpenAlBackend::CreateVoice() {
    ALuint source = 0;
    // Clears an older error, so the check below sees just the result of alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return -1;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    int voice;
    if (!_freeVoices.empty()) {
        voice = _freeVoices.back();
        _freeVoices.pop_back();
        // The slot's Stream, if it has one, stays in place and its buffers serve the new voice.
        _sources[static_cast<size_t>(voice)] = source;
    } else {
        voice = static_cast<int>(_sources.size());
        _sources.push_back(source);
        // Keeps both lists the same length, so one index fits both.
        _streams.emplace_back();
    }
    return voice;
}

void OpenAlBackend::DestroyVoice(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    ALuint source = _sources[voice];
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    // Closes the file but keeps the Stream object and its buffers with the slot.
    CloseStream(voice);
    alDeleteSources(1, &source);
    _sources[voice] = 0;
    _freeVoices.push_back(voice);
}

// Each clip id is uploaded once and shared by its voices. A clip without samples is stored as 0,
// so later calls return early and Start stays silent.
unsigned OpenAlBackend::BufferFor(const AudioClip& clip) {
    if (auto it = _buffers.find(clip.Id()); it != _buffers.end()) return it->second;
    const auto& samples = clip.Samples();
    ALuint buffer = 0;
    if (!samples.empty()) {
        alGenBuffers(1, &buffer);
        alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.SampleRate());
    }
    _buffers.emplace(clip.Id(), buffer);
    return buffer;
}

void OpenAlBackend::Apply(unsigned source, const VoiceParams& params, bool streamed) {
    alSourcef(source, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::clamp(params.pitch, 0.01f, 4.0f));
    // The game's frame is left-handed with z forward; OpenAL looks down -z.
    alSource3f(source, AL_POSITION, params.direction.x, params.direction.y, -params.direction.z);
    // A stream loops by reading its file again; looping its queue would repeat 0.75 s.
    alSourcei(source, AL_LOOPING, params.loop && !streamed ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Start(int voice, const AudioClip& clip, const VoiceParams& params) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    const ALuint source = _sources[voice];
    // The source has to stop first: OpenAL refuses a change of buffer while it is playing or
    // paused.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0); // also empties a stream's queue
    if (clip.Streamed()) {
        if (!StartStream(voice, clip, params.loop)) return;
        Apply(source, params, true);
        alSourcePlay(source);
        return;
    }
    // Without this, Update would take the voice for a streamed one and keep servicing the old
    // file.
    CloseStream(voice);
    const ALuint buffer = BufferFor(clip);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    if (buffer == 0) return;
    Apply(source, params, false);
    alSourcePlay(source);
}

// Expects the source's queue to be empty, which Start sees to, because the same buffers are filled
// again here. Returns false, with the file closed, when it cannot be opened or is neither mono nor
// stereo.
bool OpenAlBackend::StartStream(int voice, const AudioClip& clip, bool loop) {
    std::unique_ptr<Stream>& stream = _streams[static_cast<size_t>(voice)];
    if (!stream) {
        stream = std::make_unique<Stream>();
        alGenBuffers(STREAM_BUFFERS, stream->buffers.data());
    }
    if (stream->file) sf_close(stream->file);
    SF_INFO info{};
    stream->file = sf_open(clip.File().string().c_str(), SFM_READ, &info);
    if (!stream->file || info.channels < 1 || info.channels > 2) {
        CloseStream(voice);
        return false;
    }
    stream->channels = info.channels;
    stream->sampleRate = info.samplerate;
    stream->loop = loop;
    stream->ended = false;
    stream->chunk.resize(static_cast<size_t>(STREAM_CHUNK_FRAMES) * static_cast<size_t>(info.channels));
    const ALuint source = _sources[static_cast<size_t>(voice)];
    // A short clip may run out before every buffer is filled; those left over stay out of the
    // queue.
    for (ALuint buffer : stream->buffers)
        if (FillBuffer(*stream, buffer)) alSourceQueueBuffers(source, 1, &buffer);
    return true;
}

// Fills one buffer with up to a chunk of frames and returns false when nothing is left. For a
// looping clip with 30 frames left and a chunk of 100, it reads 30, seeks to the start and reads
// 70 more, so the seam has no gap.
bool OpenAlBackend::FillBuffer(Stream& stream, unsigned buffer) {
    if (stream.ended) return false;
    sf_count_t got = 0;
    bool rewound = false; // an empty read just after going back to the start: an empty file
    while (got < STREAM_CHUNK_FRAMES) {
        const sf_count_t read = sf_readf_short(stream.file, stream.chunk.data() + got * stream.channels, STREAM_CHUNK_FRAMES - got);
        if (read > 0) {
            got += read;
            rewound = false;
            continue;
        }
        // The end of the file: a looping voice goes on from its start, another drains.
        if (!stream.loop || rewound || sf_seek(stream.file, 0, SEEK_SET) < 0) break;
        rewound = true;
    }
    // A short last chunk still plays; the stream is marked ended on the next fill, which reads
    // nothing.
    if (got == 0) {
        stream.ended = true;
        return false;
    }
    alBufferData(buffer, stream.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, stream.chunk.data(),
                 static_cast<ALsizei>(got * stream.channels * static_cast<sf_count_t>(sizeof(int16_t))), stream.sampleRate);
    return true;
}

void OpenAlBackend::ServiceStream(int voice) {
    Stream* stream = _streams[static_cast<size_t>(voice)].get();
    if (!stream || !stream->file) return;
    const ALuint source = _sources[static_cast<size_t>(voice)];
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        // A buffer that could not be refilled stays out, so an ended stream's queue shrinks to
        // nothing.
        if (FillBuffer(*stream, buffer)) alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint state = AL_STOPPED, queued = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    // Ran dry while there was more to play (a long frame): carry on where it stopped.
    if (state == AL_STOPPED && queued > 0) alSourcePlay(source);
}

void OpenAlBackend::CloseStream(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= _streams.size()) return;
    std::unique_ptr<Stream>& stream = _streams[static_cast<size_t>(voice)];
    if (stream && stream->file) {
        sf_close(stream->file);
        stream->file = nullptr;
        stream->chunk = {};
    }
}

// For a voice that has streamed, the queue is dropped as well, so old chunks cannot be heard at
// the next start.
void OpenAlBackend::Stop(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    alSourceStop(_sources[voice]);
    if (_streams[static_cast<size_t>(voice)]) {
        alSourcei(_sources[voice], AL_BUFFER, 0);
        CloseStream(voice);
    }
}

void OpenAlBackend::Pause(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    ALint state = AL_STOPPED;
    alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
    // Leaves a voice that has already run out as it is, so Resume will not bring it back.
    if (state == AL_PLAYING) alSourcePause(_sources[voice]);
}

void OpenAlBackend::Resume(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    ALint state = AL_STOPPED;
    alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
    // Playing a stopped source would start it from the beginning, so just a paused one goes on.
    if (state == AL_PAUSED) alSourcePlay(_sources[voice]);
}

void OpenAlBackend::Update(int voice, const VoiceParams& params) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    // Tests for an open file, because the Stream object outlives the clip it was made for.
    const bool streamed = _streams[static_cast<size_t>(voice)] && _streams[static_cast<size_t>(voice)]->file;
    Apply(_sources[voice], params, streamed);
    if (streamed) {
        // Set before servicing, so this refill already follows the new value; chunks in the queue
        // play on unchanged.
        _streams[static_cast<size_t>(voice)]->loop = params.loop;
        ServiceStream(voice);
    }
}

int OpenAlBackend::OpenStreams() const {
    int n = 0;
    for (const auto& s : _streams) n += s && s->file ? 1 : 0;
    return n;
}

// Counts the staging chunk plus one chunk per buffer. With four buffers, 1000 samples of two bytes
// would count as 10000 bytes. Partly filled buffers count in full.
size_t OpenAlBackend::StreamBytes() const {
    size_t bytes = 0;
    for (const auto& s : _streams)
        if (s && s->file)
            bytes += s->chunk.size() * sizeof(int16_t) * (1 + STREAM_BUFFERS);
    return bytes;
}

// A paused voice reads as not playing, and so does a stream that ran dry until Update restarts it.
bool OpenAlBackend::VoicePlaying(int voice) const {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace Crashmoor
