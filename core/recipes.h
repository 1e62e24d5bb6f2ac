// Crafting recipes: the record every recipe table and the offered list use,
// and the list of recipes the player can make right now, which the recipe
// panel shows.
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
constexpr int MaxRecipes = 54;  // every by-hand, workbench, furnace and anvil recipe at once

// --- Rebuilt every frame the recipe panel is on ---------------------------
extern _RECIPE Recipes[MaxRecipes];  // recipes on offer now, in list order
extern int32_t NumRecipes;           // entries in use in Recipes; 0 = nothing to craft

// The four tables, filled once at start-up in this order; each returns 0.
int32_t SetupByHandRecipes();
int32_t SetupCraftingRecipes();
int32_t SetupFurnaceRecipes();
int32_t SetupAnvilRecipes();
