#include "game/inventory.h"

#include "core/state.h"
#include "core/status.h"
#include "game/controls.h"
#include "game/input.h"
#include "game/items.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"

namespace {
struct InventoryState {
    uint8_t OpenChestRecord = 0;
    uint8_t Inventory = 0;
    uint8_t SelInventory = 0;
    uint8_t IsSelInv = 0;
    uint8_t ThrowHold = 0;
    // When the pad's throw-away input was pressed (-1: not held), and whether
    // this hold has thrown its stack (then nothing more until it is let go).
    int32_t ThrowPressedAt = -1;
    bool ThrowDone = false;
    // Working pair of Enter: the combined quantity while two stacks merge, and
    // the cell held aside while two cells swap.
    int32_t SumAmount = 0;
    _INVENTORY CellTmp = {};
};
InventoryState inventory;
} // namespace
const uint8_t& OpenChestRecord = inventory.OpenChestRecord;
const uint8_t& Inventory = inventory.Inventory;
const uint8_t& SelInventory = inventory.SelInventory;
const uint8_t& IsSelInv = inventory.IsSelInv;
const uint8_t& ThrowHold = inventory.ThrowHold;

void ResetInventoryState()
{
    inventory = InventoryState{};
}

namespace {

// The open chest's cells follow the player's.
const int FirstChestCell = PlayerCells;


// Cells the cursor walks over on the current screen.
int ScreenCells() { return State == STATE_CHEST ? NumCells : PlayerCells; }

bool SameKind(const _INVENTORY& a, const _INVENTORY& b)
{
    return a.BlockValue == b.BlockValue && a.BlockOptions == b.BlockOptions;
}

// The picked cell, or -1 when nothing usable is picked: an index left over
// from the other screen (or from a damaged state) is never followed.
int PickedCell(int cells)
{
    if (inventory.IsSelInv != 1 || inventory.SelInventory >= cells) return -1;
    return inventory.SelInventory;
}

void EndPick()
{
    inventory.SelInventory = 255;
    inventory.IsSelInv = 0;
}

// A cursor key moves the cursor one row or one cell when the grid goes on
// that way; a move that would leave the grid is ignored and opens nothing.
void MoveCursor(bool held, bool allowed, int step)
{
    if (!held || !MenuGateOpen() || !allowed) return;
    inventory.Inventory = static_cast<uint8_t>(inventory.Inventory + step);
    NoteMenuAction();
}

void CursorKeys(int cells)
{
    // Rows go up the screen: +9 is the row above.
    MoveCursor(ItemUpHeld(), inventory.Inventory <= cells - 10, 9);
    MoveCursor(ItemDownHeld(), inventory.Inventory > 8, -9);
    MoveCursor(ItemLeftHeld(), inventory.Inventory > 0, -1);
    MoveCursor(ItemRightHeld(), inventory.Inventory <= cells - 2, 1);
}

// Space: one item from the picked cell onto the cursor cell, if it fits
// there. A picked cell with nothing left in it (it was deleted) has nothing
// to give: taking one from it would wrap its quantity round to 255.
void MoveOneItem(int cells)
{
    int picked = PickedCell(cells);
    if (picked < 0 || inventory.Inventory >= cells || picked == inventory.Inventory) return;
    _INVENTORY from = Cells[picked], to = Cells[inventory.Inventory];
    if (from.BlockValue == 0 || from.Quantity == 0) return;
    bool empty = to.BlockValue == 0;
    if (!empty && !SameKind(to, from)) return;
    if (!empty && to.Quantity >= MaxStack) return;
    if (empty) to = {from.BlockValue, from.BlockOptions, 0};
    to.Quantity++;
    from.Quantity--;
    SetCell(inventory.Inventory, to);
    SetCell(picked, from);
    AudioPlay(SND_PUT_DOWN);
    if (from.Quantity == 0) {
        ClearCell(picked);
        EndPick();
    }
    NoteMenuAction();
}

// Enter: pick the cursor cell up, or put the picked one down on it (cancel,
// merge or swap).
void PickOrPlace(int cells)
{
    if (inventory.Inventory >= cells) return;
    int picked = PickedCell(cells);
    const _INVENTORY cursor = Cells[inventory.Inventory];
    if (picked < 0) {
        if (cursor.BlockValue != 0) {
            inventory.SelInventory = inventory.Inventory;
            inventory.IsSelInv = 1;
            AudioPlay(SND_PICK_UP);
        }
        return;
    }
    if (picked != inventory.Inventory) {
        const _INVENTORY held = Cells[picked];
        if (SameKind(held, cursor)) {
            // The cursor cell fills up to MaxStack; what does not fit stays behind.
            inventory.SumAmount = held.Quantity + cursor.Quantity;
            if (inventory.SumAmount > MaxStack) {
                SetCellQuantity(inventory.Inventory, MaxStack);
                SetCellQuantity(picked, static_cast<uint8_t>(inventory.SumAmount - MaxStack));
            } else {
                SetCellQuantity(inventory.Inventory, static_cast<uint8_t>(inventory.SumAmount));
                ClearCell(picked);
            }
        } else {
            inventory.CellTmp = cursor;
            SetCell(inventory.Inventory, held);
            SetCell(picked, inventory.CellTmp);
        }
    }
    AudioPlay(SND_PUT_DOWN);
    EndPick();
}

// The pad's throw-away input (Back) held ThrowHoldMs on a cell throws its
// stack away, once a hold; let go sooner, nothing happens (in play Back only
// hides the HUD).
void PadThrowAway(int cells)
{
    if (!ActionPadHeld(ACT_ITEM_THROW)) {
        inventory.ThrowPressedAt = -1;
        inventory.ThrowDone = false;
        inventory.ThrowHold = 0;
        return;
    }
    if (inventory.ThrowPressedAt < 0) inventory.ThrowPressedAt = fTime;
    const int32_t held = fTime - inventory.ThrowPressedAt;
    if (inventory.ThrowDone || inventory.Inventory >= cells || Cells[inventory.Inventory].BlockValue == 0) {
        inventory.ThrowHold = 0;
        return;
    }
    if (held < ThrowHoldMs) {
        inventory.ThrowHold = static_cast<uint8_t>(held * 255 / ThrowHoldMs);
        return;
    }
    ClearCell(inventory.Inventory);
    inventory.ThrowDone = true;
    inventory.ThrowHold = 0;
    NoteMenuAction();
}

void CloseChest()
{
    AudioPlay(SND_CHEST_CLOSE);
    for (int k = 0; k < ChestCells; k++) SetChestCell(inventory.OpenChestRecord, k, Cells[FirstChestCell + k]);
}

}  // namespace

int32_t KeysInventory()
{
    const int cells = ScreenCells();
    CursorKeys(cells);
    // The item screens' own actions (Space and X give one item, Enter and A
    // pick up and put down, unless moved): not the jump's key.
    if (ActionHeld(ACT_ITEM_ONE) && MenuGateOpen()) MoveOneItem(cells);
    if (ActionHeld(ACT_ITEM_PICK) && MenuGateOpen()) {
        PickOrPlace(cells);
        NoteMenuAction();
    }
    // The items are destroyed. A pick on this cell stays, on an empty cell.
    if (ActionKeyHeld(ACT_ITEM_THROW) && MenuGateOpen()) {
        if (inventory.Inventory < cells) ClearCell(inventory.Inventory);
        NoteMenuAction();
    }
    PadThrowAway(cells);
    if ((ActionHeld(ACT_INVENTORY) || MenuBackHeld()) && MenuGateOpen()) {
        if (State == STATE_CHEST) CloseChest();
        ChangeScreen(STATE_PLAYING);
        ConvertJumpClock();
        NoteMenuAction();
    }
    return S_OK;
}

void OpenInventory()
{
    ChangeScreen(STATE_INVENTORY);
    inventory.Inventory = SelectedCell;
    EndPick();
    ConvertJumpClock();
    NoteMenuAction();
}

void OpenChest(uint8_t record)
{
    inventory.OpenChestRecord = record;
    AudioPlay(SND_CHEST_OPEN);
    for (int k = 0; k < ChestCells; k++) SetCell(FirstChestCell + k, Chests[record][k]);
    ChangeScreen(STATE_CHEST);
    inventory.Inventory = SelectedCell;
    EndPick();
    ConvertJumpClock();
    NoteMenuAction();
}

void SetItemCursor(uint8_t cell) { inventory.Inventory = cell; }
void SetPickedCell(uint8_t cell)
{
    inventory.SelInventory = cell;
    inventory.IsSelInv = cell != 255 ? 1 : 0;
}
void SetOpenChestRecord(uint8_t record) { inventory.OpenChestRecord = record; }
