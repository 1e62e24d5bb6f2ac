#include "core/recipes.h"

_RECIPE Recipes[MaxRecipes] = {};
int32_t NumRecipes = 0;

// Filled in by the crafting work.
int32_t SetupByHandRecipes() { return 0; }
int32_t SetupCraftingRecipes() { return 0; }
int32_t SetupFurnaceRecipes() { return 0; }
int32_t SetupAnvilRecipes() { return 0; }
