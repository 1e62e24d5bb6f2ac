// Crafting: which recipes the player can make right now (by hand, or near
// a workbench, furnace or anvil), the selection in the list and the craft.
// Owns the station flags and the list on offer.
#pragma once
#include <cstdint>

#include "core/recipes.h"

// --- Found by the last station search (every list rebuild) ---------------
extern const uint8_t& IsNearCrafting;  // a workbench within 3 cells on each axis
extern const uint8_t& IsNearFurnace;   // a furnace, likewise
extern const uint8_t& IsNearAnvil;     // an anvil, likewise

// --- Rebuilt by CreateRecipeList while the panel is on ---------------------
extern const _RECIPE (&Recipes)[MaxRecipes];  // recipes on offer now, in list order
extern const int32_t& NumRecipes;           // entries in use in Recipes; 0 = nothing to craft

// The station flags and the list on offer (`Recipes`, `NumRecipes`) as at
// start-up: none.
void ResetCraftingState();

// Looks for stations in the 7 x 7 x 7 cells around the camera (truncated),
// without wrapping across the world's edge, and sets the three flags.
void FindStations();

// Whether the player's 36 cells hold enough of every ingredient; options
// do not matter.
bool IsRecipeAvailable(const _RECIPE& recipe);

// Rebuilds `Recipes`/`NumRecipes`: the stations, then every available
// record of the tables the player can use here, in table order. Run every
// frame the recipe panel is on, whether it is drawn or not.
void CreateRecipeList();

// The playing state's recipe step while the panel is on: the list rebuilt,
// Up and Down move the selection, Enter crafts.
void KeysRecipes();

// Puts `count` recipes on offer as they are, in place of the list the
// stations make (the HUD's tests).
void OfferRecipes(const _RECIPE* recipes, int32_t count);
