/*
 * Creates and tears down the window and graphics device. CreateD3DWindow makes the window, then
 * calls InitD3D. InitD3D creates the device, input, baseline states, fog, font, blend states,
 * textures and sprite batcher, in that order. WindowOk turns true only once every step has
 * succeeded. ReleaseD3D undoes all of it. The sky colour sits in an anonymous struct read through
 * const references and written by SetFog and SetSkyColour.
 */
#include "render/device.h"

#include "assets/embedded.h"
#include "core/state.h"
#include "core/status.h"
#include "core/textures.h"
#include "core/view.h"
#include "platform/platform.h"
#include "render/camera.h"

namespace {
struct ClearColour {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
};
ClearColour clear;
} // namespace
const float& R = clear.R;
const float& G = clear.G;
const float& B = clear.B;

// Whether the window and device are usable; false after any creation failure.
static bool WindowOk = false;

bool WindowReady() { return WindowOk; }

void FogForDistance(uint8_t ram, float& start, float& end, float& density)
{
    // Example with a half side of 40: start 20, end ≈ 34.82, and a density of 0.0625 when ram is
    // 0.
    const float d = static_cast<float>(ViewHalfSide(ram));
    start = d * 0.5f;
    end = d / 1.1486983f;
    density = 0.125f / static_cast<float>(ram + 2);
}

int32_t CreateD3DWindow(const char* title, int32_t width, int32_t height, uint8_t fullScreen,
                        WindowPlacement placement)
{
    WindowOk = false;
    EmbeddedFile icon = EmbeddedIcon();
    // A nonzero fullScreen forces fullscreen even when the placement asks for a window.
    if (fullScreen != 0) placement.fullscreen = true;
    if (!PlatformCreateWindow(title, placement, icon.data, icon.size)) {
        PlatformMessageBox("Creazione della finestra fallita.");
        return E_FAIL;
    }
    // On failure here the function returns before WindowOk is set, so WindowReady stays false.
    if (InitD3D(width, height, fullScreen) < 0) return E_FAIL;
    WindowOk = true;
    return S_OK;
}

static void SetBaselineStates()
{
    DevSetRenderState(RS_CULLMODE, CULL_CW);
    DevSetRenderState(RS_ZENABLE, 1);
    DevSetRenderState(RS_NORMALIZENORMALS, 0);
    DevSetRenderState(RS_SHADEMODE, SHADE_FLAT);
    DevSetRenderState(RS_FILLMODE, FILL_SOLID);
}

static void SetFog()
{
    float start, end, density;
    FogForDistance(RAM, start, end, density);
    // These must be set before the DaylightColour call below, which reads R, G and B.
    clear.R = 75.0f;
    clear.G = 125.0f;
    clear.B = 245.0f;
    DevSetRenderState(RS_FOGVERTEXMODE, FOG_LINEAR);
    DevSetRenderStateF(RS_FOGSTART, start);
    DevSetRenderStateF(RS_FOGEND, end);
    DevSetRenderStateF(RS_FOGDENSITY, density);
    DevSetRenderState(RS_FOGCOLOR, DaylightColour(1.0f, FogExponents)); // full daylight until the first frame
    DevSetRenderState(RS_FOGENABLE, 0);
}

static void SetBlendStates()
{
    DevSetPointFilter();
    DevSetRenderState(RS_BLENDOP, BLENDOP_MIN);
    DevSetRenderState(RS_ALPHABLENDENABLE, 0);
    DevSetRenderState(RS_ALPHATESTENABLE, 1);
    DevSetRenderState(RS_SRCBLEND, BLEND_ONE);
    DevSetRenderState(RS_DESTBLEND, BLEND_ONE);
}

// Ties the loop bounds in CreateTextures and ReleaseD3D to one embedded image for each slot.
static_assert(NumTextureSlots == TextureSlots && NumImages == TextureSlots,
              "the device holds every slot of the texture list, and each has its embedded image");

static int32_t CreateTextures()
{
    for (int slot = 0; slot < NumTextureSlots; slot++) {
        EmbeddedFile image = EmbeddedImage(ImageOfSlot(slot));
        // Stops at the first texture that cannot be created, and InitD3D then reports failure.
        if (!DevCreateTexture(slot, image.data, image.size)) {
            PlatformMessageBox("Errore nel caricamento delle texture.");
            return E_FAIL;
        }
    }
    return S_OK;
}

int32_t InitD3D(int32_t, int32_t, uint8_t)
{
    if (!DevCreate()) {
        PlatformMessageBox("Impossibile creare un Device Direct3D.");
        return E_FAIL;
    }
    InputCreate();  // a missing keyboard or mouse only means no input
    SetBaselineStates();
    SetFog();
    FontCreate();
    SetBlendStates();
    // Textures need the device, so they come after DevCreate; the sprite batcher is not created
    // when this step fails.
    if (CreateTextures() < 0) return E_FAIL;
    SpriteCreate();
    return S_OK;
}

void ReleaseD3D()
{
    // Releases in about the reverse order of creation, with the device and window last.
    InputRelease();
    SpriteRelease();
    for (int slot = 0; slot < NumTextureSlots; slot++) DevReleaseTexture(slot);
    FontRelease();
    for (int buffer = 0; buffer < NumQuadBuffers; buffer++) DevReleaseQuad(buffer);
    DevRelease();
    PlatformDestroyWindow();
    PlatformShowCursor(true);
    // Makes WindowReady report the window missing after release.
    WindowOk = false;
}

int32_t KillD3DWindow()
{
    ReleaseD3D();
    return S_OK;
}

void SetSkyColour(float r, float g, float b)
{
    clear.R = r;
    clear.G = g;
    clear.B = b;
}
