// Files built into the executable: the images (one per texture slot of
// core/textures.h, identifiers 0 .. NumImages - 1), the sounds (by SoundId
// of core/sound.h), the window icon and the font. The game needs no file of
// its own at run time.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/textures.h"

struct EmbeddedFile {
    const uint8_t* data;
    size_t size;
};

constexpr int NumImages = TextureSlots;

// Image `id` (0 .. NumImages - 1) as PNG bytes.
EmbeddedFile EmbeddedImage(int id);
// Sound `id` as WAV bytes; {nullptr, 0} outside 0..NumEmbeddedSounds - 1.
constexpr int NumEmbeddedSounds = 30;
EmbeddedFile EmbeddedSound(int id);
EmbeddedFile EmbeddedIcon();
// The TrueType font of the screens (Carlito Italic).
EmbeddedFile EmbeddedFont();
