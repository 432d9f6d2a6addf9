#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/IAudioBackend.h"

namespace kv::engine::backend::sdl {

// One-shots through SDL_mixer: each clip becomes one chunk in the device's format on its first play
// (kept while the clip lives), and every play takes a free channel, so one-shots overlap; with every
// channel busy the play is dropped. Mute sets every channel's volume to zero, which silences what plays
// now and what starts later. When no audio device opens, it says so once on stderr and plays nothing.
// SDL_mixer has one device per process, so there is one of these at a time.
class SdlAudioBackend final : public audio::IAudioBackend {
public:
    static constexpr int kChannels = 16;

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void PlayOneShot(const std::shared_ptr<const audio::AudioClip>& clip) override;
    void SetMuted(bool muted) override;

    // Whether a device opened.
    bool available() const { return open_; }
    bool muted() const { return muted_; }
    // Channels playing now.
    int playingCount() const;
    // Clips with a chunk made.
    std::size_t chunkCount() const { return chunks_.size(); }

private:
    struct Chunk {
        std::vector<Uint8> samples;  // in the device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const audio::AudioClip>& clip);
    void DropDeadClips();

    bool subsystem_ = false;
    bool open_ = false;
    bool muted_ = false;
    int rate_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    std::map<std::weak_ptr<const audio::AudioClip>, Chunk, std::owner_less<std::weak_ptr<const audio::AudioClip>>> chunks_;
};

}  // namespace kv::engine::backend::sdl
