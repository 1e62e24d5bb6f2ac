// The world-file reader under libFuzzer: any bytes go through the check;
// those it accepts are decoded into the grid and the game state, which must
// stay inside the file's bytes, the grid and the chest store.
#include <cstddef>
#include <cstdint>

#include "core/progress.h"
#include "core/world.h"
#include "save/worldformat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool gridReady = AllocWorld();
    if (!gridReady) return 0;
    WorldFileLayout layout;
    if (!ScanWorldFile(data, size, layout)) return 0;
    // An accepted file is exactly a grid section and a whole tail.
    const size_t tail = layout.HasOptions ? TailBytes(layout.NumOfChests) : ShortTailBytes(layout.NumOfChests);
    if (layout.WorldBytes + tail != size) __builtin_trap();
    if (layout.Raw != (layout.WorldBytes == static_cast<size_t>(RawWorldBytes))) __builtin_trap();
    Progress progress = MakeProgress(nullptr, 0);
    DecodeWorld(data, layout, progress);
    ApplyTail(data, layout);
    return 0;
}
