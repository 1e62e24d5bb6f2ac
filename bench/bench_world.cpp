#include "bench/bench_world.h"

#include <cstdint>

#include "core/progress.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"

bool GenerateBenchWorld()
{
    static bool ready = false;
    if (ready) return true;
    if (!AllocWorld()) return false;
    Seed = BenchSeed;
    QSrand(static_cast<uint32_t>(BenchSeed));
    ResetPlayer();
    Progress progress = MakeProgress(nullptr, 0);
    if (GenerateWorld(progress) != PROGRESS_GO_ON) return false;
    ready = true;
    return true;
}

void StandAtReferenceView()
{
    xTransCamera = zTransCamera = 500.0f;
    yTransCamera = static_cast<float>(SpawnHeight()) + 1.9001f;
    xzRotCamera = yRotCamera = 0.0f;
    DayTime = 180;
    TimeLuminance = DayLuminance(DayTime);
}
