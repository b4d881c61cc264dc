#pragma once
// Registers the audio components content can name and the sound file kinds (.ogg, .wav) that
// the content check reads.

namespace Crashmoor {
void RegisterAudioPlatformTypes();
} // namespace Crashmoor
