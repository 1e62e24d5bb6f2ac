// The inventory and chest screens through the frame loop: the cursor and
// its limits, picking up, merging, swapping, single-item moves, deleting,
// chests keeping their own contents, and what the screen shows.
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "core/catalogue.h"
#include "core/state.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"
#include "tests/harness.h"

// Found by the checks through the cell type's own (global) namespace.
static bool operator==(const _INVENTORY& a, const _INVENTORY& b)
{
    return a.BlockValue == b.BlockValue && a.BlockOptions == b.BlockOptions && a.Quantity == b.Quantity;
}
static std::ostream& operator<<(std::ostream& out, const _INVENTORY& c)
{
    return out << "{" << int(c.BlockValue) << ", " << int(c.BlockOptions) << ", " << int(c.Quantity) << "}";
}

namespace {

const _INVENTORY Empty = {0, 0, 0};

// A started program showing an item screen, with empty cells and chests.
// The item screens draw no world, so none is made.
class ItemScreen : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(Start(), 0);
        for (int i = 0; i < NumCells; i++) SetCell(i, Empty);
        for (int r = 0; r < NumChestRecords; r++)
            for (int i = 0; i < ChestCells; i++) SetChestCell(r, i, Empty);
        SetNumOfChests(0);
        SelectCell(0);
        SetJumpClock(0);
        Open(STATE_INVENTORY, 0);
    }

    // Shows a screen with the cursor on `cursor` and nothing picked, as
    // opening it does, with the menu gate open.
    void Open(uint8_t state, uint8_t cursor)
    {
        ChangeScreen(state);
        SetItemCursor(cursor);
        SetPickedCell(255);
        OpenMenuGate();
    }

    // One press, then frames until the menu gate has closed behind it.
    void Press(int key)
    {
        Tap(key);
        FramesFor(192);
    }
    void Press(std::initializer_list<int> keys)
    {
        for (int key : keys) Press(key);
    }
    // The press that leaves for play, alone: no world is there to draw.
    void Leave(int key)
    {
        Tap(key);
        ASSERT_EQ(State, STATE_PLAYING);
    }
};

TEST_F(ItemScreen, CursorMovesStayInsideEachScreensGrid)
{
    struct Case {
        uint8_t state, from;
        int key;
        uint8_t to;
    } cases[] = {
        {STATE_INVENTORY, 30, KEY_UP, 30},   // top row of the inventory
        {STATE_CHEST, 30, KEY_UP, 39},       // on into the chest's first row
        {STATE_INVENTORY, 26, KEY_W, 35},
        {STATE_CHEST, 53, KEY_W, 62},
        {STATE_CHEST, 54, KEY_UP, 54},       // top row of the chest
        {STATE_CHEST, 40, KEY_DOWN, 31},
        {STATE_INVENTORY, 9, KEY_S, 0},
        {STATE_INVENTORY, 8, KEY_DOWN, 8},   // the hot-bar is the bottom row
        {STATE_INVENTORY, 9, KEY_LEFT, 8},   // first of a row: last of the row below
        {STATE_INVENTORY, 0, KEY_A, 0},
        {STATE_INVENTORY, 34, KEY_RIGHT, 35},
        {STATE_INVENTORY, 35, KEY_D, 35},
        {STATE_CHEST, 35, KEY_RIGHT, 36},
        {STATE_CHEST, 62, KEY_D, 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " from " << int(c.from) << " key " << c.key);
        Open(c.state, c.from);
        Press(c.key);
        EXPECT_EQ(Inventory, c.to);
        EXPECT_EQ(State, c.state);
    }
}

TEST_F(ItemScreen, OneCursorMovePer175MillisecondsWhateverIsHeld)
{
    // Up and Right together: only the first step of the frame acts.
    headless::HoldKey(KEY_UP);
    headless::HoldKey(KEY_RIGHT);
    Frame();
    EXPECT_EQ(Inventory, 9);
    headless::HoldKey(KEY_UP, false);
    // Held, Right walks one cell per 175 ms.
    FramesFor(160);
    EXPECT_EQ(Inventory, 9);
    FramesFor(32);
    EXPECT_EQ(Inventory, 10);
    FramesFor(176);
    EXPECT_EQ(Inventory, 11);
    headless::ReleaseAllKeys();
    // A move that is ignored does not close the gate for the next key.
    Open(STATE_INVENTORY, 0);
    headless::HoldKey(KEY_DOWN);
    headless::HoldKey(KEY_D);
    Frame();
    EXPECT_EQ(Inventory, 1);
}

TEST_F(ItemScreen, EnterMergesOrSwapsThePickedStackWithTheCursorCell)
{
    const _INVENTORY Dirt100 = {ID_DIRT, 0, 100}, Coal7 = {ID_COAL, 0, 7};
    struct Case {
        const char* what;
        _INVENTORY picked, cursor;
        _INVENTORY pickedAfter, cursorAfter;
    } cases[] = {
        {"merge over a full stack", {ID_DIRT, 0, 200}, Dirt100, {ID_DIRT, 0, 50}, {ID_DIRT, 0, 250}},
        {"merge into one stack", Dirt100, Dirt100, Empty, {ID_DIRT, 0, 200}},
        {"onto a full stack", {ID_DIRT, 0, 1}, {ID_DIRT, 0, 250}, {ID_DIRT, 0, 1}, {ID_DIRT, 0, 250}},
        {"swap kinds", Dirt100, Coal7, Coal7, Dirt100},
        {"swap bricks of two colours", {ID_BRICKS, 1, 3}, {ID_BRICKS, 2, 9}, {ID_BRICKS, 2, 9}, {ID_BRICKS, 1, 3}},
        {"into an empty cell", Coal7, Empty, Empty, Coal7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(STATE_INVENTORY, 10);
        SetCell(10, c.picked);
        SetCell(20, c.cursor);
        Press(KEY_RETURN);
        ASSERT_EQ(IsSelInv, 1);
        ASSERT_EQ(SelInventory, 10);
        Press({KEY_UP, KEY_RIGHT, KEY_RETURN});
        EXPECT_EQ(Cells[10], c.pickedAfter);
        EXPECT_EQ(Cells[20], c.cursorAfter);
        EXPECT_EQ(IsSelInv, 0);
        EXPECT_EQ(SelInventory, 255);
    }
}

TEST_F(ItemScreen, EnterPicksOnlyAStackAndCancelsOnThePickedCell)
{
    SetCell(3, {ID_COAL, 0, 7});
    Open(STATE_INVENTORY, 2);
    Press(KEY_RETURN); // an empty cell: nothing to pick up
    EXPECT_EQ(IsSelInv, 0);
    EXPECT_EQ(SelInventory, 255);
    Press(KEY_RIGHT);
    Tap(KEY_RETURN);
    EXPECT_EQ(SelInventory, 3);
    Tap(KEY_RETURN); // inside the gate of the pick: no effect
    EXPECT_EQ(SelInventory, 3);
    FramesFor(192);
    Press(KEY_RETURN);
    EXPECT_EQ(IsSelInv, 0);
    EXPECT_EQ(SelInventory, 255);
    EXPECT_EQ(Cells[3], (_INVENTORY{ID_COAL, 0, 7}));
}

TEST_F(ItemScreen, SpaceMovesOneItemAtATimeUntilThePickedCellRunsOut)
{
    SetCell(0, {ID_TORCH, 0, 3});
    SetCell(2, {ID_COAL, 0, 5});
    SetCell(3, {ID_TORCH, 0, 250});
    Press(KEY_RETURN);
    ASSERT_EQ(SelInventory, 0);

    // Onto the picked cell itself, another kind or a full stack: nothing moves.
    Press(KEY_SPACE);
    Press({KEY_RIGHT, KEY_RIGHT, KEY_SPACE});
    Press({KEY_RIGHT, KEY_SPACE});
    EXPECT_EQ(Cells[0], (_INVENTORY{ID_TORCH, 0, 3}));
    EXPECT_EQ(Cells[2], (_INVENTORY{ID_COAL, 0, 5}));
    EXPECT_EQ(Cells[3], (_INVENTORY{ID_TORCH, 0, 250}));

    // Onto an empty cell, one item a press.
    Press({KEY_RIGHT, KEY_SPACE});
    EXPECT_EQ(Cells[4], (_INVENTORY{ID_TORCH, 0, 1}));
    EXPECT_EQ(Cells[0].Quantity, 2);
    Press(KEY_SPACE);
    EXPECT_EQ(IsSelInv, 1);
    Press(KEY_SPACE);
    EXPECT_EQ(Cells[4], (_INVENTORY{ID_TORCH, 0, 3}));
    EXPECT_EQ(Cells[0], Empty);
    EXPECT_EQ(IsSelInv, 0);
    EXPECT_EQ(SelInventory, 255);
    // Nothing picked any more: Space does nothing.
    Press({KEY_RIGHT, KEY_SPACE});
    EXPECT_EQ(Cells[5], Empty);
    EXPECT_EQ(Cells[4], (_INVENTORY{ID_TORCH, 0, 3}));
}

TEST_F(ItemScreen, DeleteDestroysTheCursorStackEvenWhenItIsThePickedOne)
{
    SetCell(0, {ID_COAL, 0, 9});
    SetCell(1, {ID_DIRT, 0, 4});
    Press(KEY_DELETE);
    EXPECT_EQ(Cells[0], Empty);

    // The pick stays on the emptied cell; Space has nothing to move from it.
    Press({KEY_RIGHT, KEY_RETURN, KEY_DELETE});
    EXPECT_EQ(Cells[1], Empty);
    EXPECT_EQ(IsSelInv, 1);
    EXPECT_EQ(SelInventory, 1);
    Press({KEY_RIGHT, KEY_SPACE});
    EXPECT_EQ(Cells[1], Empty);
    EXPECT_EQ(Cells[2], Empty);

    // Enter on another stack swaps the empty cell in: the stack moves there.
    SetCell(11, {ID_TORCH, 0, 6});
    Press({KEY_UP, KEY_RETURN});
    EXPECT_EQ(Cells[1], (_INVENTORY{ID_TORCH, 0, 6}));
    EXPECT_EQ(Cells[11], Empty);
    EXPECT_EQ(IsSelInv, 0);
}

TEST_F(ItemScreen, APickOutsideTheScreensCellsIsNeverFollowed)
{
    SetCell(5, {ID_COAL, 0, 9});
    Open(STATE_INVENTORY, 5);
    SetPickedCell(40); // a chest cell, not on this screen
    Press(KEY_SPACE);
    EXPECT_EQ(Cells[5], (_INVENTORY{ID_COAL, 0, 9}));
    EXPECT_EQ(Cells[40], Empty);
    Press(KEY_RETURN); // taken as nothing picked: picks the cursor cell
    EXPECT_EQ(SelInventory, 5);
    EXPECT_EQ(Cells[40], Empty);
}

TEST_F(ItemScreen, AChestKeepsWhatWasMovedAfterClosingAndReopening)
{
    SetNumOfChests(4);
    SetChestCell(3, 0, {ID_COAL, 0, 40});
    SetCell(1, {ID_WOODEN_AXE, 0, 1});
    SelectCell(1);
    SetJumpClock(fTime - 400); // a jump began 400 ms ago
    OpenChest(3);
    EXPECT_EQ(State, STATE_CHEST);
    EXPECT_EQ(Inventory, 1);
    EXPECT_EQ(SelInventory, 255);
    EXPECT_EQ(IsSelInv, 0);
    EXPECT_EQ(MenuDelay, fTime);
    EXPECT_EQ(tJump, 400); // the jump clock holds the time elapsed while away
    EXPECT_EQ(Cells[36], (_INVENTORY{ID_COAL, 0, 40}));
    FramesFor(192);

    // The axe into the chest's second cell, the coal out into cell 0.
    Press({KEY_RETURN, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_RETURN});
    EXPECT_EQ(Inventory, 37);
    Press({KEY_LEFT, KEY_RETURN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_RETURN});
    EXPECT_EQ(Inventory, 0);
    EXPECT_EQ(Cells[0], (_INVENTORY{ID_COAL, 0, 40}));
    // The record itself is untouched while the screen is open.
    EXPECT_EQ(Chests[3][0], (_INVENTORY{ID_COAL, 0, 40}));
    EXPECT_EQ(Chests[3][1], Empty);

    Leave(KEY_ESCAPE);
    EXPECT_EQ(Chests[3][0], Empty);
    EXPECT_EQ(Chests[3][1], (_INVENTORY{ID_WOODEN_AXE, 0, 1}));

    OpenChest(3);
    EXPECT_EQ(Cells[36], Empty);
    EXPECT_EQ(Cells[37], (_INVENTORY{ID_WOODEN_AXE, 0, 1}));
    EXPECT_EQ(Cells[0], (_INVENTORY{ID_COAL, 0, 40}));
    // I closes the chest screen too, writing the record back first.
    FramesFor(192);
    Press({KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_DELETE});
    Leave(KEY_I);
    EXPECT_EQ(Chests[3][1], Empty);
}

TEST_F(ItemScreen, TwoChestsKeepSeparateContents)
{
    SetNumOfChests(2);
    SetChestCell(0, 0, {ID_DIRT, 0, 10});
    SetChestCell(1, 0, {ID_TORCH, 0, 20});

    OpenChest(0);
    FramesFor(192);
    Press({KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_DELETE});
    Leave(KEY_ESCAPE);

    OpenChest(1);
    EXPECT_EQ(Cells[36], (_INVENTORY{ID_TORCH, 0, 20}));
    FramesFor(192);
    Press({KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_RIGHT, KEY_SPACE}); // nothing picked: no effect
    SetCell(0, {ID_COAL, 0, 2});
    Press({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_LEFT, KEY_RETURN});
    Press({KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_RIGHT, KEY_RETURN});
    Leave(KEY_ESCAPE);

    EXPECT_EQ(Chests[0][0], Empty);
    EXPECT_EQ(Chests[0][1], Empty);
    EXPECT_EQ(Chests[1][0], (_INVENTORY{ID_TORCH, 0, 20}));
    EXPECT_EQ(Chests[1][1], (_INVENTORY{ID_COAL, 0, 2}));
    EXPECT_EQ(Cells[0], Empty);
}

TEST_F(ItemScreen, LeavingTheInventoryScreenLeavesTheChestsAlone)
{
    SetChestCell(0, 0, {ID_DIRT, 0, 10});
    SetCell(36, {ID_COAL, 0, 1}); // left over from a chest screen
    SetOpenChestRecord(0);
    Leave(KEY_ESCAPE);
    EXPECT_EQ(Chests[0][0], (_INVENTORY{ID_DIRT, 0, 10}));
}

TEST_F(ItemScreen, TheScreenNamesTheItemUnderTheCursorInEitherLanguage)
{
    SetCell(0, {ID_WOODEN_AXE, 0, 1});
    SetCell(38, {ID_COAL, 0, 12});
    struct Case {
        uint8_t state, cursor, lang;
        const char* title;
        const char* name;  // nullptr: an empty cell shows no name
    } cases[] = {
        {STATE_INVENTORY, 0, 1, "Inventario", "Ascia di legno"},
        {STATE_INVENTORY, 0, 2, "Inventory", "Wooden axe"},
        {STATE_INVENTORY, 1, 1, "Inventario", nullptr},
        {STATE_CHEST, 38, 1, "Baule", "Carbone"},
        {STATE_CHEST, 38, 2, "Chest", "Coal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " cursor " << int(c.cursor));
        Open(c.state, c.cursor);
        SetLanguage(c.lang);
        Frame();
        EXPECT_TRUE(HasText(c.title));
        // The title, any counts, the footer and the name when there is one.
        bool named = false;
        for (const RecordedCall& call : lastCalls_) {
            if (call.kind != CallKind::Text || call.x != 400 || call.y != 520) continue;
            named = named || !call.text.empty();
            if (c.name != nullptr) {
                EXPECT_EQ(call.text, c.name);
            }
        }
        EXPECT_EQ(named, c.name != nullptr);
    }
    // The chest cell's count, on a pale plate that keeps it readable on a dark icon.
    EXPECT_TRUE(HasText("12"));
    bool plate = false;
    for (const RecordedCall& call : lastCalls_)
        if (call.kind == CallKind::SpriteDraw && call.slot == 13 && call.x == 297 && call.y == 262) plate = true;
    EXPECT_TRUE(plate);
}

}  // namespace
