#include "game/mining.h"

#include <cstddef>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/tools.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/items.h"
#include "game/movement.h"
#include "game/playing.h"
#include "game/sounds.h"

namespace {
struct MiningState {
    int32_t MineFirstTime = 0;
    int32_t MineTime = 0;
    uint8_t BrokenBlock = 0;
    _WORLD WldTmp = {0, 0};
    uint8_t LastSelectedCell = 0;
    uint8_t LastSelectedBlockValue = 0;
    float LastSelectedBlock[3] = {-1, -1, -1};
};
MiningState mining;
} // namespace
const int32_t& MineFirstTime = mining.MineFirstTime;
const int32_t& MineTime = mining.MineTime;
const uint8_t& BrokenBlock = mining.BrokenBlock;
const _WORLD& WldTmp = mining.WldTmp;
const uint8_t& LastSelectedCell = mining.LastSelectedCell;
const uint8_t& LastSelectedBlockValue = mining.LastSelectedBlockValue;
const float (&LastSelectedBlock)[3] = mining.LastSelectedBlock;

void ResetMiningState()
{
    mining = MiningState{};
    SetMining(0);
    SetCrackStage(0);
}

namespace {

struct Target {
    int x, y, z; // x and z wrapped into 0..999
};

// A block is outlined under the crosshair. Mining needs only that; placing
// also needs a free face to put the new block against.
bool HasSelection()
{
    return !(SelectedBlock[0] == -1.0f && SelectedBlock[1] == -1.0f && SelectedBlock[2] == -1.0f);
}

// The targeted indices with x and z brought back into the world: drawing
// works on unwrapped positions near the seam.
Target WrappedTarget()
{
    return {FoldIndex(static_cast<int>(SelectedBlock[0])), static_cast<int>(SelectedBlock[1]),
            FoldIndex(static_cast<int>(SelectedBlock[2]))};
}

// The block mined in the last input step is still aimed at, with the same
// hot-bar cell, and still holds the same value.
bool OnLastTarget(const Target& t, uint8_t value)
{
    return SelectedCell == mining.LastSelectedCell && static_cast<float>(t.x) == mining.LastSelectedBlock[0] &&
           static_cast<float>(t.y) == mining.LastSelectedBlock[1] && static_cast<float>(t.z) == mining.LastSelectedBlock[2] &&
           value == mining.LastSelectedBlockValue;
}

// Offsets of the cell a block goes into, by face code.
constexpr int FaceOffset[7][3] = {
    {0, 0, 0},  // FACE_NONE
    {0, -1, 0}, // FACE_BELOW
    {0, 1, 0},  // FACE_ABOVE
    {0, 0, -1}, // FACE_NEG_Z
    {-1, 0, 0}, // FACE_NEG_X
    {1, 0, 0},  // FACE_POS_X
    {0, 0, 1},  // FACE_POS_Z
};

uint8_t CrackStage(int32_t mined, float total, uint8_t current)
{
    if (static_cast<float>(mined) >= total) return current;
    uint8_t stage = 0;
    for (int k = 1; k <= 7; k++)
        if (static_cast<float>(k) * total / 8.0f <= static_cast<float>(mined)) stage = static_cast<uint8_t>(k);
    return stage;
}

// Torches hanging on the block at (x, y, z): how many, and with `takeOff`
// they come off.
int TorchesOn(int x, int y, int z, bool takeOff)
{
    struct Mount {
        int dx, dy, dz;
        uint8_t options; // the mounting that means "hangs on the removed block"
    } const mounts[5] = {{1, 0, 0, MOUNT_NEG_X}, {-1, 0, 0, MOUNT_POS_X}, {0, 1, 0, MOUNT_BELOW},
                         {0, 0, 1, MOUNT_NEG_Z}, {0, 0, -1, MOUNT_POS_Z}};
    int count = 0;
    for (const Mount& m : mounts) {
        const int ny = y + m.dy;
        if (ny > WorldSizeY - 1) continue;
        const int nx = FoldIndex(x + m.dx), nz = FoldIndex(z + m.dz);
        _WORLD& cell = World[nx][ny][nz];
        if (HangsOnNeighbour(cell.BlockValue) && cell.BlockOptions == m.options) {
            if (takeOff) {
                cell = {0, 0};
                NoteCellChanged(nx, ny, nz);
            }
            count++;
        }
    }
    return count;
}

void CollectBlock(const Target& t)
{
    mining.WldTmp = MinedItem(mining.WldTmp);
    AddItem(mining.WldTmp.BlockValue, mining.WldTmp.BlockOptions);
    _WORLD& cell = World[t.x][t.y][t.z];
    if (IsChest(mining.WldTmp.BlockValue)) RemoveChestRecord(cell.BlockOptions);
    cell = {0, 0};
    NoteCellChanged(t.x, t.y, t.z);
    ReturnTorches(TorchesOn(t.x, t.y, t.z, true));
}

// Whether the block's item and every torch on it find a place in cells
// 0..35, following the stacking of AddItem and ReturnTorches: a block is
// only mined when nothing of it would be lost.
bool CollectFits(const Target& t)
{
    const _WORLD item = MinedItem(World[t.x][t.y][t.z]);
    const int torches = TorchesOn(t.x, t.y, t.z, false);
    int empty = 0, torchRoom = 0;
    bool stacks = false;
    for (int i = 0; i < PlayerCells; i++) {
        const _INVENTORY& c = Cells[i];
        if (c.BlockValue == 0) {
            empty++;
            continue;
        }
        if (c.BlockValue == item.BlockValue && c.BlockOptions == item.BlockOptions && c.Quantity < MaxStack)
            stacks = true;
        if (c.BlockValue == ID_TORCH && c.Quantity < MaxStack) torchRoom += MaxStack - c.Quantity;
    }
    if (stacks) {
        if (item.BlockValue == ID_TORCH) torchRoom--;
    } else {
        if (empty == 0) return false;
        empty--;
        if (item.BlockValue == ID_TORCH) torchRoom += MaxStack - 1;
    }
    return torches <= torchRoom || empty > 0;
}

// Free for a facing: the neighbour is empty; across the seam it is the
// block on the world's other edge, as everywhere else.
bool FacingFree(int x, int y, int z)
{
    return CellAt(x, y, z).BlockValue == 0;
}

// The re-choice of a facing whose side is blocked: +x, -x, +z, -z, the
// last free one winning; `none` when none is free.
uint8_t ChooseFacing(int x, int y, int z, const uint8_t codes[4], uint8_t none)
{
    uint8_t chosen = none;
    if (FacingFree(x + 1, y, z)) chosen = codes[0];
    if (FacingFree(x - 1, y, z)) chosen = codes[1];
    if (FacingFree(x, y, z + 1)) chosen = codes[2];
    if (FacingFree(x, y, z - 1)) chosen = codes[3];
    return chosen;
}

// The side a facing looks toward, (x, z) by FACING_NEG_Z .. FACING_POS_Z.
constexpr int FacingSide[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};

// The side a new furnace or chest looks toward: the face it was placed on,
// or, when that side is blocked or it went on a top or bottom, a free one.
uint8_t PlacedFacing(int x, int y, int z)
{
    const uint8_t ByFace[7] = {FACING_NONE,  FACING_NONE,  FACING_NONE, FACING_NEG_Z,
                               FACING_NEG_X, FACING_POS_X, FACING_POS_Z};
    uint8_t facing = ByFace[NewBlock];
    if (facing == FACING_NONE || !FacingFree(x + FacingSide[facing][0], y, z + FacingSide[facing][1])) {
        const uint8_t codes[4] = {FACING_POS_X, FACING_NEG_X, FACING_POS_Z, FACING_NEG_Z};
        facing = ChooseFacing(x, y, z, codes, facing);
        if (facing == FACING_NONE) facing = FACING_NEG_Z;
    }
    return facing;
}

// The facing goes where the block keeps it: its options byte or its value.
void FaceBlock(_WORLD& cell, int x, int y, int z)
{
    const BlockRow& row = Blocks[cell.BlockValue];
    const uint8_t facing = PlacedFacing(x, y, z);
    if (row.FacingKept == FACING_KEPT_IN_OPTIONS) cell.BlockOptions = facing;
    else cell.BlockValue = static_cast<uint8_t>(row.FacingFirst + facing);
}

// A new chest takes the next record, emptied.
void TakeChestRecord(_WORLD& cell)
{
    cell.BlockOptions = NumOfChests;
    for (int c = 0; c < ChestCells; c++) SetChestCell(NumOfChests, c, {0, 0, 0});
    SetNumOfChests(static_cast<uint8_t>(NumOfChests + 1));
}

// A torch hangs on the side of the block it was placed against; false when
// it cannot hang there (under a block, or on a see-through block).
bool MountTorch(_WORLD& cell, uint8_t targetValue)
{
    const uint8_t ByFace[7] = {MOUNT_NONE, MOUNT_NONE, MOUNT_BELOW, MOUNT_POS_Z, MOUNT_POS_X, MOUNT_NEG_X, MOUNT_NEG_Z};
    cell.BlockOptions = ByFace[NewBlock];
    return cell.BlockOptions != MOUNT_NONE && IsBlockTransparent(targetValue) == 0;
}

} // namespace

_WORLD MinedItem(_WORLD cell)
{
    const BlockRow& row = Blocks[cell.BlockValue];
    const uint8_t value = row.MinedAs != 0 ? row.MinedAs : cell.BlockValue;
    return {value, row.ClearsOptions != 0 ? uint8_t{0} : cell.BlockOptions};
}

void ReturnTorches(int count)
{
    for (int i = 0; i < PlayerCells && count > 0; i++) {
        const _INVENTORY& cell = Cells[i];
        if (cell.BlockValue != ID_TORCH || cell.Quantity >= MaxStack) continue;
        const int sum = cell.Quantity + count;
        SetCellQuantity(i, static_cast<uint8_t>(sum > MaxStack ? MaxStack : sum));
        count = sum > MaxStack ? sum - MaxStack : 0;
    }
    if (count <= 0) return;
    for (int i = 0; i < PlayerCells; i++)
        if (Cells[i].BlockValue == 0) {
            SetCell(i, {ID_TORCH, 0, static_cast<uint8_t>(count)});
            return;
        }
}

void RemoveChestRecord(uint8_t record)
{
    // A chest block without a record of its own has nothing to remove.
    if (record >= NumOfChests) return;
    for (int r = record; r + 1 < NumOfChests; r++)
        for (int c = 0; c < ChestCells; c++) SetChestCell(r, c, Chests[r + 1][c]);
    for (int c = 0; c < ChestCells; c++) SetChestCell(NumOfChests - 1, c, {0, 0, 0});
    SetNumOfChests(static_cast<uint8_t>(NumOfChests - 1));
    // Chest blocks store their record's index: those above the removed one
    // follow their records down.
    _WORLD* const first = &World[0][0][0];
    _WORLD* const end = first + static_cast<std::size_t>(WorldSizeX) * WorldSizeY * WorldSizeZ;
    for (_WORLD* cell = first; cell != end; cell++)
        if (IsChest(cell->BlockValue) && cell->BlockOptions > record) {
            cell->BlockOptions--;
            const std::size_t at = static_cast<std::size_t>(cell - first);
            NoteCellChanged(static_cast<int>(at / (WorldSizeY * WorldSizeZ)),
                            static_cast<int>(at / WorldSizeZ % WorldSizeY), static_cast<int>(at % WorldSizeZ));
        }
}

void MineBlock()
{
    if (LBbuf != 1 || !HasSelection() || FreeCells == 0) {
        SetMining(0);
        return;
    }
    const Target t = WrappedTarget();
    // No room for the block or a torch on it: as with a full inventory.
    if (!CollectFits(t)) {
        SetMining(0);
        return;
    }
    mining.BrokenBlock = 0;
    mining.WldTmp = World[t.x][t.y][t.z];

    const bool same = OnLastTarget(t, mining.WldTmp.BlockValue);
    const uint8_t tool = Cells[SelectedCell].BlockValue;
    if (!same) {
        SetMining(0);
    } else if (CanMine(mining.WldTmp.BlockValue, tool)) {
        const bool began = IsMining != 1;
        if (IsMining == 1) {
            mining.MineTime = fTime - mining.MineFirstTime;
        } else {
            mining.MineFirstTime = fTime;
            SetMining(1);
            mining.MineTime = 0;
        }
        const float total = MiningTime(mining.WldTmp.BlockValue, tool);
        const uint8_t stageBefore = Breaking;
        SetCrackStage(CrackStage(mining.MineTime, total, Breaking));
        if (static_cast<float>(mining.MineTime) >= total) {
            mining.BrokenBlock = 1;
            SetMining(0);
            PlayBreakSound(mining.WldTmp.BlockValue);
        } else if (began || Breaking != stageBefore) {
            PlayHitSound(mining.WldTmp.BlockValue); // the first strike, then one a crack stage
        }
    }
    if (mining.BrokenBlock == 1) CollectBlock(t);

    mining.LastSelectedBlock[0] = static_cast<float>(t.x);
    mining.LastSelectedBlock[1] = static_cast<float>(t.y);
    mining.LastSelectedBlock[2] = static_cast<float>(t.z);
    mining.LastSelectedBlockValue = World[t.x][t.y][t.z].BlockValue;
    mining.LastSelectedCell = SelectedCell;
}

void StopMiningOffTarget()
{
    // With nothing aimed at, mining waits for the input step to decide.
    if (IsMining != 1 || !HasSelection()) return;
    const Target t = WrappedTarget();
    if (t.y < 0 || t.y >= WorldSizeY || !OnLastTarget(t, World[t.x][t.y][t.z].BlockValue)) SetMining(0);
}

void PlaceBlock()
{
    if (RBbuf != 1 || NewBlock == FACE_NONE || !HasSelection()) return;
    const Target t = WrappedTarget();
    const _WORLD target = World[t.x][t.y][t.z];
    if (IsChest(target.BlockValue)) {
        if (RBFresh == 1 && MenuGateOpen()) OpenChest(target.BlockOptions);
        return;
    }

    const int y = t.y + FaceOffset[NewBlock][1];
    if (y < 0 || y > WorldSizeY - 1) return;
    const int x = FoldIndex(t.x + FaceOffset[NewBlock][0]), z = FoldIndex(t.z + FaceOffset[NewBlock][2]);
    const _INVENTORY hand = Cells[SelectedCell];
    const uint8_t c = hand.BlockValue;
    if (c == 0 || IsAnItem(c) != 0 || World[x][y][z].BlockValue != 0) return;
    // Every record in use: the chest stays in the hand.
    if (IsChest(c) && NumOfChests >= NumChestRecords - 1) return;

    _WORLD& cell = World[x][y][z];
    cell = {c, hand.BlockOptions};
    NoteCellChanged(x, y, z);
    if (IsColliding() != 0) {
        // It would be inside the player.
        cell = {0, 0};
    } else if (HangsOnNeighbour(c) && !MountTorch(cell, target.BlockValue)) {
        cell = {0, 0};
    }
    if (cell.BlockValue == 0) return;
    if (Blocks[c].FacingKept != FACING_KEPT_NONE) FaceBlock(cell, x, y, z);
    if (IsChest(c)) TakeChestRecord(cell);
    PlayPlaceSound(c);
    if (hand.Quantity <= 1) ClearCell(SelectedCell);
    else SetCellQuantity(SelectedCell, static_cast<uint8_t>(hand.Quantity - 1));
}

void SetLastMined(float x, float y, float z, uint8_t value, uint8_t cell)
{
    mining.LastSelectedBlock[0] = x;
    mining.LastSelectedBlock[1] = y;
    mining.LastSelectedBlock[2] = z;
    mining.LastSelectedBlockValue = value;
    mining.LastSelectedCell = cell;
}
void SetMiningClock(int32_t began) { mining.MineFirstTime = began; }
