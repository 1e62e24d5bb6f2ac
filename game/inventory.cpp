#include "game/inventory.h"

#include "core/state.h"
#include "core/status.h"
#include "game/controls.h"
#include "game/input.h"
#include "game/items.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"

uint8_t OpenChestRecord = 0;
uint8_t Inventory = 0;
uint8_t SelInventory = 0;
uint8_t IsSelInv = 0;
uint8_t ThrowHold = 0;
// When the pad's throw-away input was pressed (-1: not held), and whether
// this hold has thrown its stack (then nothing more until it is let go).
static int32_t ThrowPressedAt = -1;
static bool ThrowDone = false;

void ResetInventoryState()
{
    OpenChestRecord = 0;
    Inventory = SelInventory = IsSelInv = 0;
    ThrowHold = 0;
    ThrowPressedAt = -1;
    ThrowDone = false;
}

namespace {

// The open chest's cells follow the player's.
const int FirstChestCell = PlayerCells;

// Working pair of Enter: the combined quantity while two stacks merge, and
// the cell held aside while two cells swap.
int32_t SumAmount = 0;
_INVENTORY CellTmp = {};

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
    if (IsSelInv != 1 || SelInventory >= cells) return -1;
    return SelInventory;
}

void EndPick()
{
    SelInventory = 255;
    IsSelInv = 0;
}

// A cursor key moves the cursor one row or one cell when the grid goes on
// that way; a move that would leave the grid is ignored and opens nothing.
void MoveCursor(bool held, bool allowed, int step)
{
    if (!held || !MenuGateOpen() || !allowed) return;
    Inventory = static_cast<uint8_t>(Inventory + step);
    NoteMenuAction();
}

void CursorKeys(int cells)
{
    // Rows go up the screen: +9 is the row above.
    MoveCursor(ItemUpHeld(), Inventory <= cells - 10, 9);
    MoveCursor(ItemDownHeld(), Inventory > 8, -9);
    MoveCursor(ItemLeftHeld(), Inventory > 0, -1);
    MoveCursor(ItemRightHeld(), Inventory <= cells - 2, 1);
}

// Space: one item from the picked cell onto the cursor cell, if it fits
// there. A picked cell with nothing left in it (it was deleted) has nothing
// to give: taking one from it would wrap its quantity round to 255.
void MoveOneItem(int cells)
{
    int picked = PickedCell(cells);
    if (picked < 0 || Inventory >= cells || picked == Inventory) return;
    _INVENTORY& from = Cells[picked];
    _INVENTORY& to = Cells[Inventory];
    if (from.BlockValue == 0 || from.Quantity == 0) return;
    bool empty = to.BlockValue == 0;
    if (!empty && !SameKind(to, from)) return;
    if (!empty && to.Quantity >= MaxStack) return;
    if (empty) to = {from.BlockValue, from.BlockOptions, 0};
    to.Quantity++;
    from.Quantity--;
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
    if (Inventory >= cells) return;
    int picked = PickedCell(cells);
    _INVENTORY& cursor = Cells[Inventory];
    if (picked < 0) {
        if (cursor.BlockValue != 0) {
            SelInventory = Inventory;
            IsSelInv = 1;
            AudioPlay(SND_PICK_UP);
        }
        return;
    }
    if (picked != Inventory) {
        _INVENTORY& held = Cells[picked];
        if (SameKind(held, cursor)) {
            // The cursor cell fills up to MaxStack; what does not fit stays behind.
            SumAmount = held.Quantity + cursor.Quantity;
            if (SumAmount > MaxStack) {
                cursor.Quantity = MaxStack;
                held.Quantity = static_cast<uint8_t>(SumAmount - MaxStack);
            } else {
                cursor.Quantity = static_cast<uint8_t>(SumAmount);
                ClearCell(picked);
            }
        } else {
            CellTmp = cursor;
            cursor = held;
            held = CellTmp;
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
        ThrowPressedAt = -1;
        ThrowDone = false;
        ThrowHold = 0;
        return;
    }
    if (ThrowPressedAt < 0) ThrowPressedAt = fTime;
    const int32_t held = fTime - ThrowPressedAt;
    if (ThrowDone || Inventory >= cells || Cells[Inventory].BlockValue == 0) {
        ThrowHold = 0;
        return;
    }
    if (held < ThrowHoldMs) {
        ThrowHold = static_cast<uint8_t>(held * 255 / ThrowHoldMs);
        return;
    }
    ClearCell(Inventory);
    ThrowDone = true;
    ThrowHold = 0;
    NoteMenuAction();
}

void CloseChest()
{
    AudioPlay(SND_CHEST_CLOSE);
    for (int k = 0; k < ChestCells; k++) Chests[OpenChestRecord][k] = Cells[FirstChestCell + k];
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
        if (Inventory < cells) ClearCell(Inventory);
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
    Inventory = SelectedCell;
    EndPick();
    ConvertJumpClock();
    NoteMenuAction();
}

void OpenChest(uint8_t record)
{
    OpenChestRecord = record;
    AudioPlay(SND_CHEST_OPEN);
    for (int k = 0; k < ChestCells; k++) Cells[FirstChestCell + k] = Chests[record][k];
    ChangeScreen(STATE_CHEST);
    Inventory = SelectedCell;
    EndPick();
    ConvertJumpClock();
    NoteMenuAction();
}
