/*
 * Builds the benchmark world and drawing state once, then runs one playing frame's CPU work and
 * reports its faces.
 */
#include "bench/bench_drawing.h"

#include "bench/bench_world.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "core/state.h"
#include "core/view.h"
#include "game/targeting.h"
#include "render/block.h"
#include "render/camera.h"
#include "render/geometry.h"
#include "render/light.h"
#include "render/world.h"

bool PrepareBenchDrawing()
{
    // Set only after every step succeeds, so a failed world build is retried on the next call.
    static bool ready = false;
    if (ready) return true;
    if (!GenerateBenchWorld()) return false;
    DevCreate();
    BuildFaceMatrices();
    InitMesh();
    headless::RecordCalls(false);
    ready = true;
    return true;
}

int PlayingFramePass()
{
    ClearPolygonCount();
    SetupView();
    FindTarget();
    SetupD3DCamera();
    CreateLight();
    DrawWorld();
    // The result is half the polygon count, so each face drawn counts as two polygons.
    return Polygons / 2;
}
