// Crafting recipes: the record every recipe table and the offered list use,
// the four tables of what can be made by hand, at a workbench, a furnace and
// an anvil, and the list of recipes the player can make right now, which the
// recipe panel shows.
#pragma once
#include <cstdint>

#include "core/state.h"

// One recipe: up to five ingredients, the product, and how many ingredient
// slots are in use (filled from the first; 0 marks an empty record).
struct _RECIPE {
    _INVENTORY Ingredient[5];  // value, options (0), quantity needed
    _INVENTORY Product;        // value, options, number of items made
    uint8_t NumIngredients;    // 1..5; 0 = empty record
};
static_assert(sizeof(_RECIPE) == 19, "a recipe record is nineteen bytes");

constexpr int MaxIngredients = 5;

// Records searched in each table, and the room each table has.
constexpr int NumByHandRecipes = 4;    // room for 5; the fifth stays empty
constexpr int NumCraftingRecipes = 5;
constexpr int NumFurnaceRecipes = 33;  // smelting, then glass from petroleum and the six bricks
constexpr int NumAnvilRecipes = 19;    // room for 20; the twentieth stays empty
constexpr int ByHandRecords = 5;
constexpr int CraftingRecords = 5;
constexpr int FurnaceRecords = 33;
constexpr int AnvilRecords = 20;

// Every by-hand, workbench, furnace and anvil recipe at once.
constexpr int MaxRecipes = NumByHandRecipes + NumCraftingRecipes + NumFurnaceRecipes + NumAnvilRecipes;
static_assert(MaxRecipes == 61, "the offered list holds every recipe of the four tables");

// --- Kept for the run: filled once at start-up, never changed -------------
extern const _RECIPE (&ByHandRecipes)[ByHandRecords];     // anywhere
extern const _RECIPE (&CraftingRecipes)[CraftingRecords]; // near a workbench
extern const _RECIPE (&FurnaceRecipes)[FurnaceRecords];   // near a furnace
extern const _RECIPE (&AnvilRecipes)[AnvilRecords];       // near an anvil

// The four tables, filled once at start-up in this order; each returns 0.
int32_t SetupByHandRecipes();
int32_t SetupCraftingRecipes();
int32_t SetupFurnaceRecipes();
int32_t SetupAnvilRecipes();
