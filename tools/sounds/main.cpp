// quarrow_sounds: synthesises the game's sounds from the recipes below and
// writes them as WAV files (22050 Hz, 16-bit, mono).
//
//   quarrow_sounds OUTDIR
//
// writes OUTDIR/sounds/<name>.wav for every sound the game names. Run with
// the repository's assets/ folder as OUTDIR to refresh the committed files;
// every run gives the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/sound.h"
#include "synth.h"

namespace {

using namespace snd;

// What a material sounds like when struck: its noise band, how long it
// rings, an optional pitched body (0 = none) and how loose its pieces are.
struct MaterialVoice {
    float band;      // centre of its noise, Hz
    float q;         // 0.7 dull ... 6 ringing
    float ring;      // seconds to fall silent
    float body;      // pitched knock, Hz (0: none)
    float bodyRing;  // seconds the knock rings
    float grainLow, grainHigh;  // the pieces of its break, Hz
    int grains;      // how many pieces
    uint32_t seed;
    bool dull;       // low-passed rather than band-passed
};

// Stone clacks, soil thuds and crunches, wood knocks, plants rustle, glass rings.
const MaterialVoice Voices[NumSoundMaterials] = {
    /* stone */ {2300.0f, 3.0f, 0.05f, 0.0f, 0.0f, 1200.0f, 3200.0f, 14, 11u, false},
    /* soil  */ {450.0f, 0.8f, 0.09f, 0.0f, 0.0f, 250.0f, 700.0f, 22, 23u, true},
    /* wood  */ {800.0f, 3.0f, 0.07f, 330.0f, 0.09f, 500.0f, 1500.0f, 9, 37u, false},
    /* plant */ {3500.0f, 0.7f, 0.12f, 0.0f, 0.0f, 2600.0f, 3600.0f, 30, 41u, false},
    /* glass */ {3500.0f, 4.0f, 0.05f, 2100.0f, 0.35f, 2500.0f, 3600.0f, 12, 53u, false},
};

// Glass rings with inharmonic overtones; every other body is a plain sine.
std::vector<Partial> BodyPartials(SoundMaterial m)
{
    if (m == MAT_GLASS) return {{1.59f, 0.6f}, {2.47f, 0.35f}};
    return {{2.0f, 0.25f}};
}

// A pick striking the block: a crack of noise and the knock of its body.
Wave Hit(SoundMaterial m)
{
    const MaterialVoice& v = Voices[m];
    Wave w = Silence(0.12f);
    AddNoise(w, 0.0f, 0.12f, {v.band, v.band * 0.8f, v.q, v.dull}, {0.001f, v.ring}, 1.0f, v.seed);
    if (v.body > 0.0f) AddTone(w, 0.0f, 0.12f, v.body, v.body * 0.97f, BodyPartials(m), {0.001f, v.bodyRing}, 0.5f);
    Normalise(w, 0.55f);
    return w;
}

// The block coming apart: the last strike, then its pieces.
Wave Break(SoundMaterial m)
{
    const MaterialVoice& v = Voices[m];
    Wave w = Silence(m == MAT_GLASS ? 0.45f : 0.3f);
    AddNoise(w, 0.0f, 0.1f, {v.band * 0.7f, v.band * 0.5f, v.q, v.dull}, {0.001f, v.ring}, 1.0f, v.seed + 1u);
    if (v.body > 0.0f) AddTone(w, 0.0f, 0.3f, v.body * 0.8f, v.body * 0.7f, BodyPartials(m), {0.001f, v.bodyRing}, 0.4f);
    AddGrains(w, 0.01f, m == MAT_GLASS ? 0.3f : 0.2f, v.grains, 0.03f, v.grainLow, v.grainHigh, v.q, 0.6f,
              v.seed + 2u, v.dull);
    Normalise(w, 0.7f);
    return w;
}

// A block set down: a dull, lower version of its strike.
Wave Place(SoundMaterial m)
{
    const MaterialVoice& v = Voices[m];
    Wave w = Silence(0.15f);
    AddNoise(w, 0.0f, 0.15f, {v.band * 0.5f, v.band * 0.4f, v.q * 0.7f, v.dull}, {0.004f, v.ring * 1.3f}, 1.0f, v.seed + 3u);
    if (v.body > 0.0f) AddTone(w, 0.0f, 0.15f, v.body * 0.6f, v.body * 0.55f, BodyPartials(m), {0.002f, v.bodyRing}, 0.35f);
    Normalise(w, 0.5f);
    return w;
}

// A footstep: soft, short, a little grit.
Wave Step(SoundMaterial m)
{
    const MaterialVoice& v = Voices[m];
    Wave w = Silence(0.1f);
    AddNoise(w, 0.0f, 0.1f, {v.band * 0.45f, v.band * 0.35f, 0.8f, v.dull}, {0.006f, 0.06f}, 1.0f, v.seed + 4u);
    AddGrains(w, 0.0f, 0.04f, v.grains / 4 + 2, 0.02f, v.grainLow * 0.6f, v.grainHigh * 0.6f, v.q, 0.4f, v.seed + 5u,
              v.dull);
    Normalise(w, 0.3f);
    return w;
}

Wave Land()
{
    Wave w = Silence(0.25f);
    AddTone(w, 0.0f, 0.25f, 110.0f, 55.0f, {}, {0.003f, 0.15f}, 1.0f);
    AddNoise(w, 0.0f, 0.2f, {400.0f, 200.0f, 0.7f}, {0.002f, 0.12f}, 1.2f, 61u);
    Normalise(w, 0.6f);
    return w;
}

// A flame catching: a breath of noise rising in pitch.
Wave Torch()
{
    Wave w = Silence(0.3f);
    AddNoise(w, 0.0f, 0.3f, {500.0f, 1800.0f, 0.9f}, {0.06f, 0.25f}, 1.0f, 67u);
    AddNoise(w, 0.0f, 0.06f, {800.0f, 0.0f, 3.0f}, {0.001f, 0.04f}, 0.6f, 71u);
    Normalise(w, 0.45f);
    return w;
}

// Item screens: short chirps, up for taking, down for setting.
Wave Chirp(float f0, float f1)
{
    Wave w = Silence(0.07f);
    AddTone(w, 0.0f, 0.07f, f0, f1, {{2.0f, 0.2f}}, {0.002f, 0.06f}, 1.0f);
    Normalise(w, 0.35f);
    return w;
}

// A lid on its hinges: a creak (a buzzing tone with a wobble of noise), then the knock of wood.
Wave Chest(bool opening)
{
    Wave w = Silence(0.35f);
    const float creak0 = opening ? 160.0f : 240.0f, creak1 = opening ? 240.0f : 150.0f;
    AddTone(w, 0.0f, 0.22f, creak0, creak1, {{2.0f, 0.5f}, {3.0f, 0.33f}, {4.0f, 0.25f}}, {0.03f, 0.3f}, 0.35f);
    AddNoise(w, 0.0f, 0.22f, {1200.0f, 900.0f, 4.0f}, {0.03f, 0.3f}, 0.2f, opening ? 73u : 79u);
    const float knock = opening ? 0.22f : 0.18f;
    AddTone(w, knock, 0.12f, 180.0f, 170.0f, {{2.0f, 0.3f}}, {0.001f, 0.08f}, 0.8f);
    AddNoise(w, knock, 0.1f, {700.0f, 0.0f, 2.0f}, {0.001f, 0.05f}, 0.6f, 83u);
    Normalise(w, 0.5f);
    return w;
}

// Two hammer strikes on metal.
Wave Craft()
{
    Wave w = Silence(0.4f);
    for (int i = 0; i < 2; i++) {
        const float at = 0.15f * static_cast<float>(i);
        AddTone(w, at, 0.25f, 1250.0f, 1240.0f, {{2.76f, 0.5f}, {5.4f, 0.25f}}, {0.001f, 0.2f}, 0.6f);
        AddNoise(w, at, 0.05f, {3000.0f, 0.0f, 1.5f}, {0.001f, 0.02f}, 0.8f, 89u + static_cast<uint32_t>(i));
    }
    Normalise(w, 0.45f);
    return w;
}

Wave MenuMove()
{
    Wave w = Silence(0.04f);
    AddTone(w, 0.0f, 0.04f, 1400.0f, 1300.0f, {}, {0.001f, 0.03f}, 1.0f);
    Normalise(w, 0.25f);
    return w;
}

Wave MenuChoose()
{
    Wave w = Silence(0.16f);
    AddTone(w, 0.0f, 0.07f, 660.0f, 660.0f, {{2.0f, 0.2f}}, {0.002f, 0.07f}, 1.0f);
    AddTone(w, 0.06f, 0.1f, 990.0f, 990.0f, {{2.0f, 0.2f}}, {0.002f, 0.09f}, 1.0f);
    Normalise(w, 0.35f);
    return w;
}

// A slow fall in pitch over a low rumble.
Wave Death()
{
    Wave w = Silence(0.9f);
    AddTone(w, 0.0f, 0.9f, 440.0f, 110.0f, {{1.5f, 0.3f}, {2.0f, 0.2f}}, {0.02f, 0.9f}, 1.0f);
    AddNoise(w, 0.0f, 0.9f, {200.0f, 120.0f, 0.7f}, {0.05f, 0.7f}, 0.6f, 97u);
    Normalise(w, 0.6f);
    return w;
}

Wave Make(SoundId id)
{
    if (id < SND_BREAK) return Hit(static_cast<SoundMaterial>(id - SND_HIT));
    if (id < SND_PLACE) return Break(static_cast<SoundMaterial>(id - SND_BREAK));
    if (id < SND_STEP) return Place(static_cast<SoundMaterial>(id - SND_PLACE));
    if (id < SND_LAND) return Step(static_cast<SoundMaterial>(id - SND_STEP));
    switch (id) {
    case SND_LAND: return Land();
    case SND_TORCH: return Torch();
    case SND_PICK_UP: return Chirp(600.0f, 900.0f);
    case SND_PUT_DOWN: return Chirp(750.0f, 480.0f);
    case SND_CHEST_OPEN: return Chest(true);
    case SND_CHEST_CLOSE: return Chest(false);
    case SND_CRAFT: return Craft();
    case SND_MENU_MOVE: return MenuMove();
    case SND_MENU_CHOOSE: return MenuChoose();
    case SND_DEATH: return Death();
    default: return Silence(0.01f);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quarrow_sounds OUTDIR\n");
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/sounds";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    for (int id = 0; id < NumSounds; id++) {
        const std::string path = dir + "/" + SoundFileName(static_cast<SoundId>(id)) + ".wav";
        if (!WriteWav(path, Make(static_cast<SoundId>(id)))) {
            std::fprintf(stderr, "quarrow_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
