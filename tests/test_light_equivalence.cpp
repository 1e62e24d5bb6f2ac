// The light volume against the earlier CreateLight kept in
// tests/light_reference.cpp: every byte of the volume and the torch list,
// over worlds from empty to a torch list at its capacity, at several times
// of day and every rendering distance. Both go through sqrtf alone of the
// C library's float functions, which IEEE 754 makes exact everywhere: the
// bytes are the same on any C library.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <vector>
#include <random>
#include <string>

#include "core/catalogue.h"
#include "core/state.h"
#include "core/world.h"
#include "render/light.h"
#include "tests/light_reference.h"
#include "tests/worldgen_fixture.h"
#include "worldgen/daycycle.h"

namespace {

struct Scene {
    const char* name;
    float x, y, z;
    std::function<void()> build;
};

// Land with a cave layer under rock, plants and glass over it, and torches
// at `torchPer1000` per thousand of the cells from `yLow` to `yHigh`.
void Land(int cx, int cz, int torchPer1000, int yLow, int yHigh)
{
    std::mt19937 random(777);
    for (int i = cx - 62; i <= cx + 62; i++)
        for (int k = cz - 62; k <= cz + 62; k++)
            for (int y = 0; y < WorldSizeY; y++) {
                const unsigned roll = random() % 1000;
                uint8_t v = ID_AIR;
                if (y < 60)
                    v = y > 50 || roll < 600 ? ID_GABBRO : ID_AIR;
                else if (y < 100 && roll < 60)
                    v = roll < 15 ? ID_LEAVES : roll < 30 ? ID_GLASS : roll < 45 ? ID_CACTUS : ID_DIRT;
                if (y >= yLow && y <= yHigh && static_cast<int>(random() % 1000) < torchPer1000) v = ID_TORCH;
                CellAt(i, y, k).BlockValue = v;
            }
}

const Scene Scenes[] = {
    {"no torches", 500.5f, 70.5f, 500.5f, [] { Land(500, 500, 0, 0, 0); }},
    {"a few torches", 500.5f, 70.5f, 500.5f, [] { Land(500, 500, 1, 0, 199); }},
    {"torches across the seam", 1.2f, 80.7f, 998.6f, [] { Land(1, 998, 20, 40, 120); }},
    {"torches in the top and bottom rows", 500.5f, 196.3f, 500.5f,
     [] {
         Land(500, 500, 0, 0, 0);
         FillBox(480, 520, 195, 199, 480, 520, _WORLD{ID_TORCH, 0});
         FillBox(497, 503, 0, 3, 497, 503, _WORLD{ID_TORCH, 0});
     }},
    {"torches in the bottom rows, camera low", 500.5f, 2.5f, 500.5f,
     [] {
         Land(500, 500, 0, 0, 0);
         FillBox(470, 530, 0, 2, 470, 530, _WORLD{ID_TORCH, 0});
     }},
    {"dense random torches", 500.5f, 90.5f, 500.5f, [] { Land(500, 500, 300, 20, 160); }},
    {"a slab at the list's capacity", 500.5f, 90.5f, 500.5f,
     [] {
         Land(500, 500, 0, 0, 0);
         FillBox(469, 530, 59, 120, 469, 530, _WORLD{ID_TORCH, 0});
     }},
    {"more torches than the list holds", 500.5f, 10.5f, 500.5f,
     [] {
         Land(500, 500, 0, 0, 0);
         FillBox(440, 560, 0, 16, 440, 560, _WORLD{ID_TORCH, 0});
     }},
};

class LightEquivalence : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FreshGrid());
        ClearCells();
    }
    void TearDown() override { FreeWorld(); }
};

TEST_P(LightEquivalence, EveryValueEqualsTheEarlierCode)
{
    const Scene& scene = GetParam();
    scene.build();
    PlaceCamera(scene.x, scene.y, scene.z);
    int run = 0;
    for (uint8_t dayTime : {0, 60, 120})
        for (uint8_t ram = 0; ram <= 4; ram++, run++) {
            SCOPED_TRACE(testing::Message() << "day time " << int(dayTime) << " distance " << int(ram));
            SetDayTime(dayTime, SubDayTime);
            SetTimeLuminance(DayLuminance(dayTime));
            SetRenderDistance(ram);
            SetCell(0, {static_cast<uint8_t>(run % 2 ? ID_TORCH : ID_AIR), Cells[0].BlockOptions, Cells[0].Quantity});
            // Cells the light leaves alone keep what they held: start both
            // volumes from the same varied bytes so that shows too.
            std::vector<uint8_t> bytes(sizeof Luminance);
            for (size_t b = 0; b < bytes.size(); b++) bytes[b] = static_cast<uint8_t>(b * 7 + run);
            CopyIntoLuminance(bytes.data());
            memcpy(reference::Luminance, Luminance, sizeof Luminance);

            reference::CreateLight();
            CreateLight();
            ASSERT_EQ(lRAM, reference::lRAM);
            ASSERT_EQ(NumTorchBlock, reference::NumTorchBlock);
            EXPECT_EQ(memcmp(TorchBlock, reference::TorchBlock, sizeof(_TORCHBLOCK) * NumTorchBlock), 0);
            EXPECT_EQ(memcmp(Luminance, reference::Luminance, sizeof Luminance), 0);
        }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LightEquivalence, ::testing::ValuesIn(Scenes),
                         [](const ::testing::TestParamInfo<Scene>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; c++)
                                 name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

} // namespace
