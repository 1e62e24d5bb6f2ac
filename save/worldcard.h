// A world's card: the small readable file beside a slot's world file
// (MondoN.info) that says whose world it is: the name a player gave it, its
// seed, when it was made and last played, how long it has been played, and
// the version of the generator that made it. One `key=value` line each;
// keys it does not know are passed over, so a later game may add some.
#pragma once
#include <cstdint>

#include "save/paths.h"

constexpr int MaxWorldNameBytes = 32; // UTF-8, without the terminating zero

struct WorldCard {
    char Name[MaxWorldNameBytes + 1]; // empty: none given ("MondoN"/"WorldN" is shown)
    int32_t Seed;
    int64_t Created;      // calendar seconds
    int64_t LastPlayed;   // calendar seconds of the last Save
    uint64_t PlaySeconds; // play time, all the Saves together
    uint32_t GeneratorVersion;
};

GamePath WorldCardPath(int slot);

// The card of slot 1..4; false when there is none or it cannot be read (a
// line too long, a number that is not one, no seed): the caller makes one.
bool ReadWorldCard(int slot, WorldCard& card);
// The card's bytes as written, and the card read back from bytes (the same
// rules as ReadWorldCard); for the tests and the file.
int FormatWorldCard(const WorldCard& card, char* out, int size);
bool ParseWorldCard(const char* text, int length, WorldCard& card);
// Writes the card, replacing the old one whole; false with `error` set
// (errno) when it could not be.
bool WriteWorldCard(int slot, const WorldCard& card, int& error);
// Whether `name` is one a card keeps: 1 ... MaxWorldNameBytes bytes, no
// control characters, valid UTF-8.
bool IsWorldName(const char* name);
