/*
 * Prepares block geometry. BuildFaceMatrices computes five rotations that map the bottom face quad
 * of the unit cube onto the other faces. InitMesh uploads the three quads (block face, torch side,
 * torch top) to device buffers. The matrices live in an anonymous struct exposed through const
 * references, and must be built before any face is drawn with them.
 */
#include "render/geometry.h"

#include "core/status.h"
#include "platform/platform.h"

namespace {
struct FaceMatrices {
    Matrix mTop = {};
    Matrix mBack = {};
    Matrix mLeft = {};
    Matrix mRight = {};
    Matrix mFront = {};
};
FaceMatrices faces;
} // namespace
const Matrix& mTop = faces.mTop;
const Matrix& mBack = faces.mBack;
const Matrix& mLeft = faces.mLeft;
const Matrix& mRight = faces.mRight;
const Matrix& mFront = faces.mFront;

void BuildFaceMatrices()
{
    const float Pi = 3.1415927f, HalfPi = 1.5707964f, ThreeHalfPi = 4.712389f;
    // A rotation of π about X maps (x, y, z) to (x, -y, -z), so the bottom face at y = -0.5 lands
    // at y = +0.5.
    faces.mTop = MatrixRotationX(Pi);
    // Row vectors apply the Y turn first: (x, y, z) becomes (-x, y, -z), and then the X quarter
    // turn sends y = -0.5 to z = -0.5, giving the -z face.
    faces.mBack = MatrixMultiply(MatrixRotationY(Pi), MatrixRotationX(HalfPi));
    faces.mLeft = MatrixMultiply(MatrixRotationY(HalfPi), MatrixRotationZ(HalfPi));
    faces.mRight = MatrixMultiply(MatrixRotationY(ThreeHalfPi), MatrixRotationZ(-HalfPi));
    // With θ = -π/2, z' = -y, so y = -0.5 becomes z = +0.5, giving the +z face.
    faces.mFront = MatrixRotationX(-HalfPi);
}

// The bottom face of the unit cube, a torch side and a torch top.
const Vertex QuadVertices[NumQuadBuffers][4] = {
    {{-0.5f, -0.5f, 0.5f, 0, -0.5f, 0, 1, 0},
     {0.5f, -0.5f, 0.5f, 0, -0.5f, 0, 0, 0},
     {0.5f, -0.5f, -0.5f, 0, -0.5f, 0, 0, 1},
     {-0.5f, -0.5f, -0.5f, 0, -0.5f, 0, 1, 1}},
    {{-0.0625f, -0.5625f, -0.0625f, 0, 0, -0.5f, 0, 1},
     {0.0625f, -0.5625f, -0.0625f, 0, 0, -0.5f, 1, 1},
     {0.0625f, 0.0625f, -0.0625f, 0, 0, -0.5f, 1, 0},
     {-0.0625f, 0.0625f, -0.0625f, 0, 0, -0.5f, 0, 0}},
    {{0.0625f, 0.0625f, 0.0625f, 0, -0.5f, 0, 0, 0},
     {-0.0625f, 0.0625f, 0.0625f, 0, -0.5f, 0, 1, 0},
     {-0.0625f, 0.0625f, -0.0625f, 0, -0.5f, 0, 1, 1},
     {0.0625f, 0.0625f, -0.0625f, 0, -0.5f, 0, 0, 1}},
};

int32_t InitMesh()
{
    // Returns at the first quad that fails; the quads made before it stay on the device until
    // ReleaseD3D.
    for (int i = 0; i < NumQuadBuffers; i++)
        if (!DevCreateQuad(i, QuadVertices[i])) return E_FAIL;
    return S_OK;
}
