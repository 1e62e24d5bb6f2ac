// The slots' textures: each slot its own GL texture, which sprites draw,
// and the 16 x 16 ones also in one atlas, so that block quads of different
// slots go to GL in one call. Where the bound slot's texture coordinates
// land is kept for the batcher.
#include "platform/platform.h"
#include "platform/sdl/device_internal.h"
#include "platform/sdl/png_codec.h"
#include "platform/sdl/sdl_internal.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace sdl {

TextureMap BoundMap{};

} // namespace sdl

using sdl::BoundMap;
using sdl::Context;
using sdl::FlushQuads;
using sdl::TextureMap;

namespace {

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool inAtlas = false;
    bool opaque = false; // no texel lets anything behind through
};
Texture Slots[NumTextureSlots];

// Every 16 x 16 image sits in the atlas at its slot's cell, with a border
// of repeated edge texels so that a face's edge never samples a neighbour.
// One extra cell is plain white, for quads drawn with no texture.
constexpr int AtlasImage = 16;
constexpr int AtlasCell = AtlasImage + 2;
constexpr int AtlasColumns = 16;
constexpr int AtlasRows = 8;
constexpr int AtlasWidth = AtlasColumns * AtlasCell;
constexpr int AtlasHeight = AtlasRows * AtlasCell;
constexpr int WhiteCell = NumTextureSlots;
static_assert(WhiteCell < AtlasColumns * AtlasRows, "the atlas holds every slot and the white cell");
GLuint Atlas = 0;

int BoundSlot = -1;

TextureMap AtlasMap(int cell, bool whole)
{
    float x = static_cast<float>((cell % AtlasColumns) * AtlasCell);
    float y = static_cast<float>((cell / AtlasColumns) * AtlasCell);
    if (!whole) // the middle of the white cell, whatever the coordinates
        return {Atlas, (x + AtlasCell / 2) / AtlasWidth, (y + AtlasCell / 2) / AtlasHeight, 0, 0, true};
    return {Atlas, (x + 1) / AtlasWidth, (y + 1) / AtlasHeight,
            static_cast<float>(AtlasImage) / AtlasWidth, static_cast<float>(AtlasImage) / AtlasHeight,
            Slots[cell].opaque};
}

void UpdateBoundMap()
{
    if (BoundSlot < 0 || Slots[BoundSlot].id == 0)
        BoundMap = AtlasMap(WhiteCell, false);
    else if (Slots[BoundSlot].inAtlas)
        BoundMap = AtlasMap(BoundSlot, true);
    else
        BoundMap = {Slots[BoundSlot].id, 0, 0, 1, 1, Slots[BoundSlot].opaque};
}

void PutInAtlas(int cell, const uint8_t* rgba)
{
    uint8_t padded[AtlasCell * AtlasCell * 4];
    for (int y = 0; y < AtlasCell; y++) {
        int sy = std::clamp(y - 1, 0, AtlasImage - 1);
        for (int x = 0; x < AtlasCell; x++) {
            int sx = std::clamp(x - 1, 0, AtlasImage - 1);
            std::memcpy(&padded[(y * AtlasCell + x) * 4], &rgba[(sy * AtlasImage + sx) * 4], 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, Atlas);
    glTexSubImage2D(GL_TEXTURE_2D, 0, (cell % AtlasColumns) * AtlasCell,
                    (cell / AtlasColumns) * AtlasCell, AtlasCell, AtlasCell, GL_RGBA,
                    GL_UNSIGNED_BYTE, padded);
}

GLuint MakeTexture(int width, int height, const void* rgba, GLint wrap)
{
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

} // namespace

namespace sdl {

void CreateAtlas()
{
    std::vector<uint8_t> white(AtlasWidth * AtlasHeight * 4, 0xFF);
    Atlas = MakeTexture(AtlasWidth, AtlasHeight, white.data(), GL_CLAMP_TO_EDGE);
    BoundSlot = -1;
    UpdateBoundMap();
}

void ReleaseTextures()
{
    for (Texture& t : Slots) {
        if (t.id != 0) glDeleteTextures(1, &t.id);
        t = Texture{};
    }
    if (Atlas != 0) glDeleteTextures(1, &Atlas);
    Atlas = 0;
}

unsigned SlotTexture(int slot, int& width, int& height)
{
    if (slot < 0 || slot >= NumTextureSlots || Slots[slot].id == 0) return 0;
    width = Slots[slot].width;
    height = Slots[slot].height;
    return Slots[slot].id;
}

} // namespace sdl

// --- The platform interface ---------------------------------------------------------

// Every texture is made with point filtering already.
void DevSetPointFilter() {}

bool DevCreateTexture(int slot, const uint8_t* png, size_t size)
{
    if (Context == nullptr || slot < 0 || slot >= NumTextureSlots) return false;
    sdl::RgbaImage image;
    if (!sdl::DecodePng(png, size, image)) return false;
    DevReleaseTexture(slot);
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; i++) {
        // forget errors of earlier calls: only this texture's count
    }
    Texture& t = Slots[slot];
    t.id = MakeTexture(image.width, image.height, image.pixels.data(), GL_REPEAT);
    if (t.id == 0 || glGetError() != GL_NO_ERROR) {
        if (t.id != 0) glDeleteTextures(1, &t.id);
        t = Texture{};
        return false;
    }
    t.width = image.width;
    t.height = image.height;
    t.inAtlas = image.width == AtlasImage && image.height == AtlasImage;
    t.opaque = true;
    for (size_t i = 3; i < image.pixels.size(); i += 4) t.opaque = t.opaque && image.pixels[i] == 0xFF;
    if (t.inAtlas) PutInAtlas(slot, image.pixels.data());
    if (slot == BoundSlot) UpdateBoundMap();
    return true;
}

void DevReleaseTexture(int slot)
{
    if (slot < 0 || slot >= NumTextureSlots) return;
    Texture& t = Slots[slot];
    if (t.id != 0 && Context != nullptr) {
        FlushQuads(); // pending quads may still sample it
        glDeleteTextures(1, &t.id);
    }
    t = Texture{};
    if (slot == BoundSlot) UpdateBoundMap();
}

void DevSetTexture(int slot)
{
    BoundSlot = slot >= 0 && slot < NumTextureSlots ? slot : -1;
    UpdateBoundMap();
}
