// Falling out of the world and coming back: the death test of the playing
// state and the respawn of the death screen. The vitals themselves are
// shared state (core/state.h) that no rule changes.
#pragma once
#include <cstdint>

// The eye at or below this height means the player has fallen out of the world.
constexpr float DeathHeight = -100.0f;

// In play: at or below the death height, the death screen, with the
// vertical state reset.
void DeathTest();
// Back above the spawn column (500, 500), 5 above its highest block below
// the top layer (eye at 4 over an empty column), looking level along +z.
void Respawn();
// The death screen's input: Return respawns.
int32_t KeysDeathScreen();
