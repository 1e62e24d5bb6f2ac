// Mining and placing on small hand-built worlds: the tables, the tool rule
// and timing, collecting, chests and torches that come off with their
// block, and placing with its facings and refusals. The rules are stepped
// directly with a scripted target and clock; one test goes through the
// frame loop, where the target comes from drawing the world.
#include <gtest/gtest.h>

#include <cstring>

#include "app/hud.h"
#include "core/catalogue.h"
#include "core/recipes.h"
#include "game/crafting.h"
#include "core/state.h"
#include "core/tools.h"
#include "core/world.h"
#include "game/input.h"
#include "game/items.h"
#include "game/mining.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"
#include "render/geometry.h"
#include "render/scene.h"
#include "game/targeting.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"
#include "tests/worldgen_fixture.h"
#include "worldgen/daycycle.h"

namespace {

constexpr uint8_t WoodenPickaxe = ID_WOODEN_PICKAXE, WoodenAxe = ID_WOODEN_AXE;
constexpr uint8_t GoldenPickaxe = 53, PlatinumPickaxe = 54, DiamondPickaxe = 71, WoodenSword = 48;

TEST(MiningTables, TimesLevelsAndToolKinds)
{
    SetupBlockResistance();
    SetupToolSettings();
    struct Case {
        uint8_t block, tool;
        bool mines;
        float ms;
    } cases[] = {
        {ID_GABBRO, WoodenPickaxe, true, 1000.0f},
        {ID_GABBRO, PlatinumPickaxe, true, 11000.0f / 24.0f},
        {ID_DIRT, WoodenPickaxe, true, 7000.0f / 11.0f},
        {ID_DIAMOND, GoldenPickaxe, false, 0},
        {ID_DIAMOND, PlatinumPickaxe, true, 30000.0f / 24.0f},
        {ID_DIAMOND, DiamondPickaxe, true, 30000.0f / 26.0f},
        {ID_SPERRYLITE, GoldenPickaxe, true, 22000.0f / 21.0f},
        {ID_SPERRYLITE, 52, false, 0},            // silver: level 5 of 6
        {ID_RAW_WOOD, WoodenPickaxe, false, 0},   // wood needs an axe
        {ID_RAW_WOOD, WoodenAxe, true, 11000.0f / 9.0f},
        {ID_GABBRO, WoodenAxe, false, 0},
        {ID_GLASS, WoodenAxe, true, 1000.0f},
        {ID_GABBRO, WoodenSword, false, 0},
        {ID_GABBRO, 0, false, 0},                 // by hand
        // Placed snippets come back with any pickaxe, as hard as their ores.
        {ID_COPPER_SNIPPET, WoodenPickaxe, true, 16000.0f / 11.0f},
        {ID_TUNGSTEN_SNIPPET, WoodenPickaxe, true, 17000.0f / 11.0f},
        {ID_TUNGSTEN_SNIPPET, 61, false, 0},      // platinum axe
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanMine(c.block, c.tool), c.mines) << int(c.block) << " with " << int(c.tool);
        if (c.mines) {
            EXPECT_FLOAT_EQ(MiningTime(c.block, c.tool), c.ms) << int(c.block) << " with " << int(c.tool);
        }
    }
}

// A floor of gabbro, top layer 99, the player standing on it at (500.5,
// 500.5); the rules are stepped with the target set by hand.
class Mining : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FreshGrid());
        SetupBlockResistance();
        SetupToolSettings();
        FillBox(490, 510, 95, 99, 490, 510, {ID_GABBRO, 0});
        PlaceCamera(500.5f, 100.9001f, 500.5f);
        ClearCells();
        for (int r = 0; r < NumChestRecords; r++)
            for (int c = 0; c < ChestCells; c++) SetChestCell(r, c, {0, 0, 0});
        SetNumOfChests(0);
        SetCell(0, {WoodenPickaxe, 0, 1});
        SetCell(1, {WoodenAxe, 0, 1});
        SelectCell(0);
        SetFreeCells(34);
        SetMining(0);
        SetCrackStage(0);
        SetLastMined(-1.0f, -1.0f, -1.0f, LastSelectedBlockValue, 255);
        SetGameClock(10000);
        OpenMenuGate();
        ChangeScreen(STATE_PLAYING);
    }
    static void Target(int x, int y, int z, uint8_t face = 2)
    {
        SetTarget(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        SetNewBlockFace(face);
    }
    // Holds the left button for `ms` in frames of `step`.
    static void Mine(int32_t ms, int32_t step = 10)
    {
        for (int32_t t = 0; t <= ms; t += step) {
            SetMouseButtons(1, RBbuf, RBFresh);
            MineBlock();
            SetGameClock(fTime + step, step);
        }
        SetMouseButtons(0, RBbuf, RBFresh);
    }
    static void Place()
    {
        SetMouseButtons(LBbuf, 1, RBFresh);
        PlaceBlock();
        SetMouseButtons(LBbuf, 0, RBFresh);
    }
    static _WORLD& Cell(int x, int y, int z) { return CellAt(x, y, z); }
};

TEST_F(Mining, GabbroTakesASecondWithTheWoodenPickaxeAndYieldsCobble)
{
    Target(500, 99, 500);
    SetMouseButtons(1, RBbuf, RBFresh);
    MineBlock(); // the first frame only records the target
    EXPECT_EQ(IsMining, 0);
    int32_t start = fTime;
    uint8_t lastStage = 0;
    while (Cell(500, 99, 500).BlockValue != 0) {
        SetGameClock(fTime + 10, 10);
        SetMouseButtons(1, RBbuf, RBFresh);
        MineBlock();
        EXPECT_GE(Breaking, lastStage);
        lastStage = Breaking;
        ASSERT_LT(fTime - start, 2000);
    }
    EXPECT_EQ(fTime - start, 1010); // mining starts counting in the second frame
    EXPECT_EQ(lastStage, 7);
    EXPECT_EQ(IsMining, 0);
    EXPECT_EQ(Cells[2].BlockValue, ID_COBBLE);
    EXPECT_EQ(Cells[2].Quantity, 1);
}

TEST_F(Mining, TheWrongToolOrAFullInventoryMinesNothing)
{
    struct Case {
        const char* name;
        uint8_t block, cell, freeCells;
    } cases[] = {
        {"an axe on gabbro", ID_GABBRO, 1, 34},
        {"a pickaxe on wood", ID_RAW_WOOD, 0, 34},
        {"an empty hand", ID_GABBRO, 5, 34},
        {"a full inventory", ID_GABBRO, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Cell(500, 99, 500) = {c.block, 0};
        SelectCell(c.cell);
        SetFreeCells(c.freeCells);
        Target(500, 99, 500);
        Mine(3000);
        EXPECT_EQ(Cell(500, 99, 500).BlockValue, c.block) << c.name;
        EXPECT_EQ(IsMining, 0) << c.name;
    }
}

TEST_F(Mining, SwitchingTheHotBarCellOrTheTargetRestarts)
{
    SetCell(2, {WoodenPickaxe, 0, 1});
    Target(500, 99, 500);
    Mine(800);
    EXPECT_EQ(Cell(500, 99, 500).BlockValue, ID_GABBRO);
    SelectCell(2); // the same kind of tool in another cell
    Mine(800);
    EXPECT_EQ(Cell(500, 99, 500).BlockValue, ID_GABBRO);
    Target(501, 99, 500);
    Mine(500);
    Target(500, 99, 500);
    Mine(800);
    EXPECT_EQ(Cell(500, 99, 500).BlockValue, ID_GABBRO);
    Mine(300);
    EXPECT_EQ(Cell(500, 99, 500).BlockValue, 0);
}

TEST_F(Mining, ABlockAcrossTheSeamIsMinedInTheWorld)
{
    FillBox(995, 1004, 99, 99, 495, 505, {ID_DIRT, 0});
    Target(1000, 99, 500); // drawn beyond the edge: the cell at x 0
    Mine(700);
    EXPECT_EQ(Cell(0, 99, 500).BlockValue, 0);
    EXPECT_EQ(Cells[2].BlockValue, ID_DIRT);
}

TEST_F(Mining, TorchesComeOffWithTheirBlockIntoAnExistingStack)
{
    // A block with torches on +x (hanging on it), on top, and one on -x that
    // hangs on another block.
    Cell(500, 101, 500) = {ID_PLANKS, 0};
    Cell(501, 101, 500) = {ID_TORCH, 2};
    Cell(500, 102, 500) = {ID_TORCH, 0};
    Cell(499, 101, 500) = {ID_TORCH, 2};
    SetCell(5, {ID_TORCH, 0, 249});
    SetCell(7, {ID_TORCH, 0, 10});
    SelectCell(1);
    Target(500, 101, 500);
    Mine(1200);
    EXPECT_EQ(Cell(500, 101, 500).BlockValue, 0);
    EXPECT_EQ(Cell(501, 101, 500).BlockValue, 0);
    EXPECT_EQ(Cell(500, 102, 500).BlockValue, 0);
    EXPECT_EQ(Cell(499, 101, 500).BlockValue, ID_TORCH);
    EXPECT_EQ(Cells[5].Quantity, 250);
    EXPECT_EQ(Cells[7].Quantity, 11);
    EXPECT_EQ(Cells[2].BlockValue, ID_PLANKS);
}

// A block is only mined when its item and every torch on it find a place:
// nothing of it is ever dropped.
TEST_F(Mining, CollectingNeedsRoomForTheBlockAndEveryTorchOnIt)
{
    struct Case {
        const char* what;
        uint8_t torchStack; // quantity of a torch stack in cell 5, 0 for none
        bool secondEmpty;   // a second empty cell besides cell 35
        bool mined;
    } const cases[] = {
        {"one empty cell and no torch stack", 0, false, false},
        {"a torch stack with room for one of two", 249, false, false},
        {"a torch stack with room for both", 248, false, true},
        {"a second empty cell", 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int i = 2; i < PlayerCells; i++) SetCell(i, {ID_DIRT, 0, 250});
        SetCell(35, {0, 0, 0});
        if (c.secondEmpty) SetCell(20, {0, 0, 0});
        if (c.torchStack != 0) SetCell(5, {ID_TORCH, 0, c.torchStack});
        SetFreeCells(c.secondEmpty ? 2 : 1);
        Cell(500, 101, 500) = {ID_PLANKS, 0};
        Cell(501, 101, 500) = {ID_TORCH, 2};
        Cell(500, 102, 500) = {ID_TORCH, 0};
        SelectCell(1);
        Target(500, 101, 500);
        Mine(1500);
        if (c.mined) {
            EXPECT_EQ(Cell(500, 101, 500).BlockValue, 0);
            EXPECT_EQ(Cells[c.secondEmpty ? 20 : 35].BlockValue, ID_PLANKS);
            const int torches = c.torchStack != 0 ? Cells[5].Quantity - c.torchStack : Cells[35].Quantity;
            EXPECT_EQ(torches, 2);
        } else {
            EXPECT_EQ(Cell(500, 101, 500).BlockValue, ID_PLANKS);
            EXPECT_EQ(Cell(501, 101, 500).BlockValue, ID_TORCH);
            EXPECT_EQ(Cell(500, 102, 500).BlockValue, ID_TORCH);
            EXPECT_EQ(Cells[35].BlockValue, 0);
            EXPECT_EQ(IsMining, 0);
        }
    }
}

// A placed snippet is mined back into the inventory.
TEST_F(Mining, PlacedSnippetsAreMinedBack)
{
    for (uint8_t snippet : {ID_COPPER_SNIPPET, ID_TUNGSTEN_SNIPPET}) {
        SCOPED_TRACE(int(snippet));
        SetUp();
        SetCell(2, {snippet, 0, 1});
        SelectCell(2);
        Target(503, 99, 500, 2);
        Place();
        ASSERT_EQ(Cell(503, 100, 500).BlockValue, snippet);
        ASSERT_EQ(Cells[2].BlockValue, 0);
        SelectCell(0);
        Target(503, 100, 500);
        Mine(1700);
        EXPECT_EQ(Cell(503, 100, 500).BlockValue, 0);
        EXPECT_EQ(Cells[2].BlockValue, snippet);
        EXPECT_EQ(Cells[2].Quantity, 1);
    }
}

// Mining needs an outlined block, not a free face beside it; placing needs
// the free face.
TEST_F(Mining, AnOutlinedBlockWithNoFreeFaceIsMinedButNothingIsPlacedOnIt)
{
    SetCell(2, {ID_COBBLE, 0, 5});
    SelectCell(2);
    Target(500, 99, 500, 0);
    Place();
    EXPECT_EQ(Cells[2].Quantity, 5);
    SelectCell(0);
    Mine(1100);
    EXPECT_EQ(Cell(500, 99, 500).BlockValue, 0);
    EXPECT_EQ(Cells[2].Quantity, 6); // gabbro yields cobble
}

TEST_F(Mining, TorchesWithNoStackTakeTheFirstEmptyCell)
{
    ReturnTorches(3);
    EXPECT_EQ(Cells[2].BlockValue, ID_TORCH);
    EXPECT_EQ(Cells[2].Quantity, 3);
}

TEST_F(Mining, ABrokenChestDropsItsRecordAndTheOthersKeepTheirContents)
{
    // Three chests with one marked stack each; the middle one is broken.
    for (uint8_t r = 0; r < 3; r++) {
        Cell(495 + 2 * r, 100, 500) = {ID_CHEST, r};
        SetChestCell(r, 0, {ID_COAL, 0, static_cast<uint8_t>(10 + r)});
    }
    SetNumOfChests(3);
    SelectCell(1);
    Target(497, 100, 500);
    Mine(2000);
    EXPECT_EQ(Cell(497, 100, 500).BlockValue, 0);
    EXPECT_EQ(NumOfChests, 2);
    EXPECT_EQ(Cells[2].BlockValue, ID_CHEST);
    // Each remaining chest still names its own contents.
    EXPECT_EQ(Chests[Cell(495, 100, 500).BlockOptions][0].Quantity, 10);
    EXPECT_EQ(Chests[Cell(499, 100, 500).BlockOptions][0].Quantity, 12);
    EXPECT_EQ(Chests[2][0].Quantity, 0); // the last record is cleared
}

TEST_F(Mining, PlacingGoesOnTheClickedFaceAndTheLastItemEmptiesTheCell)
{
    SetCell(2, {ID_COBBLE, 0, 2});
    SelectCell(2);
    Target(503, 99, 500, 2); // on top of the floor, away from the player
    Place();
    EXPECT_EQ(Cell(503, 100, 500).BlockValue, ID_COBBLE);
    EXPECT_EQ(Cells[2].Quantity, 1);
    Target(503, 100, 500, 5); // its +x face
    Place();
    EXPECT_EQ(Cell(504, 100, 500).BlockValue, ID_COBBLE);
    EXPECT_EQ(Cells[2].BlockValue, 0);
    EXPECT_EQ(Cells[2].Quantity, 0);
}

TEST_F(Mining, PlacingIsRefusedWhereItCannotGo)
{
    struct Case {
        const char* name;
        uint8_t item, face;
        int x, y, z;       // target
        int nx, ny, nz;    // where the block would go
    } cases[] = {
        {"into the player", ID_COBBLE, 2, 500, 99, 500, 500, 100, 500},
        {"an item that is no block", ID_STICK, 2, 503, 99, 500, 503, 100, 500},
        {"a tool", WoodenPickaxe, 2, 503, 99, 500, 503, 100, 500},
        {"a torch under a block", ID_TORCH, 1, 503, 99, 500, 503, 98, 500},
        {"a torch on glass", ID_TORCH, 2, 505, 100, 500, 505, 101, 500},
    };
    for (const Case& c : cases) {
        SetUp();
        Cell(505, 100, 500) = {ID_GLASS, 0};
        Cell(503, 98, 500) = {0, 0}; // room under the floor's top
        SetCell(2, {c.item, 0, 5});
        SelectCell(2);
        Target(c.x, c.y, c.z, c.face);
        Place();
        EXPECT_EQ(Cell(c.nx, c.ny, c.nz).BlockValue, 0) << c.name;
        EXPECT_EQ(Cells[2].Quantity, 5) << c.name;
    }
}

TEST_F(Mining, FurnacesAndChestsFaceThePlayerOrTheLastFreeSide)
{
    // On top of a block with only -x free around the new cell: faces -x.
    FillBox(510, 512, 100, 100, 510, 512, {ID_GABBRO, 0});
    Cell(511, 100, 511) = {0, 0};
    Cell(510, 100, 511) = {0, 0};
    SetCell(2, {ID_FURNACE, 0, 2});
    SetCell(3, {ID_CHEST, 7, 2});
    SelectCell(2);
    Target(511, 99, 511, 2);
    Place();
    EXPECT_EQ(Cell(511, 100, 511).BlockValue, ID_FURNACE);
    EXPECT_EQ(Cell(511, 100, 511).BlockOptions, 1);

    // Clicked on a +z face with +z free: toward +z.
    Target(503, 100, 500, 6);
    Cell(503, 100, 500) = {ID_GABBRO, 0};
    Place();
    EXPECT_EQ(Cell(503, 100, 501).BlockOptions, 3);

    // A chest on the -x face: value 68, a fresh record.
    SelectCell(3);
    Cell(507, 100, 500) = {ID_GABBRO, 0};
    Target(507, 100, 500, 4);
    Place();
    EXPECT_EQ(Cell(506, 100, 500).BlockValue, ID_CHEST_WEST);
    EXPECT_EQ(Cell(506, 100, 500).BlockOptions, 0);
    EXPECT_EQ(NumOfChests, 1);
}

// At the x seam the neighbour across it is the world's other edge: free
// or taken like any other when a facing is chosen.
TEST_F(Mining, FacingsReadTheNeighbourAcrossTheSeam)
{
    struct Case {
        const char* what;
        uint8_t item, face;
        int x;                    // the new cell's x; y 100, z 500
        int blockedX, blockedZ;   // neighbours (x offset, z offset) filled with gabbro
        uint8_t value, options;   // what is placed
    } const cases[] = {
        // On top, every side but +x (across the seam) taken: it faces +x.
        {"a furnace at 999 facing across", ID_FURNACE, 2, 999, 0, 0, ID_FURNACE, 2},
        {"a chest at 999 facing across", ID_CHEST, 2, 999, 0, 0, ID_CHEST_EAST, 0},
        // Clicked on the -x face at x 0: toward 999, which is free.
        {"a furnace at 0 toward the free side across", ID_FURNACE, 4, 0, -1, -1, ID_FURNACE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int below = 99;
        Cell(c.x, below, 500) = {ID_GABBRO, 0};
        if (c.blockedX == 0) {
            Cell(c.x - 1, 100, 500) = {ID_GABBRO, 0};
            Cell(c.x, 100, 501) = {ID_GABBRO, 0};
            Cell(c.x, 100, 499) = {ID_GABBRO, 0};
        }
        SetCell(2, {c.item, 0, 1});
        SelectCell(2);
        if (c.face == 2) {
            Target(c.x, below, 500, 2);
        } else {
            Cell(c.x + 1, 100, 500) = {ID_GABBRO, 0}; // the block clicked on
            Target(c.x + 1, 100, 500, c.face);
        }
        Place();
        EXPECT_EQ(Cell(c.x, 100, 500).BlockValue, c.value);
        EXPECT_EQ(Cell(c.x, 100, 500).BlockOptions, c.options);
    }
}

TEST_F(Mining, NoChestIsPlacedWhileEveryRecordIsInUse)
{
    SetNumOfChests(255);
    SetCell(2, {ID_CHEST, 0, 1});
    SelectCell(2);
    Target(503, 99, 500, 2);
    Place();
    EXPECT_EQ(Cell(503, 100, 500).BlockValue, 0);
    EXPECT_EQ(Cells[2].Quantity, 1);
    EXPECT_EQ(NumOfChests, 255);
}

TEST_F(Mining, TorchesHangOnTheSideTheyWerePlacedAgainst)
{
    const struct {
        uint8_t face, options;
        int dx, dy, dz;
    } cases[] = {{2, 0, 0, 1, 0}, {3, 1, 0, 0, -1}, {5, 2, 1, 0, 0}, {4, 3, -1, 0, 0}, {6, 4, 0, 0, 1}};
    for (const auto& c : cases) {
        SetUp();
        Cell(503, 101, 500) = {ID_GABBRO, 0};
        SetCell(2, {ID_TORCH, 0, 3});
        SelectCell(2);
        Target(503, 101, 500, c.face);
        Place();
        const _WORLD& torch = Cell(503 + c.dx, 101 + c.dy, 500 + c.dz);
        EXPECT_EQ(torch.BlockValue, ID_TORCH) << int(c.face);
        EXPECT_EQ(torch.BlockOptions, c.options) << int(c.face);
    }
}

// Through the frame loop: looking straight down with the wooden pickaxe,
// the left button held mines the block underfoot within its time.
class MiningInPlay : public PlayingTest {
protected:
    void SetUp() override {}
};

TEST_F(MiningInPlay, HoldingTheLeftButtonMinesTheBlockUnderfoot)
{
    StartPlaying(ID_DIRT);
    ClearCells();
    SetCell(0, {WoodenAxe, 0, 1});
    SetCell(1, {WoodenPickaxe, 0, 1});
    SelectCell(1);
    // Off the corner of four blocks, looking straight down.
    PlaceCamera(500.2f, yTransCamera, 500.2f);
    TurnCamera(xzRotCamera, -1.5707964f);
    Frame();
    headless::HoldButton(0);
    int32_t held = 0;
    while (CellAt(500, 99, 500).BlockValue != 0 && held < 3000) {
        Frame(16);
        held += 16;
    }
    headless::HoldButton(0, false);
    EXPECT_EQ(CellAt(500, 99, 500).BlockValue, 0);
    EXPECT_LE(held, 700); // 7000 / 11 ms and a frame or two
    EXPECT_EQ(Cells[2].BlockValue, ID_DIRT);
}

// A block in the top row, seen from above, has no free face to place on,
// yet it is outlined and mined.
TEST_F(MiningInPlay, ABlockInTheTopRowIsMinedFromAbove)
{
    StartPlaying(ID_DIRT);
    FillBox(495, 505, 199, 199, 495, 505, {ID_DIRT, 0});
    ClearCells();
    SetCell(0, {WoodenPickaxe, 0, 1});
    SelectCell(0);
    PlaceCamera(500.2f, 200.9001f, 500.2f);
    TurnCamera(xzRotCamera, -1.5707964f);
    Frame();
    EXPECT_EQ(SelectedBlock[1], 199.0f);
    EXPECT_EQ(NewBlock, 0);
    headless::HoldButton(0);
    int32_t held = 0;
    while (CellAt(500, 199, 500).BlockValue != 0 && held < 3000) {
        Frame(16);
        held += 16;
    }
    headless::HoldButton(0, false);
    EXPECT_EQ(CellAt(500, 199, 500).BlockValue, 0);
    EXPECT_EQ(Cells[1].BlockValue, ID_DIRT);
}

// What the game keeps that the draw step has been seen to touch.
struct Kept {
    float selected[3];
    uint8_t newBlock, isMining, freeCells, createProj, dayTime, state;
    int32_t usedSample, numRecipes;
    float timeLuminance;
    _RECIPE recipes[MaxRecipes];
    _INVENTORY cells[NumCells];
    bool operator==(const Kept& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

Kept KeptNow()
{
    Kept k;
    std::memset(&k, 0, sizeof k);
    std::memcpy(k.selected, SelectedBlock, sizeof k.selected);
    k.newBlock = NewBlock, k.isMining = IsMining, k.freeCells = FreeCells, k.createProj = CreateProj;
    k.dayTime = DayTime, k.state = State, k.usedSample = UsedIndexRectPoint, k.numRecipes = NumRecipes;
    k.timeLuminance = TimeLuminance;
    std::memcpy(k.recipes, Recipes, sizeof k.recipes);
    std::memcpy(k.cells, Cells, sizeof k.cells);
    return k;
}

// Mining and placing act on the target found before the frame was drawn;
// drawing the frame, overlay and recipe panel included, changes none of it,
// even when the player has just switched tools in the middle of mining.
TEST_F(MiningInPlay, DrawingAFrameChangesNothingTheGameKeeps)
{
    StartPlaying(ID_DIRT);
    ClearCells();
    SetCell(0, {WoodenAxe, 0, 1});
    SetCell(1, {WoodenPickaxe, 0, 1});
    SetCell(2, {ID_RAW_WOOD, 0, 4}); // something to craft
    SelectCell(1);
    ShowRecipePanel(1);
    ShowDebugOverlay(1);
    PlaceCamera(500.2f, yTransCamera, 500.2f);
    TurnCamera(xzRotCamera, -1.5707964f);
    headless::HoldButton(0);
    FramesFor(100);
    ASSERT_EQ(IsMining, 1);
    ASSERT_GT(NumRecipes, 0);
    for (uint8_t cell : {1, 0}) {
        SelectCell(cell);
        // Values that a recount, a rebuilt list, a new daylight or a new
        // search would change.
        SetFreeCells(99);
        OfferRecipes(nullptr, 0);
        SetTimeLuminance(0.6f);
        RequestProjection();
        SetNewBlockFace(6);
        const Kept before = KeptNow();
        ASSERT_TRUE(DevBeginScene());
        DrawPlayingScene();
        DrawPlayingOverlay();
        DevEndScene();
        EXPECT_TRUE(KeptNow() == before) << "hot-bar cell " << int(cell);
    }
    // The next frame, before it is drawn, stops the mining the switch ended.
    RefreshDaylight();
    Frame();
    EXPECT_EQ(IsMining, 0);
    headless::HoldButton(0, false);
}

} // namespace
