// Sound: the committed files are what the sound tool writes and what the
// game embeds; the rules ask for the right sound at the right moment
// (mining, steps, landing, placing, item screens, menus); a missing audio
// device leaves a silent game. And the player options that came with it:
// their effect, their file and its damage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/frame.h"
#include "assets/embedded.h"
#include "core/catalogue.h"
#include "core/options.h"
#include "core/sound.h"
#include "core/state.h"
#include "core/world.h"
#include "game/input.h"
#include "game/movement.h"
#include "game/playing.h"
#include "render/camera.h"
#include "save/optionsfile.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"
#include "tests/worldgen_fixture.h"

namespace {

namespace fs = std::filesystem;

const std::string SoundDir = std::string(QUARROW_SOURCE_DIR) + "/assets/sounds";

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string SoundPath(const std::string& dir, int id)
{
    return dir + "/" + SoundFileName(static_cast<SoundId>(id)) + ".wav";
}

uint32_t Le(const std::vector<unsigned char>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; i--) v = v << 8 | b[at + i];
    return v;
}

TEST(SoundFiles, TheToolWritesTheCommittedFilesByteForByte)
{
    TempDir out;
    const std::string command = std::string(QUARROW_SOUNDS_TOOL) + " " + out.Path();
    ASSERT_EQ(std::system(command.c_str()), 0);
    int written = 0;
    for (const auto& entry : fs::directory_iterator(out.Path() + "/sounds")) {
        written++;
        EXPECT_EQ(ReadBytes(entry.path().string()), ReadBytes(SoundDir + "/" + entry.path().filename().string()))
            << entry.path().filename();
    }
    EXPECT_EQ(written, NumSounds);
}

// Every name reaches its own file, a short 22050 Hz 16-bit mono WAV with sound in it.
TEST(SoundFiles, EachSoundIdIsEmbeddedFromTheFileOfItsName)
{
    ASSERT_EQ(NumSounds, NumEmbeddedSounds);
    for (int id = 0; id < NumSounds; id++) {
        SCOPED_TRACE(SoundFileName(static_cast<SoundId>(id)));
        const std::vector<unsigned char> file = ReadBytes(SoundPath(SoundDir, id));
        const EmbeddedFile embedded = EmbeddedSound(id);
        ASSERT_EQ(embedded.size, file.size());
        EXPECT_EQ(std::memcmp(embedded.data, file.data(), file.size()), 0);
        ASSERT_GT(file.size(), 44u);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "RIFF");
        EXPECT_EQ(Le(file, 22, 2), 1u);      // mono
        EXPECT_EQ(Le(file, 24, 4), 22050u);  // rate
        EXPECT_EQ(Le(file, 34, 2), 16u);     // bits
        const uint32_t samples = Le(file, 40, 4) / 2;
        EXPECT_LE(samples, 22050u);          // at most a second
        int loudest = 0;
        for (uint32_t i = 0; i < samples; i++)
            loudest = std::max(loudest, std::abs(static_cast<int16_t>(Le(file, 44 + 2 * i, 2))));
        EXPECT_GT(loudest, 3000);
    }
    EXPECT_EQ(EmbeddedSound(NumSounds).data, nullptr);
}

TEST(SoundMaterials, BlocksSoundLikeWhatTheyAreMadeOf)
{
    struct Case {
        uint8_t block;
        SoundMaterial material;
    } const cases[] = {
        {ID_COBBLE, MAT_STONE}, {ID_GABBRO, MAT_STONE},    {ID_DIAMOND, MAT_STONE}, {ID_COAL, MAT_STONE},
        {ID_FURNACE, MAT_STONE}, {ID_BRICKS, MAT_STONE},   {ID_DIRT, MAT_SOIL},     {ID_SAND, MAT_SOIL},
        {ID_GRAVEL, MAT_SOIL},  {ID_RAW_WOOD, MAT_WOOD},   {ID_PLANKS, MAT_WOOD},   {ID_WORKBENCH, MAT_WOOD},
        {ID_CHEST_EAST, MAT_WOOD}, {ID_LEAVES, MAT_PLANT}, {ID_CACTUS, MAT_PLANT},  {ID_GLASS, MAT_GLASS},
    };
    for (const Case& c : cases) EXPECT_EQ(BlockSoundMaterial(c.block), c.material) << int(c.block);
    EXPECT_EQ(MaterialSound(SND_BREAK, MAT_GLASS), static_cast<SoundId>(SND_BREAK + 4));
    EXPECT_STREQ(SoundFileName(MaterialSound(SND_STEP, MAT_SOIL)), "step_soil");
}

int CountOf(SoundId id) { return headless::Count(id); }

// --- In play ------------------------------------------------------------------------

class SoundInPlay : public PlayingTest {
protected:
    void SetUp() override {}
};

// Dirt mined with the wooden pickaxe (7000 / 11 ms) through the frame loop.
TEST_F(SoundInPlay, MiningStrikesOncePerCrackStageAndBreaksOnce)
{
    StartPlaying(ID_DIRT);
    ClearCells();
    SetCell(0, {ID_WOODEN_PICKAXE, 0, 1});
    SelectCell(0);
    PlaceCamera(500.2f, yTransCamera, 500.2f);
    TurnCamera(xzRotCamera, -1.5707964f);
    Frame();
    headless::ClearSounds();
    headless::HoldButton(0);
    for (int32_t held = 0; CellAt(500, 99, 500).BlockValue != 0 && held < 3000; held += 16) Frame(16);
    headless::HoldButton(0, false);
    ASSERT_EQ(CellAt(500, 99, 500).BlockValue, 0);
    EXPECT_EQ(CountOf(MaterialSound(SND_HIT, MAT_SOIL)), 8);  // stages 0..7
    EXPECT_EQ(CountOf(MaterialSound(SND_BREAK, MAT_SOIL)), 1);
    EXPECT_EQ(headless::Sounds().back(), MaterialSound(SND_BREAK, MAT_SOIL));
    for (SoundId s : headless::Sounds())
        EXPECT_TRUE(s == MaterialSound(SND_HIT, MAT_SOIL) || s == MaterialSound(SND_BREAK, MAT_SOIL) ||
                    s == SND_LAND || s == MaterialSound(SND_STEP, MAT_SOIL))
            << SoundFileName(s);
}

// Walking covers 4.4 blocks a second and running 6: a step every 1.6
// blocks, the first half a stride in, gives 5 or 6 steps in two seconds of
// walking and 7 or 8 running.
TEST_F(SoundInPlay, WalkingStepsByTheMaterialUnderfootAndStandingStillIsSilent)
{
    StartPlaying(ID_DIRT);
    headless::ClearSounds();
    FramesFor(1000);
    EXPECT_TRUE(headless::Sounds().empty());

    Hold(KEY_W, 2000);
    const int walked = CountOf(MaterialSound(SND_STEP, MAT_SOIL));
    EXPECT_GE(walked, 5);
    EXPECT_LE(walked, 6);
    EXPECT_EQ(headless::Sounds().size(), static_cast<size_t>(walked));

    PlaceCamera(xTransCamera, yTransCamera, 500.5f);  // put back, which is no walk
    FramesFor(100);
    headless::ClearSounds();
    headless::HoldKey(KEY_Q);
    Hold(KEY_S, 2000);
    headless::HoldKey(KEY_Q, false);
    const int ran = CountOf(MaterialSound(SND_STEP, MAT_SOIL));
    EXPECT_GE(ran, 7);
    EXPECT_LE(ran, 8);

    FramesFor(100);
    headless::ClearSounds();
    FillBox(480, 520, 99, 99, 480, 520, {ID_PLANKS, 0});
    Hold(KEY_W, 1000);
    EXPECT_GE(CountOf(MaterialSound(SND_STEP, MAT_WOOD)), 2);
    EXPECT_EQ(CountOf(MaterialSound(SND_STEP, MAT_SOIL)), 0);
}

TEST_F(SoundInPlay, OnlyAFallOfMoreThanTwoBlocksLands)
{
    StartPlaying(ID_GABBRO);
    struct Case {
        float drop;
        int lands;
    } const cases[] = {{1.0f, 0}, {2.0f, 0}, {3.0f, 1}, {6.0f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        SetEyeHeight(100.9001f + c.drop);
        StopFalling();
        headless::ClearSounds();
        FramesFor(2000);
        EXPECT_NEAR(yTransCamera, 100.9001f, 0.01f);
        EXPECT_EQ(CountOf(SND_LAND), c.lands);
    }
    // A jump comes down about 1.2 blocks: no landing.
    headless::ClearSounds();
    Hold(KEY_SPACE, 32);
    FramesFor(1500);
    EXPECT_EQ(CountOf(SND_LAND), 0);
}

TEST_F(SoundInPlay, PlacingSoundsByMaterialAndATorchHasItsOwn)
{
    StartPlaying(ID_GABBRO);
    ClearCells();
    SetCell(0, {ID_TORCH, 0, 5});
    SetCell(1, {ID_GLASS, 0, 5});
    // Looking level at a wall two blocks ahead: the new block goes at z 502.
    FillBox(495, 505, 100, 102, 503, 503, {ID_GABBRO, 0});
    struct Case {
        uint8_t cell;
        SoundId sound;
    } const cases[] = {{0, SND_TORCH}, {1, MaterialSound(SND_PLACE, MAT_GLASS)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SoundFileName(c.sound));
        FillBox(495, 505, 100, 102, 502, 502, {ID_AIR, 0});
        SelectCell(c.cell);
        Frame(200);
        headless::ClearSounds();
        headless::HoldButton(1);
        Frame(200);
        headless::HoldButton(1, false);
        EXPECT_EQ(CellAt(500, 101, 502).BlockValue, Cells[c.cell].BlockValue);
        EXPECT_EQ(headless::Sounds(), std::vector<SoundId>{c.sound});
    }
    // A block refused (nothing free to put it against) is silent.
    SelectCell(1);
    Frame(200);
    headless::ClearSounds();
    headless::HoldButton(1);
    Frame(200);
    headless::HoldButton(1, false);
    EXPECT_TRUE(headless::Sounds().empty());
}

// --- Menus and item screens -------------------------------------------------------------

class SoundInMenus : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(Start(), 0);
        Frame(200);
        headless::ClearSounds();
    }
};

TEST_F(SoundInMenus, TheMarkerClicksWhenItMovesAndAChoiceSoundsOnce)
{
    Tap(KEY_UP, 200);  // already on the first entry: no move, no click
    EXPECT_TRUE(headless::Sounds().empty());
    Tap(KEY_DOWN, 200);
    EXPECT_EQ(headless::Sounds(), std::vector<SoundId>{SND_MENU_MOVE});
    Tap(KEY_RETURN, 200);
    EXPECT_EQ(State, STATE_OPTIONS);
    EXPECT_EQ(headless::Sounds(), (std::vector<SoundId>{SND_MENU_MOVE, SND_MENU_CHOOSE}));
    FramesFor(1000);  // nothing plays on its own in a menu
    EXPECT_EQ(headless::Sounds().size(), 2u);
}

TEST_F(SoundInMenus, TheAudioDeviceOpensAtStartAndClosesAtShutdown)
{
    EXPECT_TRUE(headless::AudioIsOpen());
    EXPECT_EQ(headless::AudioVolume(), 100);
    headless::QueueQuit();
    Frame();
    EXPECT_FALSE(running_);
    EXPECT_EQ(ShutDown(), 0);
    EXPECT_FALSE(headless::AudioIsOpen());
}

}  // namespace
