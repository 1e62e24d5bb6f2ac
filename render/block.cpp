#include "render/block.h"

#include "core/catalogue.h"
#include "core/state.h"
#include "core/view.h"
#include "core/world.h"
#include "render/geometry.h"
#include "render/light.h"
#include "render/occlusion.h"

static int32_t FacesDrawn = 0;
const int32_t& Polygons = FacesDrawn;
void CountPolygons(int32_t triangles) { FacesDrawn += triangles; }
void ClearPolygonCount() { FacesDrawn = 0; }

// The block whose textures are bound: value (-1 = none yet this frame) and options.
struct _LOADEDBLOCK {
    int16_t BlockValue;
    uint8_t BlockOptions;
};
static _LOADEDBLOCK LastLoadedBlock = {-1, 0};
static Material Mtrl = {};     // material of the face being drawn
static uint8_t Torch = 0;      // 1 while the torch quads are bound instead of the block face
static int32_t BoundQuad = 0;  // quad drawn by the next face: 0 face, 1 torch side, 2 torch top

void ForgetBoundBlock()
{
    BoundQuad = 0;
    LastLoadedBlock = {-1, 0};
}
void BindFaceQuad() { BoundQuad = 0; }

// The cell being drawn, as the visit gave it: unwrapped (ib, jb, kb), its
// wrapped column (bX, bZ), its place in the view box (xl, zl).
static int32_t ib = 0, jb = 0, kb = 0, bX = 0, bZ = 0, xl = 0, zl = 0;
static uint8_t HiddenFaces = 0; // of the block being drawn
static uint8_t KnownShown = FACES_NOT_KNOWN; // its shown faces, when the caller knew them
static void Visit(const VisitedCell& at)
{
    ib = at.ib, jb = at.jb, kb = at.kb;
    bX = at.bX, bZ = at.bZ;
    xl = at.xl, zl = at.zl;
}

// Working state of the block being drawn.
static Vec3 xyzPos;
static int32_t yl = 0;
static int32_t LightEdge = 40; // 2 lRAM: the last column of the light box
static uint8_t sTex = 0;       // 1 when the block has an overlay pass
static int32_t bTex = 0;       // slot of the overlay

// Blocks whose faces use more than one texture, or an overlay, bind theirs
// every time; others keep what the previous identical block bound.
static bool NeedsBinding(uint8_t v, uint8_t o)
{
    if (Blocks[v].Look == LOOK_GRASS)
        return !(LastLoadedBlock.BlockValue == v && LastLoadedBlock.BlockOptions == 0 && o == 0);
    if (HasSeveralPictures(v)) return true;
    return !(LastLoadedBlock.BlockValue == v && LastLoadedBlock.BlockOptions == o);
}

bool FaceShowsTowards(uint8_t self, uint8_t neighbour)
{
    return neighbour == ID_AIR || (Blocks[neighbour].SeeThrough != 0 && (neighbour != self || Blocks[self].NonCube != 0));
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
    FacesDrawn += 2;
}

uint8_t FacesTurnedAway(Vec3 at, Vec3 eye)
{
    constexpr float Margin = 0.01f;
    uint8_t away = 0;
    if (eye.y > at.y - 0.5f + Margin) away |= SHOWS_BELOW;
    if (eye.y < at.y + 0.5f - Margin) away |= SHOWS_ABOVE;
    if (eye.z > at.z - 0.5f + Margin) away |= SHOWS_NEG_Z;
    if (eye.z < at.z + 0.5f - Margin) away |= SHOWS_POS_Z;
    if (eye.x > at.x - 0.5f + Margin) away |= SHOWS_NEG_X;
    if (eye.x < at.x + 0.5f - Margin) away |= SHOWS_POS_X;
    return away;
}

// The faces of the cube at xyzPos that look away from the eye; none while
// the world pass draws literally (occlusion culling off).
static uint8_t FacesAway() { return OcclusionCullingOn() ? FacesTurnedAway(xyzPos, vEyePt) : 0; }

// A cube face: drawn, or only counted when nearer faces hide it or it
// looks away from the eye.
static uint8_t Skipped = 0;
static void DrawCubeFace(uint8_t face, const Matrix& world, float light)
{
    if (Skipped & face) FacesDrawn += 2;
    else DrawFace(world, light);
}

// Light-box columns of the four side neighbours: the box wraps onto its
// opposite edge rather than reading outside.
static int32_t LowerLight(int32_t l) { return l - 1 == -1 ? LightEdge : l - 1; }
static int32_t UpperLight(int32_t l) { return l >= LightEdge ? l - LightEdge : l + 1; }

// The front of a furnace or chest on one side, its plain face elsewhere.
static void BindSide(uint8_t v, uint8_t o, uint8_t facing)
{
    if (FacingOf(v, o) != FACING_NONE) DevSetTexture(SideSlot(v, o, facing));
}

uint8_t ShownFacesAt(uint8_t v, int32_t x, int32_t y, int32_t z)
{
    uint8_t shown = 0;
    if (y == 0 || FaceShowsTowards(v, World[x][y - 1][z].BlockValue)) shown |= SHOWS_BELOW;
    if (y == WorldSizeY - 1 || FaceShowsTowards(v, World[x][y + 1][z].BlockValue)) shown |= SHOWS_ABOVE;
    if (FaceShowsTowards(v, World[x][y][FoldIndex(z - 1)].BlockValue)) shown |= SHOWS_NEG_Z;
    if (FaceShowsTowards(v, World[FoldIndex(x + 1)][y][z].BlockValue)) shown |= SHOWS_POS_X;
    if (FaceShowsTowards(v, World[FoldIndex(x - 1)][y][z].BlockValue)) shown |= SHOWS_NEG_X;
    if (FaceShowsTowards(v, World[x][y][FoldIndex(z + 1)].BlockValue)) shown |= SHOWS_POS_Z;
    return shown;
}

// Which faces of the cube at (ib, jb, kb) show.
static uint8_t ShownFaces(uint8_t v) { return KnownShown != FACES_NOT_KNOWN ? KnownShown : ShownFacesAt(v, bX, jb, bZ); }

static void DrawBlockFaces(uint8_t v, uint8_t o)
{
    const Matrix identity = MatrixIdentity();
    const uint8_t shown = ShownFaces(v);
    Skipped = HiddenFaces | FacesAway();
    if (jb == 0) DrawCubeFace(SHOWS_BELOW, Placed(identity, xyzPos), TimeLuminance * 0.5f);
    else if (shown & SHOWS_BELOW) DrawCubeFace(SHOWS_BELOW, Placed(identity, xyzPos), Light(xl, yl - 1, zl, 0.5f));

    const BlockFaces faces = FacesOf(v, o);
    if (faces.Top != faces.Bottom) DevSetTexture(faces.Top);
    if (jb == WorldSizeY - 1) DrawCubeFace(SHOWS_ABOVE, Placed(mTop, xyzPos), TimeLuminance);
    else if (shown & SHOWS_ABOVE) DrawCubeFace(SHOWS_ABOVE, Placed(mTop, xyzPos), Light(xl, yl + 1, zl, 1.0f));

    // A furnace or chest binds its -z side even when it is its plain face.
    if (faces.Sides != faces.Top || FacingOf(v, o) != FACING_NONE) DevSetTexture(faces.Sides);

    if (shown & SHOWS_NEG_Z) DrawCubeFace(SHOWS_NEG_Z, Placed(mBack, xyzPos), Light(xl, yl, LowerLight(zl), 0.6f));
    BindSide(v, o, FACING_POS_X);
    if (shown & SHOWS_POS_X) DrawCubeFace(SHOWS_POS_X, Placed(mLeft, xyzPos), Light(UpperLight(xl), yl, zl, 0.7f));
    BindSide(v, o, FACING_NEG_X);
    if (shown & SHOWS_NEG_X) DrawCubeFace(SHOWS_NEG_X, Placed(mRight, xyzPos), Light(LowerLight(xl), yl, zl, 0.8f));
    BindSide(v, o, FACING_POS_Z);
    if (shown & SHOWS_POS_Z) DrawCubeFace(SHOWS_POS_Z, Placed(mFront, xyzPos), Light(xl, yl, UpperLight(zl), 0.9f));
}

// A torch leans towards the block it is fixed to and sits against it.
static void TorchTilt(uint8_t mounting, Matrix& tilt, Vec3& at)
{
    const float QuarterPi = 0.78539819f, Shift = 0.1875f;
    tilt = MatrixIdentity();
    at = xyzPos;
    switch (mounting) {
    case MOUNT_POS_Z: tilt = MatrixRotationX(-QuarterPi); at.z += Shift; break;
    case MOUNT_NEG_X: tilt = MatrixRotationZ(-QuarterPi); at.x -= Shift; break;
    case MOUNT_POS_X: tilt = MatrixRotationZ(QuarterPi); at.x += Shift; break;
    case MOUNT_NEG_Z: tilt = MatrixRotationX(QuarterPi); at.z -= Shift; break;
    default: break;
    }
}

static void DrawTorchFaces(uint8_t v, uint8_t o)
{
    const float Pi = 3.1415927f, HalfPi = 1.5707964f;
    Matrix tilt;
    Vec3 at;
    TorchTilt(o, tilt, at);
    const Matrix mTrans = MatrixTranslation(at.x, at.y, at.z);
    // Lit from its own cell on every side: a torch has no neighbours' shade.
    if (jb != WorldSizeY - 1) DrawFace(MatrixMultiply(tilt, mTrans), Light(xl, yl, zl, 1.0f));
    BoundQuad = 1;
    DevSetTexture(Blocks[v].Sides);
    const Matrix tiltPlaced = MatrixMultiply(tilt, mTrans);
    DrawFace(MatrixMultiply(MatrixRotationY(Pi), tiltPlaced), Light(xl, yl, zl, 0.6f));
    DrawFace(MatrixMultiply(MatrixRotationY(-HalfPi), tiltPlaced), Light(xl, yl, zl, 0.7f));
    DrawFace(MatrixMultiply(MatrixRotationY(HalfPi), tiltPlaced), Light(xl, yl, zl, 0.8f));
    DrawFace(tiltPlaced, Light(xl, yl, zl, 0.9f));
}

int32_t CreateObject(const VisitedCell& at, uint8_t hiddenFaces, uint8_t shownFaces)
{
    Visit(at);
    HiddenFaces = hiddenFaces;
    KnownShown = shownFaces;
    const _WORLD cell = World[bX][jb][bZ];
    const uint8_t v = cell.BlockValue, o = cell.BlockOptions;
    xyzPos = {static_cast<float>(ib), static_cast<float>(jb), static_cast<float>(kb)};
    LightEdge = 2 * LightHalfWidth(RAM);
    yl = jb;

    if (LastLoadedBlock.BlockValue == -1) {
        Mtrl = Material{};
        Torch = 0;
    } else if (Torch == 1 && !DrawnAsTorch(v)) {
        BoundQuad = 0;
        Torch = 0;
    }
    if (DrawnAsTorch(v) && Torch == 0) Torch = 1;

    sTex = 0;
    const BlockFaces tex = FacesOf(v, o);
    if (NeedsBinding(v, o)) {
        DevSetTexture(tex.Bottom);
        if (DrawnAsTorch(v)) BoundQuad = 2;
        if (DrawnBlended(v)) Mtrl.diffuse[3] = Mtrl.ambient[3] = Blocks[v].Alpha;
    }
    if (tex.Overlay != SLOT_NONE) {
        sTex = 1;
        bTex = tex.Overlay;
    }
    LastLoadedBlock = {v, o};

    for (int pass = 0; pass <= sTex; pass++) {
        if (pass == 1) {
            DevSetTexture(bTex);
            DevSetRenderState(RS_ALPHABLENDENABLE, 1);
            Mtrl.diffuse[3] = Mtrl.ambient[3] = 1.0f;
        }
        if (DrawnAsTorch(v)) DrawTorchFaces(v, o);
        else DrawBlockFaces(v, o);
        if (pass == 1) DevSetRenderState(RS_ALPHABLENDENABLE, 0);
    }
    return 0;
}

int32_t CountObjectFaces(const VisitedCell& at, uint8_t shownFaces)
{
    Visit(at);
    KnownShown = shownFaces;
    const _WORLD cell = World[bX][jb][bZ];
    const uint8_t shown = ShownFaces(cell.BlockValue);
    const int32_t passes = FacesOf(cell.BlockValue, cell.BlockOptions).Overlay != SLOT_NONE ? 2 : 1;
    FacesDrawn += 2 * __builtin_popcount(shown) * passes;
    return 0;
}
