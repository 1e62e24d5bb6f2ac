// The player of a new game: what the player holds and sees before the
// world's own new-game values (worldgen/newgame.h) and the generator.
#pragma once

// A wooden axe and a wooden pickaxe in the hot-bar, the first cell in the
// hand, full vitals, the playing overlay on, no target, the first recipe.
void ResetPlayer();
