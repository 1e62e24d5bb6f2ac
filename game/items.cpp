/*
 * Puts single items into the player's cells 0..35, stacking before taking an empty cell, and
 * counts or clears cells; each write goes through SetCell or SetCellQuantity.
 */
#include "game/items.h"

#include "core/state.h"

bool AddItem(uint8_t value, uint8_t options)
{
    for (int i = 0; i < PlayerCells; i++) {
        const _INVENTORY& cell = Cells[i];
        if (cell.BlockValue == value && cell.BlockOptions == options && cell.Quantity < MaxStack) {
            SetCellQuantity(i, static_cast<uint8_t>(cell.Quantity + 1));
            return true;
        }
    }
    // Reached only when no matching stack has room, so a partial stack in cell 30 wins over an
    // empty cell 2.
    for (int i = 0; i < PlayerCells; i++) {
        if (Cells[i].BlockValue == 0) {
            SetCell(i, {value, options, 1});
            return true;
        }
    }
    return false;
}

uint8_t CountFreeCells()
{
    uint8_t count = 0;
    for (int i = 0; i < PlayerCells; i++)
        if (Cells[i].BlockValue == 0) count++;
    return count;
}

void ClearCell(int cell) { SetCell(cell, {0, 0, 0}); }
