#pragma once
// The clip of each MusicType: the menu theme and the victory sting are one clip each
// ("Sound/Music/Menu", "Sound/Music/VictoryMusic"); in-game music is every clip in
// "Sound/Music/Tracks/", one chosen at random on each request. Each is looked up on its first
// request and kept for the run; NoMusic, or music the content lacks, gives null.

#include "audio/MusicType.h"
#include "platform/audio/AudioClip.h"

#include <memory>

namespace Crashmoor::MusicTrackExtension {

inline constexpr const char* MENU_PATH = "Sound/Music/Menu";
inline constexpr const char* TRACKS_FOLDER = "Sound/Music/Tracks/";
inline constexpr const char* VICTORY_PATH = "Sound/Music/VictoryMusic";

std::shared_ptr<AudioClip> GetClip(MusicType music);
// Decodes every clip the music type may give.
void Preload(MusicType music);
// Forgets the looked-up clips (tests that change the content folder).
void TEST_Forget();

} // namespace Crashmoor::MusicTrackExtension
