#include "bench/bench_drawing.h"

#include "bench/bench_world.h"
#include "platform/headless/headless_control.h"
#include "platform/platform.h"
#include "render/geometry.h"

bool PrepareBenchDrawing()
{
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
