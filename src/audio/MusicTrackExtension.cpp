/*
 * Looks music clips up lazily in one static cache and hands them out by type. Each lookup has its
 * own flag, so one that found nothing is remembered too and is not repeated until TEST_Forget
 * replaces the whole cache.
 */
#include "audio/MusicTrackExtension.h"

#include "audio/SoundRandom.h"

#include <vector>

namespace Crashmoor::MusicTrackExtension {

namespace {
struct Clips {
    bool menuLoaded = false, tracksLoaded = false, victoryLoaded = false;
    std::shared_ptr<AudioClip> menu, victory;
    std::vector<std::shared_ptr<AudioClip>> tracks;
};
Clips& C() {
    static Clips clips;
    return clips;
}
} // namespace

std::shared_ptr<AudioClip> GetClip(MusicType music) {
    Clips& c = C();
    switch (music) {
    case MusicType::Menu:
        if (!c.menuLoaded) c.menu = AudioClip::Load(MENU_PATH);
        c.menuLoaded = true;
        return c.menu;
    case MusicType::GameTrack:
        if (!c.tracksLoaded) c.tracks = AudioClip::LoadAll(TRACKS_FOLDER);
        c.tracksLoaded = true;
        if (c.tracks.empty()) return nullptr;
        // Four tracks give an index from 0 to 3. The empty check must stay ahead of this, because
        // Next returns 0 even for a count of 0.
        return c.tracks[static_cast<size_t>(SoundRandom::Next(static_cast<int>(c.tracks.size())))];
    case MusicType::Victory:
        if (!c.victoryLoaded) c.victory = AudioClip::Load(VICTORY_PATH);
        c.victoryLoaded = true;
        return c.victory;
    case MusicType::NoMusic:
        break;
    }
    return nullptr;
}

void Preload(MusicType music) {
    if (music == MusicType::GameTrack) {
        // The clip returned is dropped, but with two or more tracks this call still takes a draw
        // from SoundRandom and so shifts later picks.
        GetClip(music); // looks the folder up once
        for (const auto& clip : C().tracks) clip->Preload();
    } else if (auto clip = GetClip(music)) {
        clip->Preload();
    }
}

void TEST_Forget() { C() = Clips{}; }

} // namespace Crashmoor::MusicTrackExtension
