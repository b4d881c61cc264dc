#include "platform/audio/OpenAlBackend.h"

#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>

namespace Crashmoor {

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
    alcMakeContextCurrent(_context);
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, 1.0f);
}

OpenAlBackend::~OpenAlBackend() {
    alcMakeContextCurrent(_context);
    for (unsigned source : _sources) {
        if (source == 0) continue;
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

int OpenAlBackend::CreateVoice() {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return -1;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    int voice;
    if (!_freeVoices.empty()) {
        voice = _freeVoices.back();
        _freeVoices.pop_back();
        _sources[static_cast<size_t>(voice)] = source;
    } else {
        voice = static_cast<int>(_sources.size());
        _sources.push_back(source);
    }
    return voice;
}

void OpenAlBackend::DestroyVoice(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    ALuint source = _sources[voice];
    alSourceStop(source);
    alDeleteSources(1, &source);
    _sources[voice] = 0;
    _freeVoices.push_back(voice);
}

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

void OpenAlBackend::Apply(unsigned source, const VoiceParams& params) {
    alSourcef(source, AL_GAIN, std::clamp(params.gain, 0.0f, 1.0f));
    alSourcef(source, AL_PITCH, std::clamp(params.pitch, 0.01f, 4.0f));
    // The game's frame is left-handed with z forward; OpenAL looks down -z.
    alSource3f(source, AL_POSITION, params.direction.x, params.direction.y, -params.direction.z);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Start(int voice, const AudioClip& clip, const VoiceParams& params) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    const ALuint source = _sources[voice];
    alSourceStop(source);
    const ALuint buffer = BufferFor(clip);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    if (buffer == 0) return;
    Apply(source, params);
    alSourcePlay(source);
}

void OpenAlBackend::Stop(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    alSourceStop(_sources[voice]);
}

void OpenAlBackend::Update(int voice, const VoiceParams& params) {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return;
    Apply(_sources[voice], params);
}

bool OpenAlBackend::VoicePlaying(int voice) const {
    if (voice < 0 || static_cast<size_t>(voice) >= _sources.size() || _sources[voice] == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(_sources[voice], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

} // namespace Crashmoor
