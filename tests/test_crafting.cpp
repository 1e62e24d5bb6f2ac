// Crafting: the recipe tables, the stations around the player, the list on
// offer, the selection and the craft, driven through the playing frames.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/catalogue.h"
#include "core/recipes.h"
#include "core/state.h"
#include "core/world.h"
#include "game/crafting.h"
#include "game/input.h"
#include "game/items.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"
#include "render/geometry.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"
#include "tests/worldgen_fixture.h"

namespace {

// Compares all three fields of two inventory cells, so two stacks of the same block with different
// options count as different.
bool SameCell(const _INVENTORY& a, const _INVENTORY& b)
{
    return a.BlockValue == b.BlockValue && a.BlockOptions == b.BlockOptions && a.Quantity == b.Quantity;
}

// Two recipes match only if every one of the MaxIngredients slots matches, including the slots
// past NumIngredients, so stray values left in unused slots make the match fail.
bool SameRecipe(const _RECIPE& a, const _RECIPE& b)
{
    for (int s = 0; s < MaxIngredients; s++)
        if (!SameCell(a.Ingredient[s], b.Ingredient[s])) return false;
    return SameCell(a.Product, b.Product) && a.NumIngredients == b.NumIngredients;
}

// Formats a cell as "{value, options, quantity}" for failure messages, e.g. a stack of 3 with
// options 1 prints "{v, 1, 3}".
std::string Describe(const _INVENTORY& c)
{
    return "{" + std::to_string(c.BlockValue) + ", " + std::to_string(c.BlockOptions) + ", " +
           std::to_string(c.Quantity) + "}";
}

// Index in the list on offer of the recipe making `value` with `options`; -1 if absent.
int ListIndexOf(uint8_t value, uint8_t options = 0)
{
    // Searches only the first NumRecipes entries of Recipes, which is the list on offer, not the
    // whole tables; the first match wins.
    for (int r = 0; r < NumRecipes; r++)
        if (Recipes[r].Product.BlockValue == value && Recipes[r].Product.BlockOptions == options) return r;
    return -1;
}

// --- The tables ------------------------------------------------------------------

TEST(RecipeTables, EverySearchedRecordIsWellFormedAndTheSpareRecordsAreEmpty)
{
    // All four tables are set up before any is read, because the loop below walks each of them.
    SetupByHandRecipes();
    SetupCraftingRecipes();
    SetupFurnaceRecipes();
    SetupAnvilRecipes();
    // searched is how many records the game looks through; room is how many records the table has
    // space for. Records in between must stay zeroed.
    struct Table {
        const char* name;
        const _RECIPE* records;
        int searched, room;
    } tables[] = {{"by hand", ByHandRecipes, NumByHandRecipes, ByHandRecords},
                  {"workbench", CraftingRecipes, NumCraftingRecipes, CraftingRecords},
                  {"furnace", FurnaceRecipes, NumFurnaceRecipes, FurnaceRecords},
                  {"anvil", AnvilRecipes, NumAnvilRecipes, AnvilRecords}};
    for (const Table& t : tables) {
        for (int r = 0; r < t.room; r++) {
            const _RECIPE& recipe = t.records[r];
            SCOPED_TRACE(std::string(t.name) + " record " + std::to_string(r));
            if (r >= t.searched) {
                // A spare record must equal a value-initialised recipe in every slot, count and
                // product.
                EXPECT_TRUE(SameRecipe(recipe, _RECIPE{})) << "a spare record must stay empty";
                continue;
            }
            // A searched record has between one and MaxIngredients ingredients.
            ASSERT_GE(recipe.NumIngredients, 1);
            ASSERT_LE(recipe.NumIngredients, MaxIngredients);
            for (int s = 0; s < MaxIngredients; s++) {
                const _INVENTORY& in = recipe.Ingredient[s];
                // Ingredients in use must have a block, a positive quantity and options 0; slots
                // past the count must be all zero, which keeps SameRecipe comparisons exact.
                if (s < recipe.NumIngredients) {
                    EXPECT_NE(in.BlockValue, 0);
                    EXPECT_GT(in.Quantity, 0);
                    EXPECT_EQ(in.BlockOptions, 0);
                } else {
                    EXPECT_TRUE(SameCell(in, {0, 0, 0})) << "slot " << s << " past the count";
                }
            }
            EXPECT_NE(recipe.Product.BlockValue, 0);
            EXPECT_GT(recipe.Product.Quantity, 0);
            // Bricks are the only product allowed non-zero options; the furnace records below use
            // options 1 to 5 for the metal variants.
            if (recipe.Product.BlockValue != ID_BRICKS) {
                EXPECT_EQ(recipe.Product.BlockOptions, 0);
            }
        }
    }
    // The list on offer has exactly enough room for every searched record of all four tables at
    // once, which EveryRecipeAtOnceFillsTheListInTableOrder relies on.
    EXPECT_EQ(MaxRecipes, NumByHandRecipes + NumCraftingRecipes + NumFurnaceRecipes + NumAnvilRecipes);
}

TEST(RecipeTables, RecordsThatMatter)
{
    SetupByHandRecipes();
    SetupFurnaceRecipes();
    SetupAnvilRecipes();
    // Fills the slots in the order given and counts them as it goes, leaving later slots zero so
    // the result compares slot for slot with a real table record.
    auto make = [](_INVENTORY product, std::initializer_list<_INVENTORY> ingredients) {
        _RECIPE recipe{};
        for (const _INVENTORY& in : ingredients) recipe.Ingredient[recipe.NumIngredients++] = in;
        recipe.Product = product;
        return recipe;
    };
    struct Case {
        const char* what;
        // Held by reference, so each case reads the live table record that the Setup calls filled
        // in.
        const _RECIPE& actual;
        _RECIPE expected;
    } cases[] = {
        {"workbench by hand", ByHandRecipes[0], make({ID_WORKBENCH, 0, 1}, {{ID_RAW_WOOD, 0, 4}})},
        {"torches by hand", ByHandRecipes[1], make({ID_TORCH, 0, 5}, {{ID_STICK, 0, 1}, {ID_COAL, 0, 1}})},
        {"stick by hand", ByHandRecipes[3], make({ID_STICK, 0, 1}, {{ID_PLANKS, 0, 2}})},
        {"copper cut", FurnaceRecipes[19], make({ID_COPPER_SNIPPET, 0, 9}, {{ID_COPPER_INGOT, 0, 2}})},
        {"copper melted", FurnaceRecipes[20], make({ID_COPPER_INGOT, 0, 2}, {{ID_COPPER_SNIPPET, 0, 9}})},
        {"glass with coal", FurnaceRecipes[25], make({ID_GLASS, 0, 3}, {{ID_SILICA, 0, 1}, {ID_COAL, 0, 2}})},
        {"glass with petroleum", FurnaceRecipes[26], make({ID_GLASS, 0, 3}, {{ID_SILICA, 0, 1}, {ID_PETROLEUM, 0, 1}})},
        {"stone bricks", FurnaceRecipes[27], make({ID_BRICKS, 0, 2}, {{ID_COBBLE, 0, 3}})},
        {"copper bricks", FurnaceRecipes[28], make({ID_BRICKS, 1, 2}, {{ID_COBBLE, 0, 2}, {ID_COPPER_INGOT, 0, 1}})},
        {"iron bricks", FurnaceRecipes[29], make({ID_BRICKS, 2, 2}, {{ID_COBBLE, 0, 2}, {ID_IRON_INGOT, 0, 1}})},
        {"silver bricks", FurnaceRecipes[30], make({ID_BRICKS, 3, 2}, {{ID_COBBLE, 0, 2}, {ID_SILVER_INGOT, 0, 1}})},
        {"gold bricks", FurnaceRecipes[31], make({ID_BRICKS, 4, 2}, {{ID_COBBLE, 0, 2}, {ID_GOLD_INGOT, 0, 1}})},
        {"platinum bricks", FurnaceRecipes[32],
         make({ID_BRICKS, 5, 2}, {{ID_COBBLE, 0, 2}, {ID_PLATINUM_INGOT, 0, 1}})},
        {"steel from iron with petroleum", FurnaceRecipes[18],
         make({ID_STEEL_INGOT, 0, 2}, {{ID_IRON_INGOT, 0, 2}, {ID_CEMENTITE, 0, 1}, {ID_COPPER_SNIPPET, 0, 1},
                                       {ID_TUNGSTEN_SNIPPET, 0, 2}, {ID_PETROLEUM, 0, 1}})},
        {"diamond pickaxe", AnvilRecipes[18],
         make({ID_DIAMOND_PICKAXE, 0, 1}, {{ID_PLATINUM_PICKAXE, 0, 1}, {ID_PLATINUM_INGOT, 0, 5},
                                           {ID_DIAMOND, 0, 8}, {ID_STEEL_INGOT, 0, 20}})},
    };
    for (const Case& c : cases) EXPECT_TRUE(SameRecipe(c.actual, c.expected)) << c.what;
    // Bricks come from nowhere else.
    for (const _RECIPE* table : {ByHandRecipes, CraftingRecipes, AnvilRecipes})
        for (int r = 0; r < 5; r++) EXPECT_NE(table[r].Product.BlockValue, ID_BRICKS);
}

// --- In play ---------------------------------------------------------------------

// The playing state on a floor of gabbro (top layer 99) with the recipe
// panel on, the camera at (500.5, 100.9, 500.5), so the stations are looked
// for in x 497..503, y 97..103, z 497..503. The inventory starts empty.
class Crafting : public PlayingTest {
protected:
    void SetUp() override
    {
        // The inventory is emptied and the recipe panel shown before the first frame, so each test
        // starts with an empty list on offer.
        StartPlaying();
        ClearCells();
        ShowRecipePanel(1);
        Frame();
    }
    // One frame with Enter held.
    void Enter(int32_t ms = 16) { Tap(KEY_RETURN, ms); }
    // How many of `value` the player's 36 cells hold, any options.
    static int Held(uint8_t value)
    {
        // Counts only cells 0..35, so anything in an open chest's cells from 36 upward is left
        // out.
        int total = 0;
        for (int i = 0; i < 36; i++)
            if (Cells[i].BlockValue == value) total += Cells[i].Quantity;
        return total;
    }
};

TEST_F(Crafting, AwayFromStationsOnlyTheByHandRecipesAreOffered)
{
    // Enough of everything for every recipe of every table.
    const uint8_t stock[] = {ID_RAW_WOOD, ID_STICK, ID_COAL, ID_PLANKS, ID_COBBLE, ID_IRON_INGOT};
    // 250 of each of the six stock items, far more than any by-hand recipe needs.
    for (int i = 0; i < 6; i++) SetCell(i, {stock[i], 0, 250});
    Frame();
    // With no station in reach, the list on offer is the by-hand table in table order.
    ASSERT_EQ(NumRecipes, NumByHandRecipes);
    for (int r = 0; r < NumByHandRecipes; r++) EXPECT_TRUE(SameRecipe(Recipes[r], ByHandRecipes[r])) << r;
    EXPECT_EQ(IsNearCrafting + IsNearFurnace + IsNearAnvil, 0);
}

TEST_F(Crafting, AStationCountsWithinThreeCellsOfTheTruncatedCameraOnEachAxis)
{
    struct Case {
        int x, y, z;
        bool found;
    } cases[] = {
        {503, 97, 497, true},   // the far corner of the cube
        {497, 103, 503, true},
        {504, 100, 500, false}, // one past on x
        {500, 96, 500, false},  // one below
        {500, 100, 496, false}, // one past on z
    };
    // 12 cobble and 2 raw wood: too little wood for a workbench (4), but enough for planks, and
    // enough cobble for the workbench's furnace recipe checked at the end.
    SetCell(0, {ID_COBBLE, 0, 12});
    SetCell(1, {ID_RAW_WOOD, 0, 2});
    for (uint8_t station : {ID_WORKBENCH, ID_FURNACE, ID_ANVIL}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(station) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " +
                         std::to_string(c.z));
            // The cell is saved and put back after each case, so every case starts from the plain
            // gabbro floor.
            const _WORLD before = World[c.x][c.y][c.z];
            World[c.x][c.y][c.z] = {station, 0};
            // Calling CreateRecipeList directly, with no frame, is enough to set the three
            // near-station flags.
            CreateRecipeList();
            // Only the flag of the placed station may be set, and only when the case lies inside
            // 497..503 on every axis.
            EXPECT_EQ(IsNearCrafting, station == ID_WORKBENCH && c.found);
            EXPECT_EQ(IsNearFurnace, station == ID_FURNACE && c.found);
            EXPECT_EQ(IsNearAnvil, station == ID_ANVIL && c.found);
            World[c.x][c.y][c.z] = before;
        }
    }
    // Near a workbench, its furnace recipe follows the by-hand ones.
    World[502][100][501] = {ID_WORKBENCH, 0};
    Frame();
    ASSERT_EQ(NumRecipes, 2);
    EXPECT_EQ(Recipes[0].Product.BlockValue, ID_PLANKS);
    EXPECT_EQ(Recipes[1].Product.BlockValue, ID_FURNACE);
}

TEST_F(Crafting, NearAFurnaceItsRecipesFollowTheByHandOnesInTableOrder)
{
    SetCell(0, {ID_RAW_WOOD, 0, 1});
    SetCell(1, {ID_COBBLE, 0, 3});
    SetCell(2, {ID_COPPER_INGOT, 0, 2});
    SetCell(3, {ID_GOLD_INGOT, 0, 1});
    // The furnace replaces the floor block at y 99 under the camera; its options value of 2 does
    // not stop it counting as a furnace.
    World[500][99][500] = {ID_FURNACE, 2}; // under the player's feet
    Frame();
    // 1 raw wood gives planks but not a workbench. 2 copper ingots give snippets. The 3 cobble
    // satisfy stone bricks (3) and both metal brick recipes (2 each), because each recipe is
    // checked against the whole stock on its own.
    ASSERT_EQ(NumRecipes, 5);
    EXPECT_TRUE(SameRecipe(Recipes[0], ByHandRecipes[2])); // planks
    EXPECT_TRUE(SameRecipe(Recipes[1], FurnaceRecipes[19])); // copper snippets
    EXPECT_TRUE(SameRecipe(Recipes[2], FurnaceRecipes[27])); // stone bricks
    EXPECT_TRUE(SameRecipe(Recipes[3], FurnaceRecipes[28])); // copper bricks
    EXPECT_TRUE(SameRecipe(Recipes[4], FurnaceRecipes[31])); // gold bricks
}

TEST_F(Crafting, EveryRecipeAtOnceFillsTheListInTableOrder)
{
    const uint8_t stock[] = {ID_RAW_WOOD,     ID_STICK,        ID_COAL,         ID_PLANKS,          ID_COBBLE,
                             ID_IRON_INGOT,   ID_SCHEELITE,    ID_QUARTZ,       ID_CUPRITE,         ID_HEMATITE,
                             ID_ARGENTITE,    ID_GOLD_ORE,     ID_COPPER_SNIPPET, ID_SPERRYLITE,    ID_PETROLEUM,
                             ID_CEMENTITE,    ID_TUNGSTEN_SNIPPET, ID_COPPER_INGOT, ID_TUNGSTEN_INGOT, ID_SAND,
                             ID_SILICA,       ID_SILVER_INGOT, ID_GOLD_INGOT,   ID_PLATINUM_INGOT,  ID_STEEL_INGOT,
                             ID_PLATINUM_PICKAXE, ID_DIAMOND};
    int n = 0;
    for (uint8_t value : stock) SetCell(n++, {value, 0, 250});
    World[498][100][502] = {ID_WORKBENCH, 0};
    World[502][101][498] = {ID_FURNACE, 0};
    World[500][102][503] = {ID_ANVIL, 0};
    // 70 is set before the list is built; after the frame the selection is clamped to the last
    // index.
    SetSelectedRecipe(70);
    Frame();
    ASSERT_EQ(NumRecipes, MaxRecipes);
    EXPECT_EQ(SelectedRecipe, MaxRecipes - 1);
    // u walks the list on offer straight through the four tables, one after another, in the same
    // order the game fills it.
    int u = 0;
    for (int r = 0; r < NumByHandRecipes; r++) EXPECT_TRUE(SameRecipe(Recipes[u++], ByHandRecipes[r]));
    for (int r = 0; r < NumCraftingRecipes; r++) EXPECT_TRUE(SameRecipe(Recipes[u++], CraftingRecipes[r]));
    for (int r = 0; r < NumFurnaceRecipes; r++) EXPECT_TRUE(SameRecipe(Recipes[u++], FurnaceRecipes[r]));
    for (int r = 0; r < NumAnvilRecipes; r++) EXPECT_TRUE(SameRecipe(Recipes[u++], AnvilRecipes[r]));
}

// The world wraps: a station three cells away across the x or z seam is as
// near as one on this side; rows outside 0..199 are never looked at.
TEST_F(Crafting, StationsAreFoundAcrossTheWorldsEdge)
{
    struct Case {
        const char* what;
        float cx, cz;
        int x, y, z;
        uint8_t value;
        bool found;
    } const cases[] = {
        {"a furnace across x", 1.5f, 1.5f, 998, 100, 1, ID_FURNACE, true},
        {"an anvil across z", 1.5f, 1.5f, 1, 100, 999, ID_ANVIL, true},
        {"a workbench across both", 1.5f, 1.5f, 999, 99, 999, ID_WORKBENCH, true},
        {"from the far side", 998.9f, 998.9f, 1, 100, 998, ID_WORKBENCH, true},
        {"four cells across x", 1.5f, 1.5f, 997, 100, 1, ID_FURNACE, false},
        {"four cells across z", 998.9f, 998.9f, 998, 100, 2, ID_ANVIL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceCamera(c.cx, 100.5f, c.cz);
        World[c.x][c.y][c.z] = {c.value, 0};
        FindStations();
        EXPECT_EQ(IsNearCrafting + IsNearFurnace + IsNearAnvil, c.found ? 1 : 0);
        World[c.x][c.y][c.z] = {0, 0};
    }
    // Near the top and bottom of the world the rows outside 0..199 are skipped.
    PlaceCamera(998.9f, yTransCamera, 998.9f);
    World[1][100][998] = {ID_WORKBENCH, 0};
    for (float y : {199.5f, 0.5f, -2.0f, 250.0f}) {
        SetEyeHeight(y);
        FindStations();
        EXPECT_EQ(IsNearCrafting + IsNearFurnace + IsNearAnvil, 0) << y;
    }
    // At eye height 201 the window covers rows 198..204. Rows 200..204 are skipped, row 199 is
    // still searched, and z 995 is three cells from 998.
    World[999][199][995] = {ID_WORKBENCH, 0};
    SetEyeHeight(201.0f);
    FindStations();
    EXPECT_EQ(IsNearCrafting, 1);
}

TEST_F(Crafting, AvailabilityCountsEveryStackOfTheInventoryWhateverItsOptions)
{
    // The workbench needs 4 raw wood, matched by block value alone.
    const _RECIPE& workbench = ByHandRecipes[0]; // 4 raw wood
    struct Case {
        const char* what;
        _INVENTORY a, b;
        int cellB;
        bool available;
    } cases[] = {
        {"split over two stacks", {ID_RAW_WOOD, 0, 1}, {ID_RAW_WOOD, 0, 3}, 35, true},
        {"options differ", {ID_RAW_WOOD, 0, 2}, {ID_RAW_WOOD, 7, 2}, 9, true},
        {"one short", {ID_RAW_WOOD, 0, 1}, {ID_RAW_WOOD, 0, 2}, 20, false},
        {"the rest is in the chest", {ID_RAW_WOOD, 0, 3}, {ID_RAW_WOOD, 0, 250}, 36, false},
    };
    for (const Case& c : cases) {
        ClearCells();
        SetCell(4, c.a);
        SetCell(c.cellB, c.b);
        EXPECT_EQ(IsRecipeAvailable(workbench), c.available) << c.what;
    }
}

TEST_F(Crafting, IngredientsAreTakenFromTheLowestCellsAndEmptiedCellsCleared)
{
    // Dirt fills cells 0..2, so the first cell a product can go into is whichever wood cell
    // empties first.
    for (int i = 0; i < 3; i++) SetCell(i, {ID_DIRT, 0, 1});
    SetCell(3, {ID_RAW_WOOD, 0, 2});
    SetCell(7, {ID_RAW_WOOD, 5, 1}); // options do not matter
    SetCell(20, {ID_RAW_WOOD, 0, 3});
    SetCell(36, {ID_RAW_WOOD, 0, 9}); // the open chest's cells are not touched
    Frame();
    ASSERT_EQ(ListIndexOf(ID_WORKBENCH), 0);
    Enter();
    // 2 + 1 + 1: the third stack keeps 2; the product lands in the first empty cell.
    EXPECT_TRUE(SameCell(Cells[3], {ID_WORKBENCH, 0, 1})) << Describe(Cells[3]);
    EXPECT_TRUE(SameCell(Cells[7], {0, 0, 0})) << Describe(Cells[7]);
    EXPECT_TRUE(SameCell(Cells[20], {ID_RAW_WOOD, 0, 2})) << Describe(Cells[20]);
    EXPECT_TRUE(SameCell(Cells[36], {ID_RAW_WOOD, 0, 9}));
    // The craft stamps MenuDelay with the current time; the next Enter or arrow step is measured
    // from this stamp.
    EXPECT_EQ(MenuDelay, fTime);
}

TEST_F(Crafting, ProductsGoOneByOneOntoMatchingStacksThenIntoEmptyCells)
{
    SetCell(0, {ID_TORCH, 0, 248});
    SetCell(1, {ID_STICK, 0, 1});
    SetCell(2, {ID_COAL, 0, 1});
    SetCell(5, {ID_BRICKS, 0, 10}); // stone bricks: copper bricks do not stack on them
    SetCell(6, {ID_COBBLE, 0, 2});
    SetCell(7, {ID_COPPER_INGOT, 0, 1});
    World[497][100][503] = {ID_FURNACE, 0};
    Frame();
    ASSERT_EQ(ListIndexOf(ID_TORCH), 0);
    Enter();
    // Two torches top up the stack; three start a new one where the stick was.
    EXPECT_TRUE(SameCell(Cells[0], {ID_TORCH, 0, 250})) << Describe(Cells[0]);
    EXPECT_TRUE(SameCell(Cells[1], {ID_TORCH, 0, 3})) << Describe(Cells[1]);
    EXPECT_TRUE(SameCell(Cells[2], {0, 0, 0}));

    // Waiting 200 ms clears the gap between crafts before the next Enter.
    FramesFor(200);
    SetSelectedRecipe(ListIndexOf(ID_BRICKS, 1));
    ASSERT_GE(SelectedRecipe, 0);
    Enter();
    // Copper bricks (options 1) skip the stone-brick stack in cell 5 and go to cell 2, the first
    // empty cell, since cells 0 and 1 now hold torches.
    EXPECT_TRUE(SameCell(Cells[2], {ID_BRICKS, 1, 2})) << Describe(Cells[2]);
    EXPECT_TRUE(SameCell(Cells[5], {ID_BRICKS, 0, 10}));
    // The 2 cobble and the 1 copper ingot are used up exactly.
    EXPECT_EQ(Held(ID_COBBLE) + Held(ID_COPPER_INGOT), 0);
}

TEST_F(Crafting, TheDiamondPickaxeUsesUpThePlatinumPickaxe)
{
    SetCell(0, {ID_PLATINUM_PICKAXE, 0, 1});
    SetCell(1, {ID_PLATINUM_INGOT, 0, 5});
    SetCell(2, {ID_DIAMOND, 0, 8});
    SetCell(3, {ID_STEEL_INGOT, 0, 20});
    World[500][103][500] = {ID_ANVIL, 0};
    Frame();
    SetSelectedRecipe(ListIndexOf(ID_DIAMOND_PICKAXE));
    ASSERT_GE(SelectedRecipe, 0);
    Enter();
    // Every ingredient is used up exactly, including the platinum pickaxe in cell 0, so the
    // product takes cell 0 and the other 35 cells end up empty.
    EXPECT_TRUE(SameCell(Cells[0], {ID_DIAMOND_PICKAXE, 0, 1})) << Describe(Cells[0]);
    for (int i = 1; i < 36; i++) EXPECT_EQ(Cells[i].BlockValue, 0) << i;
}

TEST_F(Crafting, UpAndDownStepOncePer175MillisecondsAndStayInTheList)
{
    SetCell(0, {ID_RAW_WOOD, 0, 50});
    SetCell(1, {ID_STICK, 0, 5});
    SetCell(2, {ID_COAL, 0, 5});
    SetCell(3, {ID_PLANKS, 0, 5});
    Frame();
    // Workbench (50 wood), torches (stick and coal), planks (wood), and stick (5 planks give at
    // least 2).
    ASSERT_EQ(NumRecipes, 4);
    headless::HoldKey(KEY_DOWN);
    Frame(); // steps at once: the last menu action is long past
    EXPECT_EQ(SelectedRecipe, 1);
    // Within 160 ms of the first step the selection does not move.
    FramesFor(160);
    EXPECT_EQ(SelectedRecipe, 1);
    Frame(16); // 176 ms after the first step
    EXPECT_EQ(SelectedRecipe, 2);
    FramesFor(1000);
    // Holding on past the last entry leaves the selection at 3 rather than wrapping.
    EXPECT_EQ(SelectedRecipe, 3); // held on at the end of the list
    headless::HoldKey(KEY_DOWN, false);
    headless::HoldKey(KEY_UP);
    FramesFor(2000);
    EXPECT_EQ(SelectedRecipe, 0);
    headless::HoldKey(KEY_UP, false);
}

TEST_F(Crafting, HoldingEnterCraftsAtMostOncePer150Milliseconds)
{
    SetCell(0, {ID_RAW_WOOD, 0, 100});
    Frame();
    SetSelectedRecipe(ListIndexOf(ID_PLANKS));
    ASSERT_GE(SelectedRecipe, 0);
    headless::HoldKey(KEY_RETURN);
    // With the key held, crafts happen at 0, 150 and 300 ms, so three in all: 3 wood are used and
    // 3 × 3 = 9 planks are made.
    for (int i = 0; i < 5; i++) Frame(75); // 0, 75, 150, 225, 300 ms
    headless::HoldKey(KEY_RETURN, false);
    EXPECT_EQ(Held(ID_RAW_WOOD), 97);
    EXPECT_EQ(Held(ID_PLANKS), 9);
}

TEST_F(Crafting, TheLastPossibleCraftDropsTheRecipeAndClampsTheSelection)
{
    SetCell(0, {ID_RAW_WOOD, 0, 4});
    SetCell(1, {ID_PLANKS, 0, 2});
    Frame();
    // 4 wood allow the workbench, any wood allows planks, and 2 planks allow the stick.
    ASSERT_EQ(NumRecipes, 3); // workbench, planks, stick
    SetSelectedRecipe(2);
    Enter();
    EXPECT_EQ(Held(ID_STICK), 1);
    Frame();
    // The stick used both planks, so it drops off the list; the selection at 2 is clamped to the
    // new last index, 1.
    EXPECT_EQ(NumRecipes, 2);
    EXPECT_EQ(ListIndexOf(ID_STICK), -1);
    EXPECT_EQ(SelectedRecipe, 1);

    // With nothing left to make the selection is -1, and no key moves it.
    ClearCells();
    Frame();
    EXPECT_EQ(NumRecipes, 0);
    EXPECT_EQ(SelectedRecipe, -1);
    FramesFor(200);
    for (int key : {KEY_DOWN, KEY_UP, KEY_RETURN}) {
        Tap(key);
        EXPECT_EQ(SelectedRecipe, -1);
        FramesFor(200);
    }
    // All 36 cells are still free, so the Enter tap above made nothing.
    EXPECT_EQ(CountFreeCells(), 36);
}

TEST_F(Crafting, AFullInventoryCraftsNothing)
{
    // The planks would fit on their stack, yet no cell is free.
    SetCell(0, {ID_RAW_WOOD, 0, 10});
    SetCell(1, {ID_PLANKS, 0, 10});
    // Dirt fills cells 2..35, so no cell is empty.
    for (int i = 2; i < 36; i++) SetCell(i, {ID_DIRT, 0, 1});
    Frame();
    SetSelectedRecipe(ListIndexOf(ID_PLANKS));
    ASSERT_GE(SelectedRecipe, 0);
    // FreeCells shows the count the frame found: zero.
    ASSERT_EQ(FreeCells, 0);
    Enter();
    EXPECT_EQ(Held(ID_RAW_WOOD), 10);
    EXPECT_EQ(Held(ID_PLANKS), 10);

    // A count of free cells taken earlier in the frame (before mining
    // filled the last one, say) does not let a craft through either.
    SetFreeCells(3);
    SetGameClock(fTime + 1000, 1000);
    SetKeyReading(KEY_RETURN, 0x80);
    KeysRecipes();
    SetKeyReading(KEY_RETURN, 0);
    EXPECT_EQ(Held(ID_RAW_WOOD), 10);
    EXPECT_EQ(Held(ID_PLANKS), 10);
}

TEST_F(Crafting, WithTheOverlayHiddenACraftUsesWhatTheInventoryHoldsNow)
{
    // The overlay is hidden before the frame that builds the list.
    ShowOverlay(0);
    SetCell(0, {ID_RAW_WOOD, 0, 4});
    Frame();
    ASSERT_EQ(ListIndexOf(ID_WORKBENCH), 0);
    // The wood goes (into a chest, say) before Enter: the list of the last
    // frame no longer holds, and the planks' stick is made instead.
    SetCell(0, {ID_PLANKS, 0, 2});
    Enter();
    EXPECT_EQ(Held(ID_WORKBENCH), 0);
    EXPECT_EQ(Held(ID_STICK), 1);
    EXPECT_EQ(Held(ID_PLANKS), 0);
}

} // namespace
