// The two-byte settings file beside the executable, and both settings
// files written while the game runs.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "game/input.h"
#include "save/optionsfile.h"
#include "save/settings.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"

TEST(Settings, LoadingHandlesAnyFile)
{
    struct Case {
        const char* name;
        bool present;
        std::vector<uint8_t> bytes;
        uint8_t ram, lang;
    };
    const Case cases[] = {
        {"no file: defaults", false, {}, 0, 1},
        {"empty file: defaults", true, {}, 0, 1},
        {"one byte: defaults", true, {3}, 0, 1},
        {"3 and 3", true, {3, 3}, 2, 0},
        {"6 and 2", true, {6, 2}, 0, 1},
        {"5 and 1", true, {5, 1}, 4, 0},
        {"zero bytes wrap to 255", true, {0, 0}, 0, 0},
        {"longer file: first two bytes", true, {2, 2, 9, 9}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        headless::Reset();
        headless::SetExeDir(dir.Path());
        if (c.present) dir.Write("Settings.data", c.bytes);
        SetRenderDistance(0);
        SetLanguage(1);
        EXPECT_EQ(LoadOptions(), 0);
        EXPECT_EQ(RAM, c.ram);
        EXPECT_EQ(Lang, c.lang);
    }
}

TEST(Settings, SavingWritesRamAndLangPlusOne)
{
    TempDir dir;
    headless::Reset();
    headless::SetExeDir(dir.Path());
    SetRenderDistance(4);
    SetLanguage(2);
    EXPECT_EQ(SaveOptions(), 0);
    EXPECT_EQ(dir.Read("Settings.data"), (std::vector<uint8_t>{5, 3}));
    // Lang 2 comes back as 0: English all the same.
    SetRenderDistance(0);
    SetLanguage(1);
    LoadOptions();
    EXPECT_EQ(RAM, 4);
    EXPECT_EQ(Lang, 0);
}

TEST(Settings, AnUnwritableFolderIsIgnored)
{
    headless::Reset();
    headless::SetExeDir("/nonexistent/folder");
    EXPECT_EQ(SaveOptions(), 0);
    EXPECT_EQ(LoadOptions(), 0);
}

// A crash while writing must leave the old file whole: the bytes go to a
// temporary beside it, which takes the name only once complete.
TEST(Settings, SavingReplacesTheWholeFileAndLeavesNoTemporary)
{
    TempDir dir;
    headless::Reset();
    headless::SetExeDir(dir.Path());
    dir.Write("Settings.data", {9, 9, 9, 9});
    dir.Write("Settings.data.tmp", {7});  // from a write cut short
    SetRenderDistance(2);
    SetLanguage(0);
    EXPECT_EQ(SaveOptions(), 0);
    EXPECT_EQ(dir.Read("Settings.data"), (std::vector<uint8_t>{3, 1}));
    EXPECT_FALSE(dir.Exists("Settings.data.tmp"));
    SetRenderDistance(0);
    SetLanguage(1);
}

// --- Written while the game runs ----------------------------------------------------------

class SettingsWhileRunning : public GameTest {};

// Start-up, menus and a window being resized write nothing: each write
// costs an fsync. Fullscreen is a choice and is written at once, with the
// size the window has by then.
TEST_F(SettingsWhileRunning, OnlyAChoiceIsWrittenNotFramesOrAResize)
{
    ASSERT_EQ(Start(), 0);
    for (int key : {KEY_DOWN, KEY_DOWN, KEY_UP, KEY_RETURN, KEY_UP, KEY_UP, KEY_ESCAPE}) {
        Tap(key, 200);
        FramesFor(100);
    }
    ASSERT_EQ(State, STATE_START_MENU);
    headless::Placement().width = 1024;
    headless::Placement().height = 700;
    FramesFor(1000);
    EXPECT_FALSE(dir_.Exists("Settings.data"));
    EXPECT_FALSE(dir_.Exists(OptionsFileName));

    PlatformToggleFullscreen();  // F11
    Frame();
    const std::vector<uint8_t> bytes = dir_.Read(OptionsFileName);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\nfullscreen=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nwindow_width=1024\n"), std::string::npos) << text;
    EXPECT_EQ(dir_.Read("Settings.data"), (std::vector<uint8_t>{1, 2}));
}

class SettingsInPlay : public PlayingTest {};

TEST_F(SettingsInPlay, F5IsWrittenAtOnce)
{
    ASSERT_FALSE(dir_.Exists("Settings.data"));
    Tap(KEY_F5);
    EXPECT_EQ(RAM, 1);
    EXPECT_EQ(dir_.Read("Settings.data"), (std::vector<uint8_t>{2, 2}));
    EXPECT_TRUE(dir_.Exists(OptionsFileName));
}
