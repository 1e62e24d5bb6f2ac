// The player options of the options screen: volume, mouse sensitivity,
// field of view and inverted mouse. Their entries in both languages, their
// effect on the view and the sound, the defaults that leave the game as it
// always was, and their file across a restart, damaged or not.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/frame.h"
#include "core/options.h"
#include "core/state.h"
#include "game/input.h"
#include "game/playing.h"
#include "save/optionsfile.h"
#include "tests/harness.h"
#include "app/menus.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(PlayerOptions, TheDefaultsAreTheGameAsItWas)
{
    ResetPlayerOptions();
    // The very bits of the projections the game has always drawn and culled with.
    EXPECT_EQ(DrawFovNow(), 1.0471976f);
    EXPECT_EQ(CullFovNow(), 1.0833079f);
    EXPECT_EQ(MouseCountsPerRadianNow(), 750.0);
    TurnCamera(0.0f, 0.0f);
    LookAround(75, 75);
    EXPECT_EQ(xzRotCamera, static_cast<float>(75 / 750.0));
    EXPECT_EQ(yRotCamera, static_cast<float>(-75 / 750.0));
}

TEST(PlayerOptions, SensitivityInversionAndFieldOfViewTakeEffect)
{
    ResetPlayerOptions();
    SetMouseStep(4);  // 200 %
    SetInvertMouse(1);
    TurnCamera(0.0f, 0.0f);
    LookAround(75, 75);
    EXPECT_FLOAT_EQ(xzRotCamera, 0.2f);
    EXPECT_FLOAT_EQ(yRotCamera, 0.2f);  // pushing the mouse away looks down; inverted, up
    SetFovStep(5);  // 90 degrees
    EXPECT_FLOAT_EQ(DrawFovNow(), 1.5707964f);
    // The culling projection stays as much wider as it is at 60 degrees.
    EXPECT_FLOAT_EQ(CullFovNow() / DrawFovNow(), 1.0833079f / 1.0471976f);
    ResetPlayerOptions();
}

TEST(PlayerOptions, TheFileKeepsEachValueAndADamagedLineKeepsItsDefault)
{
    struct Case {
        const char* name;
        std::string text;
        uint8_t volume, mouse, fov, invert;
    } const cases[] = {
        {"every value", "volume=30\nmouse_sensitivity=150\nfield_of_view=80\ninvert_mouse=1\n", 30, 3, 4, 1},
        {"spaces and CRLF", " volume = 70 \r\ninvert_mouse=1\r\n", 70, 2, 2, 1},
        {"not a step", "volume=35\nmouse_sensitivity=120\nfield_of_view=61\ninvert_mouse=2\n", 100, 2, 2, 0},
        {"garbage", "volume=abc\n\x01\x02\xff=\nfield_of_view=-60\n=\nvolume\n", 100, 2, 2, 0},
        {"unknown keys and the window's", "width=1024\nfullscreen=1\nfield_of_view=50\n", 100, 2, 0, 0},
        {"a very long line", std::string(600, 'x') + "\nvolume=0\n", 0, 2, 2, 0},
        {"no newline at the end", "mouse_sensitivity=50", 100, 0, 2, 0},
        {"empty", "", 100, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        headless::Reset();
        headless::SetExeDir(dir.Path());
        dir.Write("Options.txt", Bytes(c.text));
        SetSoundVolume(1), SetMouseStep(1), SetFovStep(1), SetInvertMouse(1);  // not left over
        EXPECT_EQ(LoadOptionsFile(), 0);
        EXPECT_EQ(SoundVolume, c.volume);
        EXPECT_EQ(MouseStep, c.mouse);
        EXPECT_EQ(FovStep, c.fov);
        EXPECT_EQ(InvertMouse, c.invert);
    }
    ResetPlayerOptions();
}

TEST(PlayerOptions, WrittenLinesReadBackAndAnUnwritableFolderIsIgnored)
{
    TempDir dir;
    headless::Reset();
    headless::SetExeDir(dir.Path());
    SetSoundVolume(40), SetMouseStep(1), SetFovStep(3), SetInvertMouse(1);
    SaveOptionsFile();
    const std::vector<uint8_t> bytes = dir.Read("Options.txt");
    const std::string text(bytes.begin(), bytes.end());
    for (const char* line : {"\nvolume=40\n", "\nmouse_sensitivity=75\n", "\nfield_of_view=70\n", "\ninvert_mouse=1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_FALSE(dir.Exists("Options.txt.tmp"));
    ResetPlayerOptions();
    LoadOptionsFile();
    EXPECT_EQ(SoundVolume, 40);
    EXPECT_EQ(MouseStep, 1);
    EXPECT_EQ(FovStep, 3);
    EXPECT_EQ(InvertMouse, 1);

    headless::SetExeDir("/nonexistent/folder");
    EXPECT_EQ(SaveOptionsFile(), 0);
    EXPECT_EQ(LoadOptionsFile(), 0);
    EXPECT_EQ(SoundVolume, DefaultVolume);
}

// --- On the options screen ---------------------------------------------------------------

class OptionsScreen : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(Start(), 0);
        Frame(200);
        Tap(KEY_DOWN, 200);
        Tap(KEY_RETURN, 200);  // on Cancel, the last entry
        ASSERT_EQ(State, STATE_OPTIONS);
        ASSERT_EQ(Options, 10);
    }
    void UpTo(uint8_t entry)
    {
        while (Options > entry) Tap(KEY_UP, 200);
    }
};

TEST_F(OptionsScreen, TheNewEntriesInBothLanguages)
{
    Frame();
    EXPECT_TRUE(HasText("Volume: 100%"));
    EXPECT_TRUE(HasText("Sensibilita' mouse: 100%"));
    EXPECT_TRUE(HasText("Campo visivo: 60"));
    EXPECT_TRUE(HasText("Mouse invertito: No"));
    EXPECT_TRUE(HasText("Annulla"));
    SetLanguage(2);
    SetInvertMouse(1);
    Frame();
    EXPECT_TRUE(HasText("Mouse sensitivity: 100%"));
    EXPECT_TRUE(HasText("Field of view: 60"));
    EXPECT_TRUE(HasText("Inverted mouse: Yes"));
    EXPECT_TRUE(HasText("Cancel"));
}

TEST_F(OptionsScreen, ReturnStepsUpAndWrapsLeftAndRightStopAtTheEnds)
{
    UpTo(6);
    NoteProjectionMade();
    Tap(KEY_LEFT, 200);
    EXPECT_EQ(FovStep, 1);
    EXPECT_EQ(CreateProj, 1);  // the projections are rebuilt in play
    UpTo(5);
    Tap(KEY_RETURN, 200);
    EXPECT_EQ(MouseStep, 3);

    UpTo(4);
    for (int i = 1; i <= 11; i++) {
        Tap(KEY_RETURN, 200);
        EXPECT_EQ(SoundVolume, (100 + 10 * i) % 110);
        EXPECT_EQ(headless::AudioVolume(), SoundVolume);
    }
    Tap(KEY_RIGHT, 200);
    EXPECT_EQ(SoundVolume, 100);  // no wrap sideways
    Tap(KEY_LEFT, 200);
    EXPECT_EQ(SoundVolume, 90);
}

// Set on the screen, kept through a shutdown and the next start-up.
TEST_F(OptionsScreen, EachValueSurvivesARestart)
{
    UpTo(7);
    Tap(KEY_RETURN, 200);  // inverted
    Tap(KEY_UP, 200);
    Tap(KEY_RIGHT, 200);   // 70 degrees
    Tap(KEY_UP, 200);
    Tap(KEY_LEFT, 200);    // 75 %
    Tap(KEY_UP, 200);
    Tap(KEY_LEFT, 200);    // 90 %
    EXPECT_EQ(ShutDown(), 0);
    EXPECT_TRUE(dir_.Exists("Options.txt"));

    headless::Reset();
    ResetProgramState();
    headless::SetExeDir(dir_.Path());
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(SoundVolume, 90);
    EXPECT_EQ(headless::AudioVolume(), 90);
    EXPECT_EQ(MouseStep, 1);
    EXPECT_EQ(FovStep, 3);
    EXPECT_EQ(InvertMouse, 1);
    // The settings file keeps its two bytes.
    EXPECT_EQ(dir_.Read("Settings.data").size(), 2u);
}

// A crash must not lose what the player set: each change reaches both files
// on the frame it is made, and moving about the screen writes nothing.
TEST_F(OptionsScreen, EachChangeIsWrittenToBothFilesAtOnce)
{
    struct Case {
        const char* name;
        uint8_t entry;
        std::vector<uint8_t> settings;  // RAM + 1, Lang + 1
        const char* line;               // in Options.txt
    } const cases[] = {
        // From the bottom up, as UpTo moves; the two bytes add up.
        {"inverted mouse", 7, {1, 2}, "\ninvert_mouse=1\n"},
        {"field of view", 6, {1, 2}, "\nfield_of_view=70\n"},
        {"volume", 4, {1, 2}, "\nvolume=0\n"},
        {"language", 3, {1, 3}, "\nvolume=0\n"},
        {"distance", 2, {2, 3}, "\nfield_of_view=70\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpTo(c.entry);
        FramesFor(500);
        ASSERT_FALSE(dir_.Exists("Settings.data"));
        ASSERT_FALSE(dir_.Exists(OptionsFileName));
        Tap(KEY_RETURN, 200);
        EXPECT_EQ(dir_.Read("Settings.data"), c.settings);
        const std::vector<uint8_t> bytes = dir_.Read(OptionsFileName);
        EXPECT_NE(std::string(bytes.begin(), bytes.end()).find(c.line), std::string::npos);
        EXPECT_FALSE(dir_.Exists("Settings.data.tmp"));
        EXPECT_FALSE(dir_.Exists("Options.txt.tmp"));
        // Removed, they stay away until the next change.
        std::remove(dir_.File("Settings.data").c_str());
        std::remove(dir_.File(OptionsFileName).c_str());
    }
    // Italian again, as loaded: still a change from what was last written.
    Tap(KEY_DOWN, 200);
    ASSERT_EQ(Options, 3);
    Tap(KEY_RETURN, 200);
    EXPECT_EQ(dir_.Read("Settings.data"), (std::vector<uint8_t>{2, 2}));
}

TEST(NoAudioDevice, TheGameStartsAndPlaysSilentWithoutABox)
{
    TempDir dir;
    headless::Reset();
    ResetProgramState();
    headless::SetExeDir(dir.Path());
    headless::SetClock(1000);
    headless::FailAudio(true);
    ASSERT_EQ(StartUp(), 0);
    int32_t exitCode = 0;
    for (int i = 0; i < 20; i++) {
        headless::HoldKey(KEY_DOWN, i < 5);
        headless::AdvanceClock(16);
        ASSERT_TRUE(RunFrame(exitCode));
    }
    EXPECT_EQ(StartMenu, 2);
    EXPECT_FALSE(headless::AudioIsOpen());
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(ShutDown(), 0);
}

}  // namespace
