// End-to-end check of the SDL/OpenGL device: the game's clockwise cull on a
// cube made of the block quad and the face matrices, per-vertex linear fog,
// a world-like scene that must come out the same batched and drawn one call
// per face, the generated world from many views that must come out the same
// drawn the fast way and the literal way, and the menu background and text
// in 800 x 600 pixel space, y down, and the software rasteriser's worker
// count. Each frame is saved with the device's own screenshot and read back
// from the PNG. Then the input's names and the pad: the options file's key
// names are SDL's for the keys read at those positions, and the virtual
// pad of the tests reads button for button, axis for axis.
// One line per check; exit 0 when all pass, 1 on a failure, 77 without a
// display. Usage: quarrow_device_check [folder for the screenshots]
#include <dirent.h>
#include <png.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "bench/bench_world.h"
#include "core/bindings.h"
#include "core/matrix.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/state.h"
#include "core/status.h"
#include "core/view.h"
#include "core/world.h"
#include "game/targeting.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "render/block.h"
#include "render/device.h"
#include "render/occlusion.h"
#include "render/geometry.h"
#include "render/scene.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"
#include "worldgen/vegetation.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Decoded RGB pixels, rows top first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    Rgb At(int x, int y) const
    {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

std::string Artifacts = ".";
int Failures = 0;

void Check(bool ok, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Check(bool ok, const char* format, ...)
{
    std::printf("%s ", ok ? "ok  " : "FAIL");
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
    if (!ok) Failures++;
}

bool Near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Decodes a PNG file (path) or PNG bytes (data) with libpng's simplified API.
Picture ReadPng(const char* path, const uint8_t* data = nullptr, size_t size = 0)
{
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    bool begun = data ? png_image_begin_read_from_memory(&image, data, size) != 0
                      : png_image_begin_read_from_file(&image, path) != 0;
    if (!begun) return picture;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb = std::move(pixels);
    return picture;
}

// Ends the frame, saves it as <artifacts>/device-<name>.png, reads it back
// and shows it.
Picture Capture(const std::string& name)
{
    DevEndScene();
    std::string path = Artifacts + "/device-" + name + ".png";
    Picture picture;
    if (DevSaveScreenshot(path.c_str())) picture = ReadPng(path.c_str());
    DevPresent();
    if (picture.width != 800 || picture.height != 600) {
        Check(false, "screenshot %s: not an 800 x 600 PNG", path.c_str());
        picture = Picture{800, 600, std::vector<uint8_t>(800 * 600 * 3)};
    }
    return picture;
}

void BeginFrame(uint32_t clear)
{
    DevBeginScene();
    DevClear(clear);
}

void SetColour(Rgb c)
{
    DevSetMaterial(Material{{1, 1, 1, 1}, {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}});
}

void SetCamera(Vec3 eye, Vec3 at, float fovY)
{
    Vec3 up = eye.y != at.y ? Vec3{0, 0, 1} : Vec3{0, 1, 0}; // looking along y needs another up
    DevSetTransform(TS_VIEW, MatrixLookAtLH(eye, at, up));
    DevSetTransform(TS_PROJECTION, MatrixPerspectiveFovLH(fovY, 4.0f / 3.0f, 0.1f, 100.0f));
}

// --- The cube ---------------------------------------------------------------

struct CubeFace {
    const char* name;
    const Matrix* matrix; // nullptr: the identity (the quad is the bottom face)
    Vec3 outward;
    Rgb colour;
};

const CubeFace Faces[6] = {
    {"bottom", nullptr, {0, -1, 0}, {255, 0, 0}}, {"top", &mTop, {0, 1, 0}, {0, 255, 0}},
    {"back", &mBack, {0, 0, -1}, {0, 0, 255}},    {"left", &mLeft, {1, 0, 0}, {255, 255, 0}},
    {"right", &mRight, {-1, 0, 0}, {0, 255, 255}}, {"front", &mFront, {0, 0, 1}, {255, 0, 255}},
};

const uint32_t CubeClear = 0xFF202020;
const Rgb CubeBackground = {0x20, 0x20, 0x20};

void DrawCube()
{
    DevSetTexture(-1);
    for (const CubeFace& face : Faces) {
        SetColour(face.colour);
        DevSetTransform(TS_WORLD, face.matrix ? *face.matrix : MatrixIdentity());
        DevDrawQuad(0);
    }
}

// Pixels that are neither the background nor `allowed`.
int StrayPixels(const Picture& picture, const Rgb* allowed)
{
    int stray = 0;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++) {
            Rgb c = picture.At(x, y);
            if (!Near(c, CubeBackground, 0) && !(allowed && Near(c, *allowed, 1))) stray++;
        }
    return stray;
}

// From outside along each axis exactly the near face shows. Depth testing is
// off, so a far or side face that escaped the cull would paint over it.
void CheckCubeFromOutside()
{
    DevSetRenderState(RS_ZENABLE, 0);
    for (const CubeFace& face : Faces) {
        BeginFrame(CubeClear);
        SetCamera({3 * face.outward.x, 3 * face.outward.y, 3 * face.outward.z}, {0, 0, 0}, 1.0471976f);
        DrawCube();
        Picture p = Capture(std::string("outside-") + face.name);
        Rgb centre = p.At(400, 300);
        int stray = StrayPixels(p, &face.colour);
        Check(Near(centre, face.colour, 1) && stray == 0,
              "cube from outside, %s side: centre %d,%d,%d (want %d,%d,%d), %d pixels of other colours", face.name,
              centre.r, centre.g, centre.b, face.colour.r, face.colour.g, face.colour.b, stray);
    }
    DevSetRenderState(RS_ZENABLE, 1);
}

// From the centre of the cube nothing is drawn; without the cull the face
// looked at fills the middle of the screen, so each view does see the cube.
void CheckCubeFromInside()
{
    for (const CubeFace& face : Faces) {
        BeginFrame(CubeClear);
        SetCamera({0, 0, 0}, face.outward, 2.0f);
        DrawCube();
        int drawn = StrayPixels(Capture(std::string("inside-") + face.name), nullptr);

        DevSetRenderState(RS_CULLMODE, CULL_NONE);
        BeginFrame(CubeClear);
        DrawCube();
        Rgb centre = Capture(std::string("inside-") + face.name + "-nocull").At(400, 300);
        DevSetRenderState(RS_CULLMODE, CULL_CW);

        Check(drawn == 0 && Near(centre, face.colour, 1),
              "cube from inside, looking %s: %d pixels drawn (want 0); without cull centre %d,%d,%d", face.name,
              drawn, centre.r, centre.g, centre.b);
    }
}

// --- Fog --------------------------------------------------------------------

// Quads facing the eye at view depths 5, 15 and 25 under fog from 10 to 20.
// The half-fogged one sits off the axis, where its distance from the eye is
// larger than its view depth: the fog follows the depth.
void CheckFog()
{
    struct FogCase {
        float depth;
        float side; // x / depth
        Rgb want;
    };
    const FogCase cases[] = {
        {5, -0.3f, {255, 255, 255}},
        {15, 0.3f, {128, 128, 255}},
        {25, 0.0f, {0, 0, 255}},
    };
    const float fovY = 1.0471976f;
    BeginFrame(0xFF000000);
    DevSetRenderState(RS_FOGVERTEXMODE, FOG_LINEAR);
    DevSetRenderStateF(RS_FOGSTART, 10);
    DevSetRenderStateF(RS_FOGEND, 20);
    DevSetRenderState(RS_FOGCOLOR, 0x000000FF);
    DevSetRenderState(RS_FOGENABLE, 1);
    SetCamera({0, 0, 0}, {0, 0, 1}, fovY);
    SetColour({255, 255, 255});
    DevSetTexture(-1);
    for (const FogCase& c : cases) {
        // The back face turned towards the eye, 1.5 wide, at z = depth.
        Matrix place = MatrixMultiply(MatrixScaling(1.5f, 1.5f, 1), MatrixTranslation(c.side * c.depth, 0, c.depth + 0.5f));
        DevSetTransform(TS_WORLD, MatrixMultiply(mBack, place));
        DevDrawQuad(0);
    }
    DevSetRenderState(RS_FOGENABLE, 0);
    Picture p = Capture("fog");
    for (const FogCase& c : cases) {
        int x = 400 + static_cast<int>(std::lround(c.side / (std::tan(fovY / 2) * 4 / 3) * 400));
        Rgb got = p.At(x, 300);
        Check(Near(got, c.want, 3), "fog 10..20 at view depth %.0f (x %d): %d,%d,%d (want %d,%d,%d)", c.depth, x,
              got.r, got.g, got.b, c.want.r, c.want.g, c.want.b);
    }
}

// --- Batched and one call per face ----------------------------------------------

// Texture slots of the scene (slot k holds image k + 1).
enum SceneSlot : int {
    SLOT_STONE = 0,
    SLOT_GRASS = 3,
    SLOT_DEEP_BLUE = 14, // 18 x 18: its own texture, outside the atlas
    SLOT_PLANKS = 15,
    SLOT_BLUE_ORE = 21,  // specks on a transparent ground
    SLOT_RED_ORE = 23,   // specks on a transparent ground
    SLOT_TORCH = 29,
    SLOT_CRACKS = 37,   // the last stage
    SLOT_GLASS = 100,
    SLOT_BRICKS = 116,
};

const uint32_t SceneSky = 0xFF4B7DF5;

// Draws quads and counts them.
struct FaceCounter {
    int faces = 0;
    void Draw(int buffer)
    {
        DevDrawQuad(buffer);
        faces++;
    }
};

void SetShade(float r, float g, float b, float alpha = 1)
{
    DevSetMaterial(Material{{1, 1, 1, alpha}, {r, g, b, 1}});
}

Matrix Place(Vec3 at, float scale)
{
    return MatrixMultiply(MatrixScaling(scale, scale, scale), MatrixTranslation(at.x, at.y, at.z));
}

// The six faces of a block, each shaded as daylight would: top brightest,
// bottom darkest, the sides in between, all tinted by `tint`.
void DrawBlock(FaceCounter& out, Vec3 at, Rgb tint = {255, 255, 255}, float alpha = 1, float scale = 1)
{
    static const float Shade[6] = {0.5f, 1.0f, 0.8f, 0.65f, 0.7f, 0.9f}; // in the order of Faces
    Matrix place = Place(at, scale);
    for (int f = 0; f < 6; f++) {
        float s = Shade[f];
        SetShade(s * tint.r / 255.0f, s * tint.g / 255.0f, s * tint.b / 255.0f, alpha);
        DevSetTransform(TS_WORLD, Faces[f].matrix ? MatrixMultiply(*Faces[f].matrix, place) : place);
        out.Draw(0);
    }
}

// A torch standing on the floor: four sides and the top.
void DrawTorch(FaceCounter& out, Vec3 at)
{
    DevSetTexture(SLOT_TORCH);
    SetShade(1, 1, 1);
    for (int side = 0; side < 4; side++) {
        DevSetTransform(TS_WORLD, MatrixMultiply(MatrixRotationY(side * 1.5707964f), MatrixTranslation(at.x, at.y, at.z)));
        out.Draw(1);
    }
    DevSetTransform(TS_WORLD, MatrixTranslation(at.x, at.y, at.z));
    out.Draw(2);
}

// A little world under fog: a floor of grass lit in patches, blocks of
// several textures standing in front of one another (one with a texture
// outside the atlas), a torch, ore specks blended onto stone, cracks drawn
// with the minimum blend, two panes of glass at alpha 0.25 and the
// wireframe box of a selection. Returns the faces drawn.
int DrawWorldScene()
{
    FaceCounter out;
    DevSetTransform(TS_VIEW, MatrixLookAtLH({0, 3, -4}, {0, 0.5f, 4}, {0, 1, 0}));
    DevSetTransform(TS_PROJECTION, MatrixPerspectiveFovLH(1.0471976f, 4.0f / 3.0f, 0.1f, 40.0f));
    DevSetRenderState(RS_FOGVERTEXMODE, FOG_LINEAR);
    DevSetRenderStateF(RS_FOGSTART, 6);
    DevSetRenderStateF(RS_FOGEND, 18);
    DevSetRenderState(RS_FOGCOLOR, SceneSky & 0xFFFFFF);
    DevSetRenderState(RS_FOGENABLE, 1);

    DevSetTexture(SLOT_GRASS);
    for (int z = -2; z <= 14; z++)
        for (int x = -6; x <= 6; x++) {
            float light = 0.55f + 0.45f * static_cast<float>((x * 7 + z * 3 + 50) % 5) / 4;
            SetShade(light, light, light);
            DevSetTransform(TS_WORLD, MatrixMultiply(mTop, MatrixTranslation(static_cast<float>(x), -1, static_cast<float>(z))));
            out.Draw(0);
        }

    struct Block {
        int slot;
        Vec3 at;
        Rgb tint;
    };
    const Block blocks[] = {
        {SLOT_BRICKS, {-1, 0, 4}, {255, 255, 255}},   {SLOT_STONE, {-1.5f, 0, 3}, {255, 255, 255}},
        {SLOT_PLANKS, {1, 0, 5}, {255, 220, 180}},    {SLOT_PLANKS, {1, 1, 5}, {255, 220, 180}},
        {SLOT_DEEP_BLUE, {2, 0, 6.5f}, {200, 255, 200}}, {SLOT_STONE, {2, 1, 6.5f}, {160, 160, 255}},
        {SLOT_BRICKS, {-3, 0, 11}, {255, 255, 255}},  {SLOT_GRASS, {-4, 0, 6}, {255, 160, 160}},
    };
    for (const Block& b : blocks) {
        DevSetTexture(b.slot);
        DrawBlock(out, b.at, b.tint);
    }
    DrawTorch(out, {0.3f, 0, 1.5f});

    DevSetRenderState(RS_ALPHABLENDENABLE, 1);
    DevSetRenderState(RS_BLENDOP, BLENDOP_ADD);
    DevSetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    DevSetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    DevSetTexture(SLOT_RED_ORE);
    DrawBlock(out, {-1.5f, 0, 3});

    DevSetRenderState(RS_BLENDOP, BLENDOP_MIN);
    DevSetRenderState(RS_SRCBLEND, BLEND_ONE);
    DevSetRenderState(RS_DESTBLEND, BLEND_ONE);
    DevSetTexture(SLOT_CRACKS);
    DrawBlock(out, {1, 0, 5}, {255, 255, 255}, 1, 1.002f);

    // Glass from far to near, over everything solid.
    DevSetRenderState(RS_BLENDOP, BLENDOP_ADD);
    DevSetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    DevSetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    DevSetTexture(SLOT_GLASS);
    DrawBlock(out, {0, 1, 4}, {255, 255, 255}, 0.25f);
    DrawBlock(out, {-0.6f, 0, 2}, {255, 255, 255}, 0.25f);
    DevSetRenderState(RS_ALPHABLENDENABLE, 0);

    DevSetRenderState(RS_FILLMODE, FILL_WIREFRAME);
    DevSetTexture(-1);
    DrawBlock(out, {-1.5f, 0, 3}, {0, 0, 0}, 1, 1.004f);
    DevSetRenderState(RS_FILLMODE, FILL_SOLID);

    // Back to the baseline the game keeps between frames.
    DevSetRenderState(RS_BLENDOP, BLENDOP_MIN);
    DevSetRenderState(RS_SRCBLEND, BLEND_ONE);
    DevSetRenderState(RS_DESTBLEND, BLEND_ONE);
    DevSetRenderState(RS_FOGENABLE, 0);
    return out.faces;
}

// The same scene batched and one call per face: byte for byte the same
// picture, from far fewer draw calls in the first, one a face in the second.
void CheckOneCallPerFace()
{
    struct Run {
        const char* name;
        bool oneCallPerFace;
        Picture picture;
        int faces = 0;
        uint32_t calls = 0;
    };
    Run runs[2] = {{"scene-batched", false, {}}, {"scene-one-call-per-face", true, {}}};
    for (Run& run : runs) {
        DevSetOneCallPerFace(run.oneCallPerFace);
        uint32_t before = DevQuadDrawCalls();
        BeginFrame(SceneSky);
        run.faces = DrawWorldScene();
        run.picture = Capture(run.name);
        run.calls = DevQuadDrawCalls() - before;
    }
    DevSetOneCallPerFace(false);
    const Run& batched = runs[0];
    const Run& literal = runs[1];

    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            if (!Near(batched.picture.At(x, y), literal.picture.At(x, y), 0) && differ++ == 0) firstX = x, firstY = y;
    Check(differ == 0, "scene of %d faces batched and one call per face: %d pixels differ (want 0), first at (%d,%d)",
          batched.faces, differ, firstX, firstY);
    Check(literal.calls == static_cast<uint32_t>(literal.faces) && batched.calls * 10 <= static_cast<uint32_t>(batched.faces),
          "draw calls for %d faces: %u batched (want a tenth or fewer), %u one call per face (want %d)", batched.faces,
          batched.calls, literal.calls, literal.faces);

    // The comparison means something only if the scene shows its parts.
    std::vector<bool> seen(1 << 24);
    int colours = 0, sky = 0;
    const Rgb skyColour = {0x4B, 0x7D, 0xF5};
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            Rgb c = batched.picture.At(x, y);
            size_t key = static_cast<size_t>(c.r) << 16 | c.g << 8 | c.b;
            if (!seen[key]) seen[key] = true, colours++;
            if (Near(c, skyColour, 0)) sky++;
        }
    Check(colours > 1000 && sky > 800 * 600 / 20 && sky < 800 * 600 / 2,
          "scene picture: %d colours (want > 1000), %d sky pixels (want some, not most)", colours, sky);
}

// A row of ore blocks drawn as the world pass draws them: the stone opaque,
// then its overlay blended, then blending off for the next block. The
// overlays go in the same call as the stone around them, and the picture is
// the one drawn a face a call.
void CheckOverlaysInOneCall()
{
    Picture pictures[2];
    uint32_t calls[2] = {0, 0};
    int faces = 0;
    for (int literal = 0; literal < 2; literal++) {
        DevSetOneCallPerFace(literal == 1);
        BeginFrame(SceneSky);
        DevSetTransform(TS_VIEW, MatrixLookAtLH({0.3f, 2.5f, -3}, {0, 0, 4}, {0, 1, 0}));
        DevSetTransform(TS_PROJECTION, MatrixPerspectiveFovLH(1.0471976f, 4.0f / 3.0f, 0.1f, 40.0f));
        DevSetRenderState(RS_BLENDOP, BLENDOP_ADD);
        DevSetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        DevSetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        const uint32_t before = DevQuadDrawCalls();
        FaceCounter out;
        for (int n = 0; n < 4; n++) {
            const Vec3 at = {-2.0f + 1.3f * static_cast<float>(n), static_cast<float>(n % 2) * 0.5f, 3.0f + 0.5f * n};
            DevSetTexture(SLOT_STONE);
            DrawBlock(out, at, {255, 230, 200});
            DevSetRenderState(RS_ALPHABLENDENABLE, 1);
            DevSetTexture(n % 2 == 0 ? SLOT_RED_ORE : SLOT_BLUE_ORE);
            DrawBlock(out, at);
            DevSetRenderState(RS_ALPHABLENDENABLE, 0);
        }
        DevSetTexture(SLOT_BRICKS);
        DrawBlock(out, {0.5f, 0, 2});
        faces = out.faces;
        pictures[literal] = Capture(literal == 1 ? "overlays-one-call-per-face" : "overlays-batched");
        calls[literal] = DevQuadDrawCalls() - before;
    }
    DevSetOneCallPerFace(false);
    DevSetRenderState(RS_BLENDOP, BLENDOP_MIN);
    DevSetRenderState(RS_SRCBLEND, BLEND_ONE);
    DevSetRenderState(RS_DESTBLEND, BLEND_ONE);
    int differ = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) differ += !Near(pictures[0].At(x, y), pictures[1].At(x, y), 0);
    Check(differ == 0 && calls[0] == 1 && calls[1] > 1,
          "ore overlays among %d faces: %u call batched (want 1), %u one call per face, %d pixels differ (want 0)",
          faces, calls[0], calls[1], differ);
}

// --- The world as the game draws it -------------------------------------------

// One playing frame of the world from the camera as it stands, saved as
// device-<name>.png.
Picture DrawWorldFrame(const std::string& name)
{
    SetupView();
    FindTarget();
    PreparePlayingScene();
    DevBeginScene();
    DrawPlayingScene();
    Picture picture = Capture(name);
    ClearPolygonCount();
    return picture;
}

int DifferingPixels(const Picture& a, const Picture& b, int* firstX = nullptr, int* firstY = nullptr)
{
    int differ = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++)
            if (!Near(a.At(x, y), b.At(x, y), 0) && differ++ == 0 && firstX) *firstX = x, *firstY = y;
    return differ;
}

// The frame drawn the fast way (batched, hidden blocks left out) and the
// literal way (one call per face, every block): the shortcuts must not
// change a single pixel. Returns the fast picture.
Picture CompareWorldFrame(const std::string& label)
{
    Picture pictures[2];
    for (int literal = 0; literal < 2; literal++) {
        DevSetOneCallPerFace(literal == 1);
        SetOcclusionCulling(literal == 0);
        pictures[literal] = DrawWorldFrame("world-" + label + (literal ? "-one-call-per-face" : "-batched"));
    }
    DevSetOneCallPerFace(false);
    SetOcclusionCulling(true);
    int firstX = -1, firstY = -1;
    const int differ = DifferingPixels(pictures[0], pictures[1], &firstX, &firstY);
    Check(differ == 0, "world %s (distance %d) fast and literal: %d pixels differ (want 0), first at (%d,%d)",
          label.c_str(), RAM, differ, firstX, firstY);
    return pictures[0];
}

void StandAtDistance(const BenchView& view, uint8_t ram)
{
    StandAt(view);
    SetRenderDistance(ram);
    RequestProjection();
}

// A view whose world has changed since it was chosen would compare pictures
// of rock or of empty sky: the eye must be in the open and, for a view on
// foot, stand on a block.
void CheckStanding(const BenchView& view)
{
    const int eyeLayer = static_cast<int>(std::lround(static_cast<float>(view.ground) + view.lift));
    const int x = static_cast<int>(view.x), z = static_cast<int>(view.z);
    const bool open = CellAt(x, eyeLayer, z).BlockValue == 0 && CellAt(x, eyeLayer - 1, z).BlockValue == 0;
    const bool onFoot = view.lift < 2;
    const bool stands = !onFoot || CellAt(x, view.ground, z).BlockValue != 0;
    Check(open && stands, "view %s: eye at (%g, %d, %g) in the open%s", view.name, view.x, eyeLayer, view.z,
          onFoot ? ", standing on a block" : "");
}

// The mining marks on the reference view's reachable ground: the selection
// box and cracks of stage 5, looked at from above.
BenchView LookingAtReachableGround()
{
    BenchView view = BenchViews[VIEW_REFERENCE];
    view.name = "reachable-ground";
    view.pitch = -0.27f;
    return view;
}

// The ground in reach mined between two frames and put back before a third:
// each frame the same both ways, the hole shows, and putting the block back
// gives the first picture again (nothing kept from the frame with the hole).
void CheckEditedFrames()
{
    StandAtDistance(LookingAtReachableGround(), 4);
    const Picture before = CompareWorldFrame("edit-before");
    const MinedBlock mined = MineBlockAt(ReachableX, ReachableY, ReachableZ);
    const Picture hole = CompareWorldFrame("edit-mined");
    PlaceBack(mined);
    const Picture after = CompareWorldFrame("edit-placed-back");
    const int shown = DifferingPixels(before, hole), kept = DifferingPixels(before, after);
    Check(shown > 0 && kept == 0,
          "ground in reach mined and put back: %d pixels change with the hole (want some), %d after (want 0)", shown,
          kept);
}

// The generated world seen from several places, drawn by the game's own
// world pass both ways: the named views of the bench world, the first two at
// every rendering distance (each its own fog), the mining marks, the seam of
// the world, a block mined and put back, and three views kept from before.
void CheckWorldFrames()
{
    if (!GenerateBenchWorld()) {
        Check(false, "the bench world could not be made");
        return;
    }
    DevSetRenderState(RS_FOGENABLE, 1);

    // Kept from before: the spawn two ways and a far corner at dawn.
    const struct {
        float x, z, yaw, pitch;
        uint8_t ram, dayTime;
    } earlier[] = {{500, 500, 0.0f, 0.0f, 4, 180}, {500, 500, 2.0f, -0.6f, 2, 120}, {123, 877, -1.0f, 0.4f, 0, 30}};
    int n = 0;
    for (const auto& e : earlier) {
        const int ground = GroundHeight(static_cast<int>(e.x), static_cast<int>(e.z));
        StandAtDistance({"earlier", e.x, e.z, ground, 1.9001f, e.yaw, e.pitch, e.dayTime, 0, nullptr}, e.ram);
        CompareWorldFrame(std::to_string(n++));
    }

    Check(BenchViews[VIEW_REFERENCE].ground == SpawnHeight(), "the reference view stands on the spawn column's top (%d)",
          SpawnHeight());
    for (const BenchView& view : BenchViews) {
        CheckStanding(view);
        const bool everyDistance = &view == &BenchViews[VIEW_REFERENCE] || &view == &BenchViews[VIEW_OPEN];
        for (uint8_t ram = everyDistance ? 0 : 4; ram <= 4; ram++) {
            StandAtDistance(view, ram);
            CompareWorldFrame(std::string(view.name) + "-" + std::to_string(ram));
        }
    }

    // Across the seam: the eye two cells from x = 0, looking toward x = 999.
    const BenchView seam = {"seam", 2, 500, 110, 1.9001f, -1.5708f, -0.1f, 180, 0, nullptr};
    CheckStanding(seam);
    StandAtDistance(seam, 4);
    CompareWorldFrame("seam");

    StandAtDistance(LookingAtReachableGround(), 4);
    SetMining(1);
    SetCrackStage(5);
    CompareWorldFrame("mining-marks");
    Check(SelectedBlock[0] != -1.0f, "mining marks: a block in reach is targeted at (%g, %g, %g)", SelectedBlock[0],
          SelectedBlock[1], SelectedBlock[2]);
    SetMining(0);
    SetCrackStage(0);

    CheckEditedFrames();

    StandAtBenchView(VIEW_REFERENCE);
    DevSetRenderState(RS_FOGENABLE, 0);
    FreeWorld();
}

// --- Menu background and text ---------------------------------------------------

void CheckMenuScreen()
{
    EmbeddedFile file = EmbeddedImage(44);
    Picture image = ReadPng(nullptr, file.data, file.size);

    BeginFrame(0xFF000000);
    SpriteBegin();
    SpriteDraw(43, 0, 0, 800, 600, 0.0f, 0.0f, 0xFFFFFFFF);
    SpriteEnd();
    Picture background = Capture("menu-background");
    int differ = 0;
    for (int y = 0; y < 600 && image.width >= 800 && image.height >= 600; y++)
        for (int x = 0; x < 800; x++)
            if (!Near(background.At(x, y), image.At(x, y), 2)) differ++;
    Check(image.width >= 800 && image.height >= 600 && differ == 0,
          "menu background sprite: %d of 800 x 600 pixels differ from image 44 (want 0)", differ);

    // Black text left- and top-aligned in a rectangle larger than the word.
    const int left = 400, top = 280, right = 560, bottom = 330;
    BeginFrame(0xFF000000);
    SpriteBegin();
    SpriteDraw(43, 0, 0, 800, 600, 0.0f, 0.0f, 0xFFFFFFFF);
    SpriteEnd();
    FontDrawText("Play", left, top, right, bottom, 0xFF000000);
    Picture text = Capture("menu-text");
    int inside = 0, outside = 0, minX = 800, minY = 600, maxX = -1, maxY = -1;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 800; x++) {
            if (Near(text.At(x, y), background.At(x, y), 0)) continue;
            bool in = x >= left && x < right && y >= top && y < bottom;
            (in ? inside : outside)++;
            if (!in) continue;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    Check(inside > 20 && outside == 0 && minX - left <= 4 && minY - top <= 6 && maxY - top < 20,
          "text \"Play\" at (%d,%d): %d pixels inside, %d outside, spans x %d..%d y %d..%d", left, top, inside,
          outside, minX, maxX, minY, maxY);
}

// --- Key names and the pad -------------------------------------------------------

// Every key name the options file uses is SDL's own name for the key the
// keyboard reading takes that set-1 position from, and SDL reads the name
// back to that key; a position the reading gives has a name unless SDL
// gives its key none.
void CheckKeyNames()
{
    int named = 0, wrong = 0;
    for (int set1 = 1; set1 < 256; set1++) {
        const SDL_Scancode key = sdl::ScancodeOfSet1(set1);
        const char* ours = KeyBindingName(static_cast<uint16_t>(set1));
        const char* sdlName = key != SDL_SCANCODE_UNKNOWN ? SDL_GetScancodeName(key) : "";
        if (ours[0] == '\0' && sdlName[0] == '\0') continue;
        named += ours[0] != '\0';
        if (std::strcmp(ours, sdlName) == 0 && SDL_GetScancodeFromName(ours) == key) continue;
        wrong++;
        Check(false, "set-1 position %d is named \"%s\"; SDL names its key \"%s\"", set1, ours, sdlName);
    }
    Check(wrong == 0 && named >= 100, "%d key names are SDL's names of the keys read at their positions", named);
}

// Messages the pump took that were not the pad's own events, which must
// never be the one message a frame takes.
int OtherMessages = 0;

// Pumps messages until the pad reading says `connected` (at most about a second).
bool PadConnectedAfterPumps(bool connected, PadReading& pad)
{
    for (int i = 0; i < 100; i++) {
        OtherMessages += PlatformPeekMessage() != MSG_NONE;
        InputReadPad(pad);
        if ((pad.connected != 0) == connected) return true;
        SDL_Delay(10);
    }
    return false;
}

// One command to the virtual pad, then a pump for SDL to take it up.
void PadCommand(const char* format, const char* name, int value = 0)
{
    char line[64];
    std::snprintf(line, sizeof line, format, name, value);
    if (!sdl::VirtualPadCommand(line)) Check(false, "the virtual pad did not understand \"%s\"", line);
    OtherMessages += PlatformPeekMessage() != MSG_NONE;
}

// The tests' virtual pad: plugged in it is the pad in use, and pulled out
// it is let go; each button pressed reads as that button alone, under the
// options file's name for it; the sticks and triggers read at their ends.
void CheckVirtualPad()
{
    // The check's window need not have the focus, without which SDL keeps
    // pad presses from the game.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The window's own messages are taken first: the pad's must add none.
    for (int i = 0; i < 1000 && PlatformPeekMessage() != MSG_NONE; i++) {}
    OtherMessages = 0;
    PadReading pad;
    if (!sdl::VirtualPadCommand("plug") || !PadConnectedAfterPumps(true, pad)) {
        Check(false, "the virtual pad plugged in is the pad in use");
        return;
    }
    int wrongButtons = 0;
    for (int b = 0; b < NumPadButtons; b++) {
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
        PadCommand("button %s %d", name, 1);
        InputReadPad(pad);
        int held = 0;
        for (int other = 0; other < NumPadButtons; other++) held += pad.buttons[other] != 0;
        const bool alone = pad.buttons[b] != 0 && held == 1;
        const bool sameName = std::strcmp(PadBindingName(static_cast<uint8_t>(1 + b)), name) == 0;
        if (!alone || !sameName) {
            wrongButtons++;
            Check(false, "pad button %d (\"%s\", options file \"%s\"): %d buttons held, itself %s", b, name,
                  PadBindingName(static_cast<uint8_t>(1 + b)), held, pad.buttons[b] ? "among them" : "not");
        }
        PadCommand("button %s %d", name, 0);
    }
    Check(wrongButtons == 0, "each of the %d pad buttons reads as itself alone, by SDL's name", NumPadButtons);

    struct AxisEnd {
        int axis, value, low, high; // the command's value and the reading wanted
    };
    const AxisEnd ends[] = {
        {PAD_LEFTX, -32768, -32768, -32768}, {PAD_LEFTY, 32767, 32767, 32767},
        {PAD_RIGHTX, 32767, 32767, 32767},   {PAD_RIGHTY, -32768, -32768, -32768},
        {PAD_LEFTTRIGGER, 32767, 32767, 32767}, {PAD_RIGHTTRIGGER, 16384, 16384, 16384},
        {PAD_RIGHTTRIGGER, 0, 0, 0},
    };
    for (const AxisEnd& end : ends) {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(end.axis));
        PadCommand("axis %s %d", name, end.value);
        InputReadPad(pad);
        const int got = pad.axes[end.axis];
        int others = 0;
        for (int a = 0; a < NumPadAxes; a++) others += a != end.axis && pad.axes[a] != 0;
        Check(got >= end.low && got <= end.high && others == 0, "pad axis %s set to %d reads %d (others moved: %d)",
              name, end.value, got, others);
        PadCommand("axis %s %d", name, 0);
    }

    sdl::VirtualPadCommand("unplug");
    const bool gone = PadConnectedAfterPumps(false, pad);
    sdl::VirtualPadCommand("plug");
    const bool back = PadConnectedAfterPumps(true, pad);
    Check(gone && back, "the pad pulled out is let go (%s), plugged in again taken up (%s)", gone ? "yes" : "no",
          back ? "yes" : "no");
    sdl::VirtualPadCommand("unplug");
    PadConnectedAfterPumps(false, pad);
    Check(OtherMessages == 0, "the pad's arrivals, removals, presses and motion are never a message (%d were)",
          OtherMessages);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
}

// A gamecontrollerdb.txt: its lines for this system reach SDL, lines for
// others are passed over, and the lines SDL cannot use are reported in one
// line on standard error; a missing file says nothing. Standard error is
// caught in a file for the while.
void CheckPadMappings()
{
    const std::string path = Artifacts + "/gamecontrollerdb.txt", errors = Artifacts + "/mapping-errors.txt";
    const char* guid = "0300000051756172726f770000000001";
    if (FILE* file = std::fopen(path.c_str(), "w")) {
        std::fprintf(file, "# a pad of our own\n\n%s,Quarrow test pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,\n"
                           "0300000051756172726f770000000002,Other system pad,a:b0,platform:Windows,\n"
                           "not a mapping\n", guid);
        std::fclose(file);
    }
    std::fflush(stderr);
    const int saved = dup(2);
    FILE* caught = std::freopen(errors.c_str(), "w", stderr);
    InputAddPadMappings((Artifacts + "/no-such-file.txt").c_str());
    const long afterMissing = caught != nullptr ? std::ftell(stderr) : -1;
    InputAddPadMappings(path.c_str());
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string said;
    if (FILE* file = std::fopen(errors.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, file) != nullptr) said += line;
        std::fclose(file);
    }
    const bool oneLine = std::count(said.begin(), said.end(), '\n') == 1 && said.find("line 5") != std::string::npos;
    if (!said.empty() && said.back() == '\n') said.pop_back();
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    const bool known = mapping != nullptr && std::strstr(mapping, "Quarrow test pad") != nullptr;
    char* other = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("0300000051756172726f770000000002"));
    Check(afterMissing == 0 && oneLine && known && other == nullptr,
          "pad mappings: missing file silent (%ld bytes said), this system's line known (%s), another's passed over "
          "(%s), the bad line reported once: %s",
          afterMissing, known ? "yes" : "no", other == nullptr ? "yes" : "no", said.c_str());
    SDL_free(mapping);
    SDL_free(other);
}

// What a new game adds to the device's baseline: lighting on, white ambient.
void SetGameStates()
{
    DevSetRenderState(RS_LIGHTING, 1);
    DevSetRenderState(RS_AMBIENT, 0x00FFFFFF);
}

// With Mesa's software rasteriser, the game leaves one core to its own
// thread: the rasteriser's workers are one fewer than the cores (one on a
// single core), unless the player set their number.
void CheckRasteriserThreads(bool playerSetCount)
{
    int workers = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.') continue;
            const std::string path = std::string("/proc/self/task/") + entry->d_name + "/comm";
            char name[32] = "";
            if (FILE* comm = std::fopen(path.c_str(), "r")) {
                if (std::fgets(name, sizeof name, comm) == nullptr) name[0] = 0;
                std::fclose(comm);
            }
            workers += std::strncmp(name, "llvmpipe-", 9) == 0;
        }
        closedir(tasks);
    }
    if (workers == 0 || playerSetCount) {
        std::printf("skip: no software rasteriser threads, or their count set from outside\n");
        return;
    }
    cpu_set_t usable;
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    Check(workers == std::max(1, cores - 1), "%d rasteriser workers on %d cores", workers, cores);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) Artifacts = argv[1];
    const bool playerSetCount = std::getenv("LP_NUM_THREADS") != nullptr;
    EmbeddedFile icon = EmbeddedIcon();
    if (!PlatformCreateWindow("Quarrow device check", WindowPlacement{}, icon.data, icon.size)) {
        std::printf("skip: no display\n");
        return 77;
    }
    // The game's own device set-up: baseline states, fog, font, textures, sprites.
    bool ready = InitD3D(800, 600, 0) == S_OK && InitMesh() == S_OK;
    Check(ready, "device, baseline states, font, textures, sprites and quads created");
    if (ready) {
        BuildFaceMatrices();
        SetGameStates();
        CheckCubeFromOutside();
        CheckCubeFromInside();
        CheckFog();
        CheckOneCallPerFace();
        CheckOverlaysInOneCall();
        CheckWorldFrames();
        CheckMenuScreen();
        CheckRasteriserThreads(playerSetCount);
    }
    Check(!SDL_IsTextInputActive(), "text input off once the window exists (no on-screen keyboard)");
    CheckKeyNames();
    CheckVirtualPad();
    CheckPadMappings();
    ReleaseD3D();
    std::printf("%s: %d failed\n", Failures ? "FAILED" : "passed", Failures);
    return Failures ? 1 : 0;
}
