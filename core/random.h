// The world generator's random stream: the classic portable linear
// congruential generator, so that a seed gives the same world on any machine.
#pragma once
#include <cstdint>

// Seeds the stream (the world's `Seed`).
void QSrand(uint32_t seed);
// Next draw, 0 ... 32767.
int QRand();

// The generator's version: raise it with any change that makes a seed give
// a different world (worldgen/ or the stream above). A journal of a world
// never saved records it and is replayed only onto a world of the same one.
constexpr uint32_t WorldGeneratorVersion = 1;
