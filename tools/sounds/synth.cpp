/*
 * Builds sounds by adding layers into a float buffer: each AddNoise or AddTone call mixes one
 * layer in at a start time, with the same layer's own time driving its envelope. AddGrains
 * scatters many short AddNoise layers. Normalise then scales the mix to a peak, and WriteWav clips
 * and writes it as 16-bit PCM. No state outlives a call except each Noise's seed, so equal
 * arguments give equal samples.
 */
#include "synth.h"

#include <cmath>
#include <cstdio>

namespace snd {

namespace {

constexpr float Pi = 3.14159265f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Exponential glide, so a sweep sounds even across octaves.
float Glide(float f0, float f1, float t)
{
    // A zero end frequency, or one equal to the start, holds f0; this also keeps f1 / f0 away from
    // a zero or negative ratio in pow.
    if (f1 <= 0.0f || f1 == f0) return f0;
    // Halfway through a sweep from 200 to 800 Hz this gives 200 * 4^0.5 = 400 Hz, the octave
    // midpoint rather than the linear 500.
    return f0 * std::pow(f1 / f0, t);
}

// Truncates toward zero, so 0.07 s gives about 1543 samples rather than rounding up.
int SampleAt(float seconds) { return static_cast<int>(seconds * static_cast<float>(Rate)); }

// Writes the low byte first, the little-endian order a WAV header needs.
void Put16(std::FILE* f, uint16_t v)
{
    const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

void Put32(std::FILE* f, uint32_t v)
{
    Put16(f, static_cast<uint16_t>(v & 0xFFFF));
    Put16(f, static_cast<uint16_t>(v >> 16));
}

}  // namespace

float Noise::Next()
{
    // Unsigned arithmetic wraps modulo 2^32, so the stream depends only on the seed.
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits, 0 ... 16777215, divided by 2^23 give 0 ... just under 2; subtracting 1 maps
    // them to -1 ... just under 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

float Envelope::At(float t) const
{
    // A time before the layer starts is silent.
    if (t < 0.0f) return 0.0f;
    // Rises linearly, so halfway through a 0.004 s attack gives 0.5.
    if (t < attack) return t / attack;
    // -60 dB (a factor of 1000) after `decay` seconds.
    return std::exp(-6.9077554f * (t - attack) / decay);
}

void AddNoise(Wave& out, float start, float length, const Band& band, const Envelope& env, float gain,
              uint32_t seed)
{
    Noise noise(seed);
    float low = 0.0f, mid = 0.0f;
    const int first = SampleAt(start), count = SampleAt(length);
    // The layer stops at the buffer's end rather than growing it; a zero count runs no steps, so
    // the progress division below never sees zero.
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); i++) {
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        // Above a sixth of the rate this filter grows unstable.
        const float fc = std::fmin(Glide(band.f0, band.f1, progress), static_cast<float>(Rate) / 6.0f);
        // Chamberlin state-variable filter; the band-pass output is `mid`.
        const float f = 2.0f * std::sin(Pi * fc / static_cast<float>(Rate));
        // The filter state carries across samples, which is why low and mid live outside the loop.
        const float high = noise.Next() - low - mid / band.q;
        mid += f * high;
        low += f * mid;
        // Time is counted from the layer's own start, so the envelope begins at its attack
        // wherever the layer sits in the buffer.
        const float t = static_cast<float>(i) / static_cast<float>(Rate);
        out[first + i] += (band.lowPass ? low : mid) * env.At(t) * gain;
    }
}

void AddTone(Wave& out, float start, float length, float f0, float f1, const std::vector<Partial>& partials,
             const Envelope& env, float gain)
{
    const int first = SampleAt(start), count = SampleAt(length);
    float phase = 0.0f;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); i++) {
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        phase += 2.0f * Pi * Glide(f0, f1, progress) / static_cast<float>(Rate);
        // Subtracting whole turns leaves the fundamental's sine unchanged while keeping the
        // accumulated phase small.
        if (phase > 2.0f * Pi * 64.0f) phase -= 2.0f * Pi * 64.0f;
        float v = std::sin(phase);
        for (const Partial& p : partials) v += p.strength * std::sin(phase * p.ratio);
        const float t = static_cast<float>(i) / static_cast<float>(Rate);
        out[first + i] += v * env.At(t) * gain;
    }
}

void AddGrains(Wave& out, float start, float spread, int count, float grainLength, float fLow, float fHigh,
               float q, float gain, uint32_t seed, bool lowPass)
{
    Noise pick(seed);
    for (int g = 0; g < count; g++) {
        // Each grain takes three draws in turn: its time, its centre and its loudness, each mapped
        // from -1 ... 1 onto 0 ... 1.
        const float when = start + spread * (pick.Next() * 0.5f + 0.5f);
        const float centre = Lerp(fLow, fHigh, pick.Next() * 0.5f + 0.5f);
        const float loudness = gain * (0.5f + 0.5f * (pick.Next() * 0.5f + 0.5f));
        // Later grains are quieter: the pieces settle.
        const float fade = 1.0f - 0.6f * (when - start) / (spread > 0.0f ? spread : 1.0f);
        // Each grain gets its own noise seed, built from the pass seed and its index.
        AddNoise(out, when, grainLength, {centre, 0.0f, q, lowPass}, {0.001f, grainLength}, loudness * fade,
                 seed * 31u + static_cast<uint32_t>(g) * 7919u + 1u);
    }
}

Wave Silence(float seconds) { return Wave(static_cast<size_t>(SampleAt(seconds)), 0.0f); }

void Normalise(Wave& wave, float peak)
{
    float loudest = 0.0f;
    for (float v : wave) loudest = std::fmax(loudest, std::fabs(v));
    // A silent buffer is left unchanged, avoiding a division by zero.
    if (loudest <= 0.0f) return;
    for (float& v : wave) v *= peak / loudest;
}

bool WriteWav(const std::string& path, const Wave& wave)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const uint32_t bytes = static_cast<uint32_t>(wave.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after its own eight bytes: the 36 bytes of header that
    // follow, plus the samples.
    Put32(f, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, Rate);
    Put32(f, Rate * 2);
    Put16(f, 2);
    Put16(f, 16);
    std::fwrite("data", 1, 4, f);
    Put32(f, bytes);
    for (float v : wave) {
        const float clipped = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
        // Going through int16 first keeps the two's-complement bits, so -1.0 becomes -32767 and is
        // written as 0x8001.
        Put16(f, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
    }
    const bool ok = std::ferror(f) == 0;
    // A failure flagged while writing or one reported on closing both return false.
    return std::fclose(f) == 0 && ok;
}

}  // namespace snd
