#include "bench/bench_world.h"

#include <cstdint>

#include "core/blocks.h"
#include "core/progress.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "game/newplayer.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"

bool GenerateBenchWorld()
{
    static bool ready = false;
    if (ready) return true;
    if (!AllocWorld()) return false;
    SetSeed(BenchSeed);
    QSrand(static_cast<uint32_t>(BenchSeed));
    ResetNewWorld();
    ResetPlayer();
    Progress progress = MakeProgress(nullptr, 0);
    if (GenerateWorld(progress) != PROGRESS_GO_ON) return false;
    ready = true;
    return true;
}

void StandAtReferenceView()
{
    PlaceCamera(500.0f, static_cast<float>(SpawnHeight()) + 1.9001f, 500.0f);
    TurnCamera(0.0f, 0.0f);
    SetDayTime(180, SubDayTime);
    SetTimeLuminance(DayLuminance(DayTime));
}

namespace {

// The hot-bar cell the night and cave views hold a torch in; a new game
// leaves it empty.
constexpr uint8_t TorchCell = 8;

void HoldTorch() { SetCell(TorchCell, {ID_TORCH, 0, 64}); }

// Only onto open ground, so that an edit made again changes nothing.
void PlaceTorch(int x, int z)
{
    const int top = ColumnTop(FoldAnyIndex(x), FoldAnyIndex(z));
    if (top < 0 || top >= WorldSizeY - 2 || CellAt(x, top, z).BlockValue == ID_TORCH) return;
    CellAt(x, top + 1, z) = {ID_TORCH, MOUNT_BELOW};
}

void PlaceGlass(int x, int y, int z)
{
    _WORLD& cell = CellAt(x, y, z);
    if (cell.BlockValue == ID_AIR) cell = {ID_GLASS, 0};
}

// Torches standing on the sand around the night view's eye (570, 330),
// near and far, to either side and one behind; and one in the hand.
void LightTheNight()
{
    const int spots[][2] = {{-2, 2}, {2, 3}, {0, 6}, {-4, 8}, {4, 9}, {-1, 13}, {3, -2}};
    for (const auto& s : spots) PlaceTorch(570 + s[0], 330 + s[1]);
    HoldTorch();
}

// In front of the glass view's eye (738, 538), looking toward +z over the
// sand (top at layer 116): a wall of glass 4 cells ahead across the whole
// view, a second wall 7 ahead, and loose panes farther off, so that the
// glass is sorted and blended over glass.
void BuildGlass()
{
    for (int x = -4; x <= 4; x++)
        for (int y = 117; y <= 120; y++) PlaceGlass(738 + x, y, 542);
    for (int x = -6; x <= 6; x += 2)
        for (int y = 117; y <= 119; y++) PlaceGlass(738 + x, y, 545);
    const int panes[][3] = {{-3, 117, 9}, {0, 118, 11}, {2, 117, 12}, {-1, 119, 15}, {5, 117, 16}};
    for (const auto& p : panes) PlaceGlass(738 + p[0], p[1], 538 + p[2]);
}

} // namespace

const BenchView BenchViews[NumBenchViews] = {
    {"reference", 500, 500, 115, 1.9001f, 0.0f, 0.0f, 180, 0, nullptr},
    {"open", 637, 634, 116, 1.9001f, 3.5343f, -0.1f, 180, 0, nullptr},
    {"high", 420, 470, 114, 31.9001f, -1.5708f, -0.6f, 200, 0, nullptr},
    {"cave", 616, 406, 30, 1.9001f, 4.32f, -0.05f, 180, TorchCell, HoldTorch},
    {"night-torches", 570, 330, 116, 1.9001f, 0.0f, -0.25f, 120, TorchCell, LightTheNight},
    {"glass", 738, 538, 116, 1.9001f, 0.0f, -0.05f, 180, 0, BuildGlass},
};

void StandAt(const BenchView& view)
{
    if (view.edit != nullptr) view.edit();
    PlaceCamera(view.x, static_cast<float>(view.ground) + view.lift, view.z);
    TurnCamera(view.yaw, view.pitch);
    SetDayTime(view.dayTime, SubDayTime);
    SetTimeLuminance(DayLuminance(DayTime));
    SelectCell(view.heldCell);
}

void StandAtBenchView(int index) { StandAt(BenchViews[index]); }

MinedBlock MineBlockAt(int x, int y, int z)
{
    MinedBlock mined{};
    mined.x = x, mined.y = y, mined.z = z;
    _WORLD& cell = CellAt(x, y, z);
    mined.block = cell;
    cell = {0, 0};
    // A torch hangs on the removed block when its mount points back at it.
    struct Mount {
        int dx, dy, dz;
        uint8_t options;
    } const mounts[5] = {{1, 0, 0, MOUNT_NEG_X}, {-1, 0, 0, MOUNT_POS_X}, {0, 1, 0, MOUNT_BELOW},
                         {0, 0, 1, MOUNT_NEG_Z}, {0, 0, -1, MOUNT_POS_Z}};
    for (const Mount& m : mounts) {
        if (y + m.dy > WorldSizeY - 1) continue;
        _WORLD& neighbour = CellAt(x + m.dx, y + m.dy, z + m.dz);
        if (neighbour.BlockValue != ID_TORCH || neighbour.BlockOptions != m.options) continue;
        int* at = mined.torchAt[mined.torches];
        at[0] = x + m.dx, at[1] = y + m.dy, at[2] = z + m.dz;
        mined.torch[mined.torches++] = neighbour;
        neighbour = {0, 0};
    }
    return mined;
}

void PlaceBack(const MinedBlock& mined)
{
    CellAt(mined.x, mined.y, mined.z) = mined.block;
    for (int t = 0; t < mined.torches; t++)
        CellAt(mined.torchAt[t][0], mined.torchAt[t][1], mined.torchAt[t][2]) = mined.torch[t];
}
