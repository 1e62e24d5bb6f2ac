/*
 * Builds 4x4 float matrices in the row-vector convention: a point multiplies on the left, so
 * translation sits in the bottom row and MatrixMultiply(a, b) applies a first, then b. The
 * left-handed look-at and perspective builders give view and projection matrices. TransformCoord
 * maps a point, taking w as 1 and reading only the first three columns.
 */
#include "core/matrix.h"

#include <cmath>

Matrix MatrixIdentity()
{
    Matrix r{};
    for (int i = 0; i < 4; i++) r.m[i][i] = 1.0f;
    return r;
}

Matrix MatrixMultiply(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) {
            float s = 0.0f;
            for (int k = 0; k < 4; k++) s += a.m[i][k] * b.m[k][j];
            r.m[i][j] = s;
        }
    return r;
}

// A rotation by `angle` in the plane of axes a and b: the three rotations
// differ only in which pair of axes they turn, in the row-vector order.
static Matrix PlaneRotation(float angle, int a, int b)
{
    Matrix r = MatrixIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    r.m[a][a] = c;
    r.m[a][b] = s;
    r.m[b][a] = -s;
    r.m[b][b] = c;
    return r;
}

// The row-vector order fixes the turn's direction: at angle pi/2, X turns y (0,1,0) into z
// (0,0,1).
Matrix MatrixRotationX(float angle) { return PlaneRotation(angle, 1, 2); }
Matrix MatrixRotationY(float angle) { return PlaneRotation(angle, 2, 0); }
Matrix MatrixRotationZ(float angle) { return PlaneRotation(angle, 0, 1); }

Matrix MatrixScaling(float sx, float sy, float sz)
{
    Matrix r = MatrixIdentity();
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix MatrixTranslation(float x, float y, float z)
{
    Matrix r = MatrixIdentity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

static Vec3 Sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
static Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
static Vec3 Normalize(Vec3 v)
{
    float len = std::sqrt(Dot(v, v));
    // A zero vector comes back unchanged instead of dividing by zero, as when eye equals at.
    if (len == 0.0f) return v;
    return {v.x / len, v.y / len, v.z / len};
}

Matrix MatrixLookAtLH(Vec3 eye, Vec3 at, Vec3 up)
{
    // The forward axis points from eye to at. Crossing two orthonormal axes gives the up axis
    // already at unit length, so it is not normalized.
    Vec3 zaxis = Normalize(Sub(at, eye));
    Vec3 xaxis = Normalize(Cross(up, zaxis));
    Vec3 yaxis = Cross(zaxis, xaxis);
    Matrix r = MatrixIdentity();
    r.m[0][0] = xaxis.x; r.m[0][1] = yaxis.x; r.m[0][2] = zaxis.x;
    r.m[1][0] = xaxis.y; r.m[1][1] = yaxis.y; r.m[1][2] = zaxis.y;
    r.m[2][0] = xaxis.z; r.m[2][1] = yaxis.z; r.m[2][2] = zaxis.z;
    // The bottom row moves eye to the origin: eye dotted with each axis cancels its own term.
    r.m[3][0] = -Dot(xaxis, eye);
    r.m[3][1] = -Dot(yaxis, eye);
    r.m[3][2] = -Dot(zaxis, eye);
    return r;
}

Matrix MatrixPerspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    // For 60 degrees, tan(pi/6) is about 0.577, so yScale is about 1.732; at aspect 4/3, xScale is
    // about 1.299.
    float yScale = 1.0f / std::tan(fovY / 2.0f);
    float xScale = yScale / aspect;
    Matrix r{};
    r.m[0][0] = xScale;
    r.m[1][1] = yScale;
    // With w taking z (column 3), depth divides to zFar(z - zNear)/((zFar - zNear)z): 0 at zNear
    // and 1 at zFar.
    r.m[2][2] = zFar / (zFar - zNear);
    r.m[2][3] = 1.0f;
    r.m[3][2] = -zNear * zFar / (zFar - zNear);
    return r;
}

Plane PlaneNormalize(Plane p)
{
    float len = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
    // A zero normal is returned unscaled rather than divided by zero.
    if (len == 0.0f) return p;
    return {p.a / len, p.b / len, p.c / len, p.d / len};
}

Vec3 TransformCoord(Vec3 v, const Matrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}
