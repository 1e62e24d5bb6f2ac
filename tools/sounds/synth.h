// The building blocks of the sound tool: a seeded noise stream of our own,
// filters, envelopes and tones writing into a mono buffer, and the WAV file.
// Everything is a pure function of its arguments, so a rerun writes the same
// bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace snd {

constexpr int Rate = 22050;  // samples a second

// A buffer of samples in -1..1 (before the final clip).
using Wave = std::vector<float>;

// Seeded noise: a 32-bit linear congruential stream, uniform in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next();

private:
    uint32_t state_;
};

// How loud a layer is over its own time t (seconds): a linear rise over
// `attack`, then an exponential fall that loses 60 dB over `decay`.
struct Envelope {
    float attack;
    float decay;
    float At(float t) const;
};

// A two-pole band-pass (state-variable) whose centre may glide from f0 to
// f1 over the layer; q sets how narrow it is. f1 = 0 keeps f0. With
// `lowPass` everything under the centre passes: dull, earthy sounds.
struct Band {
    float f0, f1 = 0.0f;
    float q = 1.0f;
    bool lowPass = false;
};

// Filtered noise added into `out` from `start` seconds for `length` seconds.
void AddNoise(Wave& out, float start, float length, const Band& band, const Envelope& env, float gain,
              uint32_t seed);
// A sine gliding from f0 to f1 (exponentially), with `partials` overtones at
// the given ratios and strengths (may be empty), added into `out`.
struct Partial {
    float ratio, strength;
};
void AddTone(Wave& out, float start, float length, float f0, float f1, const std::vector<Partial>& partials,
             const Envelope& env, float gain);
// `count` short noise grains spread over `spread` seconds from `start`, each
// with its own seeded time, centre (between fLow and fHigh) and loudness:
// crumbling, crunching, rustling, shattering.
void AddGrains(Wave& out, float start, float spread, int count, float grainLength, float fLow, float fHigh,
               float q, float gain, uint32_t seed, bool lowPass = false);

// A buffer of `seconds` of silence.
Wave Silence(float seconds);
// Scales the loudest sample to `peak` (0..1).
void Normalise(Wave& wave, float peak);
// 16-bit mono PCM at Rate; false when the file cannot be written.
bool WriteWav(const std::string& path, const Wave& wave);

}  // namespace snd
