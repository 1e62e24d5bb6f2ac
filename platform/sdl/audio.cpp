// Sound through SDL2_mixer: the embedded WAV files decoded once, played on
// a few channels mixed by SDL's audio thread, so a frame never waits for it.
#include "assets/embedded.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdio>

static_assert(NumSounds == NumEmbeddedSounds, "every sound the game names is embedded");

namespace {

constexpr int Channels = 16;
constexpr int Frequency = 22050;
// Small enough that a strike is heard with the frame that made it.
constexpr int BufferSamples = 1024;

bool Open = false;
int VolumePercent = 100;  // kept from before the device opens
std::array<Mix_Chunk*, NumSounds> Chunks{};

bool Minimised()
{
    return sdl::Window != nullptr && (SDL_GetWindowFlags(sdl::Window) & SDL_WINDOW_MINIMIZED) != 0;
}

}  // namespace

bool AudioOpen()
{
    if (Open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(Frequency, AUDIO_S16SYS, 1, BufferSamples) != 0) {
        std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(Channels);
    Mix_Volume(-1, VolumePercent * MIX_MAX_VOLUME / 100);
    for (int id = 0; id < NumSounds; id++) {
        const EmbeddedFile file = EmbeddedSound(id);
        SDL_RWops* rw = SDL_RWFromConstMem(file.data, static_cast<int>(file.size));
        Chunks[id] = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }
    Open = true;
    return true;
}

void AudioClose()
{
    if (!Open) return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& chunk : Chunks) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Open = false;
}

void AudioPlay(SoundId id)
{
    if (!Open || id < 0 || id >= NumSounds || Chunks[id] == nullptr || Minimised()) return;
    // With every channel busy the sound is dropped rather than cutting one short.
    Mix_PlayChannel(-1, Chunks[id], 0);
}

void AudioSetVolume(int percent)
{
    if (percent < 0) percent = 0;
    if (percent > 100) percent = 100;
    VolumePercent = percent;
    if (Open) Mix_Volume(-1, percent * MIX_MAX_VOLUME / 100);
}
