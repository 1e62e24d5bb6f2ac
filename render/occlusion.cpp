#include "render/occlusion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/catalogue.h"
#include "core/picture.h"
#include "core/state.h"
#include "core/view.h"
#include "core/world.h"
#include "platform/platform.h"
#include "render/block.h"
#include "render/camera.h"
#include "render/geometry.h"

// Why a skipped block cannot change a pixel. A face laid into the picture is
// one the world pass draws this frame without blending (an opaque or leafy
// block's face towards a cell that lets it be seen, facing the eye, wholly
// between the near and far planes), so the rasteriser writes its colour and
// depth at every pixel whose centre lies inside it. Window depth is affine on
// screen across a flat face, so the face's depth at a pixel is its plane's
// at the centre; a pixel of the picture keeps the least such depth, raised
// by what float rounding, the quad's two triangles and the rasteriser's
// rounding of corners can add. A block or face is skipped only when, at
// every pixel it could touch, its own depth lies behind the picture's by
// more than one and a half steps of the depth buffer: stored depths are
// rounded to steps, so the two never round to the same step, and
// whichever comes first, the face in front wins the depth test and its
// colour stays. Glass is drawn after every opaque face and is never laid
// in; torches, whose sticks leave their cell, are never skipped.
namespace {
constexpr int W = PictureWidth, H = PictureHeight;
constexpr int Tile = 8;
constexpr int TilesX = W / Tile, TilesY = H / Tile;
static_assert(W % Tile == 0 && H % Tile == 0, "tiles cover the picture");
// Pixels: how far a face's edges may lie from where this file puts them,
// set for each picture. The corners here are the very floats the device
// hands the rasteriser; it moves each by at most half a step of its
// sub-pixel grid (1/512 pixel for Mesa's llvmpipe), and its projection
// differs from ours by about 1e-4 pixel. The margin is a whole step and
// 0.002 more: with Mesa's llvmpipe, the device check's pictures differ
// from the literal ones at a margin of 0.001 and not at 0.002. A pixel
// centre this close to an edge counts as both inside and outside the face.
float EdgeMargin = 0.006f;
// Window depth: one and a half steps of the depth buffer, set for each
// picture. Steps finer than 24 bits are taken as 24, the rasteriser's
// float depths being no finer near the far plane.
float DepthMargin = 1.5f / 65535.0f;
constexpr float NearMargin = 0.05f;  // eye-space depth kept clear of the near plane
constexpr float Empty = 2.0f;        // beyond any depth the buffer holds

namespace {
struct OcclusionState {
    bool Enabled = true;
    bool Built = false;
    int32_t LastHidden = 0;
    int32_t LastHiddenFaces = 0;
};
OcclusionState occlusion;
} // namespace
alignas(16) float Depth[H][W]; // per pixel: the depth of the nearest face laid in there, raised by its slack
float TileDepth[TilesY][TilesX]; // the largest of Depth over each tile, when not stale
bool TileStale[TilesY][TilesX];  // a face was laid into the tile since

// The frame's transforms, read once per frame.
Matrix View;
float ScaleX = 0, ScaleY = 0, ZScale = 0, ZOffset = 0, NearZ = 0.1f, FarZ = 20.0f;

// Four pixels of a row at once, in one vector register on any machine.
typedef float Four __attribute__((vector_size(16)));
Four Load(const float* p)
{
    Four v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void Store(float* p, Four v) { std::memcpy(p, &v, sizeof v); }
Four Splat(float f) { return Four{f, f, f, f}; }
Four Min(Four a, Four b) { return a < b ? a : b; }
Four Max(Four a, Four b) { return a > b ? a : b; }
// Lane masks (all bits set or none), as comparisons give them.
typedef int32_t Lanes __attribute__((vector_size(16)));
bool All(Lanes m) { return (m[0] & m[1] & m[2] & m[3]) != 0; }
// The lanes of the group of four from column `col` that lie in col0..col1.
Lanes InSpan(int col, int col0, int col1)
{
    const Lanes at = Lanes{0, 1, 2, 3} + col;
    return (at >= col0) & (at <= col1);
}

// Whole-number bounds of pixel rows and columns, without a library call
// each (a plain x86-64 has no instruction for them); far values are
// clamped, which no bound on the picture can tell apart.
int CeilToInt(float x)
{
    x = std::min(std::max(x, -1e9f), 1e9f);
    const int i = static_cast<int>(x);
    return i + (static_cast<float>(i) < x);
}
int FloorToInt(float x)
{
    x = std::min(std::max(x, -1e9f), 1e9f);
    const int i = static_cast<int>(x);
    return i - (static_cast<float>(i) > x);
}

// The same for four values at once.
Lanes CeilToInts(Four x)
{
    x = Min(Max(x, Splat(-1e9f)), Splat(1e9f));
    const Lanes i = __builtin_convertvector(x, Lanes);
    return i - (__builtin_convertvector(i, Four) < x); // a true lane is -1
}
Lanes FloorToInts(Four x)
{
    x = Min(Max(x, Splat(-1e9f)), Splat(1e9f));
    const Lanes i = __builtin_convertvector(x, Lanes);
    return i + (__builtin_convertvector(i, Four) > x);
}

// The depth buffer's value for an eye-space depth, from its reciprocal.
float WindowDepth(float inverseZ) { return ZScale + ZOffset * inverseZ; }

// Window coordinates, pixel centres at half-integers, rows counted from the bottom.
void ToWindow(float x, float y, float inverseZ, float& wx, float& wy)
{
    wx = (x * ScaleX * inverseZ + 1.0f) * (W * 0.5f);
    wy = (y * ScaleY * inverseZ + 1.0f) * (H * 0.5f);
}

// The pixels of a convex quad on screen (corners sx, sy): calls
// span(row, col0, col1) for each row's run of pixels whose centres lie
// inside it by `margin` pixels, or, with a negative margin, no farther
// outside it than that. Stops, returning false, when span does. A quad seen
// edge-on has no pixels (true) unless `edgeOn` says otherwise.
template <class Span>
bool ForEachSpan(const float (&sx)[4], const float (&sy)[4], float margin, bool edgeOn, Span span)
{
    float area = 0.0f;
    for (int i = 0; i < 4; i++) area += sx[i] * sy[(i + 1) % 4] - sx[(i + 1) % 4] * sy[i];
    if (std::fabs(area) < 1.0f) return edgeOn;
    const float wind = area > 0.0f ? 1.0f : -1.0f;
    // Each edge as a x + b y + c >= 0 inside, less the margin: |a| + |b| is
    // at least the edge's length, so a centre passing is that far inside.
    // Solved for x on a row, an edge bounds the run from the left (a > 0)
    // or the right (a < 0); one along the row keeps the row or drops it.
    // Unused places hold bounds that bound nothing, so that four rows at a
    // time take the same few vector steps whatever the quad's shape.
    float leftSlope[4] = {0, 0, 0, 0}, leftOffset[4] = {-1e9f, -1e9f, -1e9f, -1e9f};
    float rightSlope[4] = {0, 0, 0, 0}, rightOffset[4] = {1e9f, 1e9f, 1e9f, 1e9f};
    float levelSlope[4] = {0, 0, 0, 0}, levelOffset[4] = {1, 1, 1, 1}; // b y + c >= 0 keeps the row
    int lefts = 0, rights = 0, levels = 0;
    float top = -1e9f, bottom = 1e9f;
    for (int i = 0; i < 4; i++) {
        const int j = (i + 1) % 4;
        const float a = -(sy[j] - sy[i]) * wind, b = (sx[j] - sx[i]) * wind;
        const float c = -(a * sx[i] + b * sy[i]) - margin * (std::fabs(a) + std::fabs(b));
        top = std::max(top, sy[i]);
        bottom = std::min(bottom, sy[i]);
        if (std::fabs(a) <= 1e-6f) {
            levelSlope[levels] = b, levelOffset[levels++] = c;
            continue;
        }
        const float inverse = 1.0f / a;
        if (a > 0.0f) leftSlope[lefts] = -b * inverse, leftOffset[lefts++] = -c * inverse;
        else rightSlope[rights] = -b * inverse, rightOffset[rights++] = -c * inverse;
    }
    const float grow = std::max(0.0f, -margin);
    const int row0 = std::max(0, CeilToInt(bottom - grow - 0.5f));
    const int row1 = std::min(H - 1, FloorToInt(top + grow - 0.5f));
    for (int row = row0; row <= row1; row += 4) {
        const Four y = Splat(static_cast<float>(row)) + Four{0.5f, 1.5f, 2.5f, 3.5f};
        Four lo = Splat(-1e9f), hi = Splat(1e9f);
        Lanes keep = Lanes{-1, -1, -1, -1};
        for (int i = 0; i < 4; i++) {
            keep &= Splat(levelSlope[i]) * y + Splat(levelOffset[i]) >= Splat(0.0f);
            lo = Max(lo, Splat(leftSlope[i]) * y + Splat(leftOffset[i]));
            hi = Min(hi, Splat(rightSlope[i]) * y + Splat(rightOffset[i]));
        }
        const Lanes col0 = CeilToInts(lo - Splat(0.5f)), col1 = FloorToInts(hi - Splat(0.5f));
        for (int n = 0; n < 4 && row + n <= row1; n++) {
            const int first = std::max(0, col0[n]), last = std::min(W - 1, col1[n]);
            if (keep[n] && first <= last && !span(row + n, first, last)) return false;
        }
    }
    return true;
}

// A corner of a block on screen: window x and y, and the depth buffer's
// value there; `usable` when it lies clear of the near plane.
struct ScreenCorner {
    float x, y, depth;
    bool usable, beforeFar;
};

// The depth a face gives each pixel. Window depth is affine on screen across
// a flat face (the rasteriser interpolates it so), so a pixel's depth is
// a x + b y + c at its centre, within `slack` of the rasteriser's for either
// of the face's triangles; never past `most`, its farthest corner's.
struct DepthPlane {
    float a, b, c, most, slack;
};

bool PlaneOf(const ScreenCorner* const (&q)[4], DepthPlane& plane)
{
    const float ux = q[1]->x - q[0]->x, uy = q[1]->y - q[0]->y, ud = q[1]->depth - q[0]->depth;
    const float vx = q[2]->x - q[0]->x, vy = q[2]->y - q[0]->y, vd = q[2]->depth - q[0]->depth;
    const float nx = uy * vd - ud * vy, ny = ud * vx - ux * vd, nz = ux * vy - uy * vx;
    if (std::fabs(nz) < 0.5f) return false; // seen edge-on along this triangle
    plane.a = -nx / nz;
    plane.b = -ny / nz;
    plane.c = q[0]->depth - plane.a * q[0]->x - plane.b * q[0]->y;
    plane.most = 0.0f;
    float off = 0.0f;
    for (const ScreenCorner* corner : q) {
        plane.most = std::max(plane.most, corner->depth);
        off = std::max(off, std::fabs(plane.a * corner->x + plane.b * corner->y + plane.c - corner->depth));
    }
    // The fourth corner's distance from the plane bounds both triangles';
    // then float rounding of terms the size of these, and the change of the
    // depth at a pixel when the rasteriser moves the corners.
    const float size = std::fabs(plane.a) * W + std::fabs(plane.b) * H + std::fabs(plane.c) + 1.0f;
    plane.slack = off + size * 1e-6f + (std::fabs(plane.a) + std::fabs(plane.b)) * EdgeMargin;
    return true;
}

// A face's plane made ready for rows of four pixels: their depths from
// column `col` are a (col + steps) + the row's part, never past `most`.
// Held by value, so that writing the picture cannot be taken to change it.
struct PlaneRows {
    Four a, most;
    float b, c;
    explicit PlaneRows(const DepthPlane& plane)
        : a(Splat(plane.a)), most(Splat(plane.most)), b(plane.b), c(plane.c) {}
    float RowPart(int row) const { return b * (row + 0.5f) + c; }
    Four At(float rowPart, int col) const
    {
        const Four steps = {0.5f, 1.5f, 2.5f, 3.5f};
        return Min(a * (Splat(static_cast<float>(col)) + steps) + Splat(rowPart), most);
    }
};

// Lays a face into the picture: each pixel whose centre lies inside it
// keeps the face's depth there if that is nearer. Rows are walked in whole
// groups of four pixels (a row is a whole number of them), the pixels
// outside the run kept as they are.
void LayQuad(const float (&sx)[4], const float (&sy)[4], const DepthPlane& plane)
{
    const PlaneRows rows(plane);
    const Four slack = Splat(plane.slack);
    int rowLow = H, rowHigh = -1, colLow = W, colHigh = -1;
    ForEachSpan(sx, sy, EdgeMargin, true, [&](int row, int col0, int col1) {
        float* out = Depth[row];
        const float rowPart = rows.RowPart(row);
        for (int col = col0 & ~3; col <= col1; col += 4) {
            const Four was = Load(out + col);
            const Four laid = Min(was, rows.At(rowPart, col) + slack);
            Store(out + col, InSpan(col, col0, col1) ? laid : was);
        }
        rowLow = std::min(rowLow, row), rowHigh = row;
        colLow = std::min(colLow, col0), colHigh = std::max(colHigh, col1);
        return true;
    });
    for (int ty = rowLow / Tile; ty <= rowHigh / Tile && rowHigh >= 0; ty++)
        for (int tx = colLow / Tile; tx <= colHigh / Tile; tx++) TileStale[ty][tx] = true;
}

float TileMost(int tx, int ty)
{
    if (TileStale[ty][tx]) {
        static_assert(Tile == 8, "a tile's row is two steps of four pixels");
        Four most = Splat(0.0f);
        for (int y = ty * Tile; y < (ty + 1) * Tile; y++)
            most = Max(most, Max(Load(&Depth[y][tx * Tile]), Load(&Depth[y][tx * Tile + 4])));
        const float m = std::max(std::max(most[0], most[1]), std::max(most[2], most[3]));
        TileDepth[ty][tx] = m;
        TileStale[ty][tx] = false;
    }
    return TileDepth[ty][tx];
}

// Whether every pixel of rows y0..y1 and columns x0..x1 holds a depth below `limit`.
bool Covered(int x0, int y0, int x1, int y1, float limit)
{
    for (int ty = y0 / Tile; ty <= y1 / Tile; ty++)
        for (int tx = x0 / Tile; tx <= x1 / Tile; tx++) {
            if (TileMost(tx, ty) < limit) continue;
            const int ya = std::max(y0, ty * Tile), yb = std::min(y1, ty * Tile + Tile - 1);
            const int xa = std::max(x0, tx * Tile), xb = std::min(x1, tx * Tile + Tile - 1);
            for (int y = ya; y <= yb; y++) {
                if (xa == tx * Tile && xb == xa + Tile - 1) {
                    const Four most = Max(Load(&Depth[y][xa]), Load(&Depth[y][xa + 4]));
                    if (std::max(std::max(most[0], most[1]), std::max(most[2], most[3])) >= limit) return false;
                    continue;
                }
                for (int x = xa; x <= xb; x++)
                    if (Depth[y][x] >= limit) return false;
            }
        }
    return true;
}

// Whether a block whose corners lie on screen within x0..x1, y0..y1 (window
// coordinates), none nearer than `nearest` (window depth), is hidden: every
// pixel whose centre lies in that box, or within EdgeMargin of it, holds
// something in front of it.
bool BoxCovered(float minX, float maxX, float minY, float maxY, float nearest)
{
    const int x0 = std::max(0, CeilToInt(minX - EdgeMargin - 0.5f));
    const int x1 = std::min(W - 1, FloorToInt(maxX + EdgeMargin - 0.5f));
    const int y0 = std::max(0, CeilToInt(minY - EdgeMargin - 0.5f));
    const int y1 = std::min(H - 1, FloorToInt(maxY + EdgeMargin - 0.5f));
    if (x0 > x1 || y0 > y1) return false; // off the picture, or between pixel centres: left to the rasteriser
    return Covered(x0, y0, x1, y1, nearest - DepthMargin);
}

// Whether every pixel a face could touch already holds a face in front of
// the face's own depth there by more than the margin. The pixels looked at
// are those whose centres lie in the face or within EdgeMargin outside it;
// the face's depth at any of them is its plane's at the centre.
bool FaceHidden(const float (&sx)[4], const float (&sy)[4], const DepthPlane& plane)
{
    const PlaneRows rows(plane);
    const Four margin = Splat(DepthMargin + plane.slack);
    return ForEachSpan(sx, sy, -EdgeMargin, false, [&](int row, int col0, int col1) {
        const float* in = Depth[row];
        const float rowPart = rows.RowPart(row);
        for (int col = col0 & ~3; col <= col1; col += 4) {
            const Lanes nearer = Load(in + col) < rows.At(rowPart, col) - margin;
            if (!All(nearer | ~InSpan(col, col0, col1))) return false;
        }
        return true;
    });
}

// A block's faces as the device places them: face f (bit 1 << f of the
// SHOWS_ bits) is the bottom face of the unit cube turned by its matrix and
// moved to the block. The device multiplies the two into one matrix and
// takes each corner through it; the same sums, in the same order, give here
// the very eye-space corners it hands the rasteriser. Corners worked out
// any other way differ from those by float rounding of the world's large
// coordinates, which the projection magnifies near the eye to far more
// than the edge allowance.
constexpr int Faces = 6;
float FaceSum[Faces][4][3]; // per face and corner: the turned part of its eye-space x, y and z

void PlaceFaces()
{
    const Matrix identity = MatrixIdentity();
    const Matrix* const turns[Faces] = {&identity, &mTop, &mBack, &mLeft, &mRight, &mFront};
    static_assert(SHOWS_BELOW == 1 && SHOWS_ABOVE == 2 && SHOWS_NEG_Z == 4 && SHOWS_POS_X == 8 &&
                      SHOWS_NEG_X == 16 && SHOWS_POS_Z == 32,
                  "face f of this file is SHOWS_ bit 1 << f");
    for (int f = 0; f < Faces; f++) {
        const Matrix m = MatrixMultiply(*turns[f], View);
        for (int n = 0; n < 4; n++) {
            const Vertex& v = QuadVertices[0][n];
            for (int e = 0; e < 3; e++) FaceSum[f][n][e] = v.x * m.m[0][e] + v.y * m.m[1][e] + v.z * m.m[2][e];
        }
    }
}

// The corners of a block's faces on screen, for the faces in `faces`.
struct BlockCorners {
    ScreenCorner c[Faces][4];
};

void ProjectFaces(float fi, float fj, float fk, uint8_t faces, BlockCorners& out)
{
    // The moved part: the last row of the device's matrix, summed as it sums it.
    float moved[3];
    for (int e = 0; e < 3; e++) {
        float sum = 0.0f;
        sum += fi * View.m[0][e];
        sum += fj * View.m[1][e];
        sum += fk * View.m[2][e];
        sum += 1.0f * View.m[3][e];
        moved[e] = sum;
    }
    for (int f = 0; f < Faces; f++) {
        if (!(faces & (1 << f))) continue;
        for (int n = 0; n < 4; n++) {
            ScreenCorner& c = out.c[f][n];
            const float x = FaceSum[f][n][0] + moved[0], y = FaceSum[f][n][1] + moved[1],
                        z = FaceSum[f][n][2] + moved[2];
            c.usable = z >= NearZ + NearMargin;
            c.beforeFar = z <= FarZ * 0.999f;
            if (!c.usable) continue;
            const float inverseZ = 1.0f / z;
            ToWindow(x, y, inverseZ, c.x, c.y);
            c.depth = WindowDepth(inverseZ);
        }
    }
}

// Which of the faces of the block at unwrapped (i, j, k) that show the world
// pass sends: all but those clearly facing away from the eye.
uint8_t SentFaces(uint8_t shown, int32_t i, int32_t j, int32_t k)
{
    const Vec3 at = {static_cast<float>(i), static_cast<float>(j), static_cast<float>(k)};
    return shown & ~FacesTurnedAway(at, vEyePt);
}

// The sent faces that look at the eye by more than a hair: the ones laid in
// and tested one by one (a face seen edge-on is left to the rasteriser).
uint8_t FacingFaces(uint8_t sent, int32_t i, int32_t j, int32_t k)
{
    const float fi = static_cast<float>(i), fj = static_cast<float>(j), fk = static_cast<float>(k);
    const Vec3 eye = vEyePt;
    constexpr float Facing = 0.01f;
    uint8_t facing = 0;
    if (eye.y < fj - 0.5f - Facing) facing |= SHOWS_BELOW;
    if (eye.y > fj + 0.5f + Facing) facing |= SHOWS_ABOVE;
    if (eye.z < fk - 0.5f - Facing) facing |= SHOWS_NEG_Z;
    if (eye.z > fk + 0.5f + Facing) facing |= SHOWS_POS_Z;
    if (eye.x < fi - 0.5f - Facing) facing |= SHOWS_NEG_X;
    if (eye.x > fi + 0.5f + Facing) facing |= SHOWS_POS_X;
    return sent & facing;
}

// Whether every pixel the sent faces could touch already holds something in
// front of them: on screen they lie within their corners' box, and depth
// across each face is least at one of its corners. False when a corner lies
// too near the eye to tell.
bool SentFacesCovered(uint8_t sent, const BlockCorners& corners)
{
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, nearest = 2.0f;
    for (int f = 0; f < Faces; f++) {
        if (!(sent & (1 << f))) continue;
        for (const ScreenCorner& c : corners.c[f]) {
            if (!c.usable) return false;
            minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
            nearest = std::min(nearest, c.depth);
        }
    }
    return sent != 0 && BoxCovered(minX, maxX, minY, maxY, nearest - 1e-6f);
}

// The faces of the cell at unwrapped (i, j, k), a block drawn as a cube
// whose faces `shown` show, that the world pass draws this frame, opaque,
// and that face the eye: each is laid into the picture, or, when nearer
// faces already hide it, only marked. Returns HIDDEN_BLOCK when they hide
// the whole block, else the faces marked (SHOWS_ bits).
uint8_t LayCell(int32_t i, int32_t j, int32_t k, uint8_t shown)
{
    const uint8_t sent = SentFaces(shown, i, j, k);
    const uint8_t facing = FacingFaces(sent, i, j, k);
    if (facing == 0) return 0;
    BlockCorners corners;
    ProjectFaces(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k), sent, corners);
    if (SentFacesCovered(sent, corners)) return HIDDEN_BLOCK;
    uint8_t hidden = 0;
    // A face reaching near the eye, or seen edge-on, is left to the
    // rasteriser; one reaching the far plane is not laid in.
    for (int f = 0; f < Faces; f++) {
        if (!(facing & (1 << f))) continue;
        const ScreenCorner(&c)[4] = corners.c[f];
        const ScreenCorner* const q[4] = {&c[0], &c[1], &c[2], &c[3]};
        if (!(c[0].usable && c[1].usable && c[2].usable && c[3].usable)) continue;
        const float sx[4] = {c[0].x, c[1].x, c[2].x, c[3].x}, sy[4] = {c[0].y, c[1].y, c[2].y, c[3].y};
        DepthPlane plane;
        if (!PlaneOf(q, plane)) continue;
        if (FaceHidden(sx, sy, plane)) hidden |= static_cast<uint8_t>(1 << f);
        else if (c[0].beforeFar && c[1].beforeFar && c[2].beforeFar && c[3].beforeFar) LayQuad(sx, sy, plane);
    }
    return hidden;
}
} // namespace

void SetOcclusionCulling(bool on)
{
    occlusion.Enabled = on;
    occlusion.LastHidden = occlusion.LastHiddenFaces = 0;
}
int32_t OcclusionLastHidden() { return occlusion.LastHidden; }
int32_t OcclusionLastHiddenFaces() { return occlusion.LastHiddenFaces; }
bool OcclusionCullingOn() { return occlusion.Enabled; }

void ResetOcclusionState()
{
    occlusion = OcclusionState{};
}

void BuildOcclusion(const ShownCell* cells, int32_t count, uint8_t* hidden, uint8_t* shown)
{
    occlusion.Built = false;
    occlusion.LastHidden = occlusion.LastHiddenFaces = 0;
    std::fill(hidden, hidden + count, 0);
    std::fill(shown, shown + count, FACES_NOT_KNOWN);
    if (!occlusion.Enabled || World == nullptr) return;
    View = mView;
    ScaleX = gmProj.m[0][0];
    ScaleY = gmProj.m[1][1];
    ZScale = gmProj.m[2][2];
    ZOffset = gmProj.m[3][2];
    if (ZScale <= 0.0f || ScaleX <= 0.0f || ScaleY <= 0.0f) return;
    NearZ = -ZOffset / ZScale;
    EdgeMargin = 1.0f / static_cast<float>(1 << DevSubpixelBits()) + 0.002f;
    DepthMargin = 1.5f / static_cast<float>((1 << std::min(24, DevDepthBits())) - 1);
    FarZ = static_cast<float>(ViewHalfSide(RAM));
    PlaceFaces();
    std::fill(&Depth[0][0], &Depth[0][0] + W * H, Empty);
    std::fill(&TileDepth[0][0], &TileDepth[0][0] + TilesX * TilesY, Empty);
    std::fill(&TileStale[0][0], &TileStale[0][0] + TilesX * TilesY, false);
    occlusion.Built = true;

    // Nearest cells first (by their distance from the eye, in half cells):
    // a block already hidden by nearer faces needs none of its own laid in,
    // since none of them could be the nearest at any pixel. Being hidden
    // only grows as faces are added, so it holds at the end too.
    static std::vector<int32_t> order, first, bucket;
    const int32_t farthest = 4 * ViewHalfSide(RAM);
    order.resize(count);
    bucket.resize(count);
    first.assign(farthest + 2, 0);
    const Vec3 eye = vEyePt;
    for (int32_t n = 0; n < count; n++) {
        const float dx = cells[n].ib - eye.x, dy = cells[n].jb - eye.y, dz = cells[n].kb - eye.z;
        bucket[n] = std::min(farthest, static_cast<int32_t>(2.0f * std::sqrt(dx * dx + dy * dy + dz * dz)));
        first[bucket[n] + 1]++;
    }
    for (size_t d = 1; d < first.size(); d++) first[d] += first[d - 1];
    for (int32_t n = 0; n < count; n++) order[first[bucket[n]]++] = n;
    for (int32_t n : order) {
        const ShownCell& c = cells[n];
        const uint8_t v = World[FoldIndex(c.ib)][c.jb][FoldIndex(c.kb)].BlockValue;
        if (!DrawnAsCube(v)) continue;
        shown[n] = ShownFacesAt(v, FoldIndex(c.ib), c.jb, FoldIndex(c.kb));
        hidden[n] = LayCell(c.ib, c.jb, c.kb, shown[n]);
        if (hidden[n] == HIDDEN_BLOCK) occlusion.LastHidden++;
        else occlusion.LastHiddenFaces += __builtin_popcount(hidden[n]);
    }
}

bool CellHidden(int32_t i, int32_t j, int32_t k)
{
    if (!occlusion.Enabled || !occlusion.Built) return false;
    const uint8_t v = World[FoldIndex(i)][j][FoldIndex(k)].BlockValue;
    const uint8_t sent = SentFaces(ShownFacesAt(v, FoldIndex(i), j, FoldIndex(k)), i, j, k);
    BlockCorners corners;
    ProjectFaces(static_cast<float>(i), static_cast<float>(j), static_cast<float>(k), sent, corners);
    return SentFacesCovered(sent, corners);
}
