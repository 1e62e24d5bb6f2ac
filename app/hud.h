// The 2D layer over the world: the playing overlay (crosshair, hot-bar,
// debug lines, free-space message, recipe panel, footer), the death screen,
// and the cell grid the hot-bar, inventory and chest screens share.
#pragma once
#include <cstdint>

// Texture slot of the icon of an item: by its value, and for bricks (75) by
// its options; the white square for anything without a picture.
int ItemIcon(uint8_t value, uint8_t options);

// The cell grid of the current screen: the hot-bar in the playing state and
// on the death screen, the 36 inventory cells in state 10, those and the 27
// chest cells above them in state 11 (their counts on a pale plate, so that
// dark icons do not hide them). Leaves the sprite scale at 1.
void CreateCells();

// The recipe panel from the list on offer (`Recipes`, `NumRecipes`) around
// `SelectedRecipe`. Only draws: the list is rebuilt by the crafting rules
// every frame the panel is on, whether the overlay is shown or not.
void DrawRecipePanel();

// The playing state's overlay, drawn after the world inside the scene, from
// what the input step left (the recipe list included). Nothing at all while
// `DrawSprite` is 0.
void DrawPlayingOverlay();

// The death screen: the sky colour, the hot-bar and footer when the overlay
// is on, and the line that tells the player to press Enter.
void DrawDeathScreen();

// The inventory screen (state 10) and the chest screen (state 11): the
// background, the cells with the cursor and the picked cell, the title and
// the name of the item under the cursor.
void DrawItemScreen();
