#include "render/block.h"

#include "core/catalogue.h"
#include "core/state.h"
#include "core/view.h"
#include "core/world.h"
#include "render/geometry.h"
#include "render/world.h"
#include "worldgen/light.h"

_LOADEDBLOCK LastLoadedBlock = {-1, 0};
Material Mtrl = {};
uint8_t Torch = 0;
int32_t BoundQuad = 0;

// Working state of the block being drawn.
static Vec3 xyzPos;
static int32_t yl = 0;
static int32_t LightEdge = 40; // 2 lRAM: the last column of the light box
static uint8_t sTex = 0;       // 1 when the block has an overlay pass
static int32_t bTex = 0;       // slot of the overlay

constexpr int32_t FallbackSlot = 123;

// Ores and the two other minerals sit on gabbro, or on dirt when found in soil.
static int32_t Base(uint8_t options) { return options == 0 ? 9 : 1; }

BlockTextures TexturesOf(uint8_t value, uint8_t options)
{
    auto same = [](int32_t slot) { return BlockTextures{slot, slot, slot, -1}; };
    if (value >= ID_SCHEELITE && value <= ID_PETROLEUM) return {Base(options), Base(options), Base(options), value + 5};
    switch (value) {
    case ID_COBBLE: return same(0);
    case ID_DIRT: return options == 1 ? BlockTextures{1, 3, 2, -1} : same(1);
    case ID_GRAVEL: return same(4);
    case ID_LEAVES: return same(5);
    case ID_RAW_WOOD: return {6, 6, 7, -1};
    case ID_SAND: return same(8);
    case ID_GABBRO: return same(9);
    case ID_PLANKS: return same(15);
    case ID_TORCH: return {102, 102, 101, -1};
    case ID_CUPRITE: return {Base(options), Base(options), Base(options), 89};
    case ID_FURNACE: return {47, 47, options == 0 ? 46 : 47, -1};
    case ID_WORKBENCH: return {49, 48, 49, -1};
    case ID_ANVIL: return {65, 63, 64, -1};
    case ID_CEMENTITE: return {Base(options), Base(options), Base(options), 88};
    case ID_CHEST: return {97, 97, 95, -1};
    case ID_CHEST_WEST:
    case ID_CHEST_EAST:
    case ID_CHEST_NORTH: return {97, 97, 96, -1};
    case ID_GLASS: return same(100);
    case ID_CACTUS: return same(115);
    case ID_BRICKS: {
        static const int32_t Bricks[6] = {121, 116, 117, 118, 119, 120};
        return same(options < 6 ? Bricks[options] : FallbackSlot);
    }
    default: return same(FallbackSlot);
    }
}

// Blocks whose faces use more than one texture, or an overlay, bind theirs
// every time; others keep what the previous identical block bound.
static bool AlwaysBound(uint8_t v)
{
    return v == ID_RAW_WOOD || (v >= ID_SCHEELITE && v <= ID_PETROLEUM) || v == ID_TORCH || v == ID_CUPRITE ||
           v == ID_FURNACE || v == ID_WORKBENCH || v == ID_ANVIL || v == ID_CEMENTITE ||
           (v >= ID_CHEST && v <= ID_CHEST_NORTH);
}

static bool NeedsBinding(uint8_t v, uint8_t o)
{
    if (v == ID_DIRT) return !(LastLoadedBlock.BlockValue == ID_DIRT && LastLoadedBlock.BlockOptions == 0 && o == 0);
    if (AlwaysBound(v)) return true;
    return !(LastLoadedBlock.BlockValue == v && LastLoadedBlock.BlockOptions == o);
}

// A face of `self` shows towards an empty cell, a torch, or glass unless
// the block is glass itself.
static bool SeeThrough(uint8_t self, uint8_t neighbour)
{
    return neighbour == ID_AIR || neighbour == ID_TORCH || (neighbour == ID_GLASS && self != ID_GLASS);
}

static float Light(int32_t x, int32_t y, int32_t z, float factor)
{
    return static_cast<float>(Luminance[x][y][z] + 1) * 0.00625f * factor;
}

// A rotation placed at a position: the product rotation x translation.
static Matrix Placed(const Matrix& rotation, Vec3 at)
{
    Matrix m = rotation;
    m.m[3][0] = at.x;
    m.m[3][1] = at.y;
    m.m[3][2] = at.z;
    return m;
}

static void DrawFace(const Matrix& world, float light)
{
    Mtrl.diffuse[0] = Mtrl.diffuse[1] = Mtrl.diffuse[2] = light;
    Mtrl.ambient[0] = Mtrl.ambient[1] = Mtrl.ambient[2] = light;
    DevSetMaterial(Mtrl);
    DevSetTransform(TS_WORLD, world);
    DevDrawQuad(BoundQuad);
    Polygons += 2;
}

// Light-box columns of the four side neighbours: the box wraps onto its
// opposite edge rather than reading outside.
static int32_t LowerLight(int32_t l) { return l - 1 == -1 ? LightEdge : l - 1; }
static int32_t UpperLight(int32_t l) { return l >= LightEdge ? l - LightEdge : l + 1; }

// The front of a furnace or chest on one side, its plain face elsewhere.
static void BindSide(uint8_t v, uint8_t o, uint8_t facing)
{
    if (v == ID_FURNACE) DevSetTexture(o == facing ? 46 : 47);
    else if (v >= ID_CHEST && v <= ID_CHEST_NORTH) DevSetTexture(v - ID_CHEST == facing ? 95 : 96);
}

static void DrawBlockFaces(uint8_t v, uint8_t o)
{
    const Matrix identity = MatrixIdentity();
    if (jb == 0) DrawFace(Placed(identity, xyzPos), TimeLuminance * 0.5f);
    else if (SeeThrough(v, World[bX][jb - 1][bZ].BlockValue))
        DrawFace(Placed(identity, xyzPos), Light(xl, yl - 1, zl, 0.5f));

    if (v == ID_DIRT && o == 1) DevSetTexture(3);
    else if (v == ID_WORKBENCH) DevSetTexture(48);
    else if (v == ID_ANVIL) DevSetTexture(63);
    if (jb == WorldSizeY - 1) DrawFace(Placed(mTop, xyzPos), TimeLuminance);
    else if (SeeThrough(v, World[bX][jb + 1][bZ].BlockValue))
        DrawFace(Placed(mTop, xyzPos), Light(xl, yl + 1, zl, 1.0f));

    if (v == ID_DIRT && o == 1) DevSetTexture(2);
    else if (v == ID_RAW_WOOD) DevSetTexture(7);
    else if (v == ID_FURNACE) DevSetTexture(o == 0 ? 46 : 47);
    else if (v == ID_WORKBENCH) DevSetTexture(49);
    else if (v == ID_ANVIL) DevSetTexture(64);
    else if (v == ID_CHEST) DevSetTexture(95);
    else if (v >= ID_CHEST_WEST && v <= ID_CHEST_NORTH) DevSetTexture(96);

    if (SeeThrough(v, World[bX][jb][FoldIndex(bZ - 1)].BlockValue))
        DrawFace(Placed(mBack, xyzPos), Light(xl, yl, LowerLight(zl), 0.6f));
    BindSide(v, o, 2);
    if (SeeThrough(v, World[FoldIndex(bX + 1)][jb][bZ].BlockValue))
        DrawFace(Placed(mLeft, xyzPos), Light(UpperLight(xl), yl, zl, 0.7f));
    BindSide(v, o, 1);
    if (SeeThrough(v, World[FoldIndex(bX - 1)][jb][bZ].BlockValue))
        DrawFace(Placed(mRight, xyzPos), Light(LowerLight(xl), yl, zl, 0.8f));
    BindSide(v, o, 3);
    if (SeeThrough(v, World[bX][jb][FoldIndex(bZ + 1)].BlockValue))
        DrawFace(Placed(mFront, xyzPos), Light(xl, yl, UpperLight(zl), 0.9f));
}

// A torch leans towards the block it is fixed to and sits against it.
static void TorchTilt(uint8_t mounting, Matrix& tilt, Vec3& at)
{
    const float QuarterPi = 0.78539819f, Shift = 0.1875f;
    tilt = MatrixIdentity();
    at = xyzPos;
    switch (mounting) {
    case 1: tilt = MatrixRotationX(-QuarterPi); at.z += Shift; break;
    case 2: tilt = MatrixRotationZ(-QuarterPi); at.x -= Shift; break;
    case 3: tilt = MatrixRotationZ(QuarterPi); at.x += Shift; break;
    case 4: tilt = MatrixRotationX(QuarterPi); at.z -= Shift; break;
    default: break;
    }
}

static void DrawTorchFaces(uint8_t o)
{
    const float Pi = 3.1415927f, HalfPi = 1.5707964f;
    Matrix tilt;
    Vec3 at;
    TorchTilt(o, tilt, at);
    const Matrix mTrans = MatrixTranslation(at.x, at.y, at.z);
    // Lit from its own cell on every side: a torch has no neighbours' shade.
    if (jb != WorldSizeY - 1) DrawFace(MatrixMultiply(tilt, mTrans), Light(xl, yl, zl, 1.0f));
    BoundQuad = 1;
    DevSetTexture(101);
    const Matrix tiltPlaced = MatrixMultiply(tilt, mTrans);
    DrawFace(MatrixMultiply(MatrixRotationY(Pi), tiltPlaced), Light(xl, yl, zl, 0.6f));
    DrawFace(MatrixMultiply(MatrixRotationY(-HalfPi), tiltPlaced), Light(xl, yl, zl, 0.7f));
    DrawFace(MatrixMultiply(MatrixRotationY(HalfPi), tiltPlaced), Light(xl, yl, zl, 0.8f));
    DrawFace(tiltPlaced, Light(xl, yl, zl, 0.9f));
}

int32_t CreateObject()
{
    const _WORLD cell = World[bX][jb][bZ];
    const uint8_t v = cell.BlockValue, o = cell.BlockOptions;
    xyzPos = {static_cast<float>(ib), static_cast<float>(jb), static_cast<float>(kb)};
    LightEdge = 2 * LightHalfWidth(RAM);
    yl = jb;

    if (LastLoadedBlock.BlockValue == -1) {
        Mtrl = Material{};
        Torch = 0;
    } else if (Torch == 1 && v != ID_TORCH) {
        BoundQuad = 0;
        Torch = 0;
    }
    if (v == ID_TORCH && Torch == 0) Torch = 1;

    sTex = 0;
    const BlockTextures tex = TexturesOf(v, o);
    if (NeedsBinding(v, o)) {
        DevSetTexture(tex.bottom);
        if (v == ID_TORCH) BoundQuad = 2;
        if (v == ID_GLASS) Mtrl.diffuse[3] = Mtrl.ambient[3] = 0.25f;
    }
    if (tex.overlay >= 0) {
        sTex = 1;
        bTex = tex.overlay;
    }
    LastLoadedBlock = {v, o};

    for (int pass = 0; pass <= sTex; pass++) {
        if (pass == 1) {
            DevSetTexture(bTex);
            DevSetRenderState(RS_ALPHABLENDENABLE, 1);
            Mtrl.diffuse[3] = Mtrl.ambient[3] = 1.0f;
        }
        if (v == ID_TORCH) DrawTorchFaces(o);
        else DrawBlockFaces(v, o);
        if (pass == 1) DevSetRenderState(RS_ALPHABLENDENABLE, 0);
    }
    return 0;
}
