/*
 * Plays clips as one-shots through SDL_mixer. The first time a clip is played its samples are
 * converted to the device's format and kept in chunks_, and later plays reuse them. The map does
 * not keep clips alive; entries of clips that are gone are dropped when a new one is converted.
 * Without a sound device open_ stays false and playing does nothing.
 */
#include "engine/backend/sdl/SdlAudioBackend.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace kv::engine::backend::sdl {
namespace {
constexpr int kRate = 44100;
// At 44100 frames a second, 1024 frames last about 23 ms.
constexpr int kBufferFrames = 1024;
}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Always(std::string("audio: no sound device (") + SDL_GetError() + "); playing on without sound");
        return;
    }
    // Kept apart from open_, so the destructor still shuts the subsystem down when opening the
    // mixer fails.
    subsystem_ = true;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        Log::Always(std::string("audio: no sound device (") + Mix_GetError() + "); playing on without sound");
        return;
    }
    int channels = 0;
    // Asks what the device really runs at, which may differ from the request; ChunkFor converts to
    // these values.
    Mix_QuerySpec(&rate_, &format_, &channels);
    channels_ = channels;
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    open_ = true;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (open_) {
        // Playback stops and the chunks are freed before the mixer closes, as the channels read
        // from the chunks' samples.
        Mix_HaltChannel(-1);
        for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::DropDeadClips() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->first.expired()) {
            // Must come before the erase, which releases the samples the chunk points into.
            Mix_FreeChunk(it->second.chunk);  // halts any channel still playing it
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const audio::AudioClip>& clip) {
    if (auto it = chunks_.find(clip); it != chunks_.end()) return it->second.chunk;
    DropDeadClips();
    const auto& pcm = clip->samples();
    if (pcm.empty()) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(), format_,
                          static_cast<Uint8>(channels_), rate_) < 0) {
        Log::Always("audio: clip " + clip->name() + " cannot be converted (" + SDL_GetError() + ")");
        return nullptr;
    }
    Chunk entry;
    const auto bytes = static_cast<int>(pcm.size() * sizeof(std::int16_t));
    // The conversion works in place and can grow the data on the way, so the buffer is made
    // len_mult times the source size. One second of 16-bit mono at 22050 Hz is 44100 bytes and
    // becomes 176400 as 16-bit stereo at 44100 Hz.
    entry.samples.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(entry.samples.data(), pcm.data(), static_cast<std::size_t>(bytes));
    cvt.len = bytes;
    cvt.buf = entry.samples.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Always("audio: clip " + clip->name() + " cannot be converted (" + SDL_GetError() + ")");
        return nullptr;
    }
    entry.samples.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
    entry.chunk = Mix_QuickLoad_RAW(entry.samples.data(), static_cast<Uint32>(entry.samples.size()));
    if (!entry.chunk) return nullptr;
    // The chunk points into the vector's storage, which stays put while the map holds it.
    return chunks_.emplace(clip, std::move(entry)).first->second.chunk;
}

void SdlAudioBackend::PlayOneShot(const std::shared_ptr<const audio::AudioClip>& clip) {
    if (!open_ || !clip) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // -1: no channel free, the one-shot is dropped as a full mixer may.
    Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudioBackend::SetMuted(bool muted) {
    muted_ = muted;
    // Sets the volume of the channels and stops nothing, so muted sounds run on and still count in
    // playingCount().
    if (open_) Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
}

int SdlAudioBackend::playingCount() const { return open_ ? Mix_Playing(-1) : 0; }

}  // namespace kv::engine::backend::sdl
