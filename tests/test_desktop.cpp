// The game on a desktop: the window's placement kept in Options.txt, the
// folder its files live in, the picture's place in any window, and what
// focus and a hidden window do to play.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "app/frame.h"
#include "core/picture.h"
#include "core/state.h"
#include "platform/platform.h"
#include "save/optionsfile.h"
#include "save/paths.h"
#include "save/replacefile.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"

// --- The picture in a window of any size ---------------------------------------------

TEST(Picture, FillsTheLargestFourByThreeRectangleCentred)
{
    struct Case {
        int w, h;
        PictureRect want;
    } cases[] = {
        {800, 600, {0, 0, 800, 600, true}},
        {1600, 1200, {0, 0, 1600, 1200, true}},      // whole-number scale: sharp
        {1920, 1080, {240, 0, 1440, 1080, false}},   // wide: bars at the sides
        {1280, 720, {160, 0, 960, 720, false}},
        {1000, 1000, {0, 125, 1000, 750, false}},    // tall: bars above and below
        {900, 600, {50, 0, 800, 600, true}},
        {2560, 1800, {80, 0, 2400, 1800, true}},     // scale 3 in a wider drawable
        {801, 600, {0, 0, 800, 600, true}},          // an odd pixel left over
        {0, 0, {0, 0, 1, 1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        PictureRect r = FitPicture(c.w, c.h);
        EXPECT_EQ(r.x, c.want.x);
        EXPECT_EQ(r.y, c.want.y);
        EXPECT_EQ(r.w, c.want.w);
        EXPECT_EQ(r.h, c.want.h);
        EXPECT_EQ(r.sharp, c.want.sharp);
    }
}

// --- Options.txt --------------------------------------------------------------------------

TEST(OptionsFile, EachBadLineFallsBackToItsDefaultAlone)
{
    ParseOptionsText("window_width=1280\nwindow_height=720\nwindow_maximised=1\nfullscreen=1\n");
    EXPECT_EQ(WindowOptions.width, 1280);
    EXPECT_EQ(WindowOptions.height, 720);
    EXPECT_TRUE(WindowOptions.maximised);
    EXPECT_TRUE(WindowOptions.fullscreen);

    // Spaces, comments, CR line ends and unknown keys are fine; a value out
    // of range, not a number or cut short keeps the default.
    ParseOptionsText("# comment\r\n  window_width = 1024 \r\nwindow_height=12x\nvolume=3\nfullscreen=2\n"
                     "window_maximised=\n\x01\xff garbage\nwindow_height");
    EXPECT_EQ(WindowOptions.width, 1024);
    EXPECT_EQ(WindowOptions.height, 600);
    EXPECT_FALSE(WindowOptions.maximised);
    EXPECT_FALSE(WindowOptions.fullscreen);

    ParseOptionsText("window_width=99999999999999999999\nwindow_height=100\n");
    EXPECT_EQ(WindowOptions.width, 800);
    EXPECT_EQ(WindowOptions.height, 600);
}

TEST(OptionsFile, WhatIsSavedLoadsBack)
{
    TempDir dir;
    headless::Reset();
    headless::SetExeDir(dir.Path());
    KeepWindowPlacement(WindowPlacement{1111, 777, true, false});
    SaveOptionsFile();
    ASSERT_TRUE(dir.Exists(OptionsFileName));
    KeepWindowPlacement(WindowPlacement{});
    LoadOptionsFile();
    EXPECT_EQ(WindowOptions.width, 1111);
    EXPECT_EQ(WindowOptions.height, 777);
    EXPECT_TRUE(WindowOptions.maximised);
    EXPECT_FALSE(WindowOptions.fullscreen);
    // No file: the defaults.
    std::remove(dir.File(OptionsFileName).c_str());
    LoadOptionsFile();
    EXPECT_EQ(WindowOptions.width, 800);
    EXPECT_FALSE(WindowOptions.maximised);
}

class WindowPlacementFlow : public GameTest {};

TEST_F(WindowPlacementFlow, TheWindowOpensAsItWasLeftAndSettingsKeepTheirTwoBytes)
{
    dir_.Write(OptionsFileName, std::vector<uint8_t>{'f', 'u', 'l', 'l', 's', 'c', 'r', 'e', 'e', 'n', '=', '1', '\n'});
    ASSERT_EQ(Start(), 0);
    EXPECT_TRUE(headless::Placement().fullscreen);
    EXPECT_EQ(headless::Placement().width, 800);
    // The player leaves fullscreen and makes the window larger.
    headless::Placement() = {1024, 700, false, false};
    headless::QueueQuit();
    Frame();
    ASSERT_FALSE(running_);
    EXPECT_EQ(ShutDown(), 0);
    std::vector<uint8_t> text = dir_.Read(OptionsFileName);
    std::string saved(text.begin(), text.end());
    EXPECT_NE(saved.find("\nwindow_width=1024\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nwindow_height=700\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nfullscreen=0\n"), std::string::npos) << saved;
    EXPECT_EQ(dir_.Read("Settings.data").size(), 2u);
}

// --- The folder of the game's files -----------------------------------------------------

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        headless::Reset();
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = getenv(name);
            saved_.push_back({name, value != nullptr, value != nullptr ? value : ""});
        }
    }
    void TearDown() override
    {
        for (const Saved& s : saved_) {
            if (s.set) setenv(s.name, s.value.c_str(), 1);
            else unsetenv(s.name);
        }
    }
    // <root>/prefix/<folder>/quarrow, installed or not.
    void Install(bool marker, const char* folder = "bin")
    {
        mkdir(dir_.File("prefix").c_str(), 0755);
        mkdir(dir_.File(std::string("prefix/") + folder).c_str(), 0755);
        if (marker) {
            mkdir(dir_.File("prefix/share").c_str(), 0755);
            mkdir(dir_.File("prefix/share/quarrow").c_str(), 0755);
            dir_.Write("prefix/share/quarrow/installed", {});
        }
        headless::SetExeDir(dir_.File(std::string("prefix/") + folder));
    }
    std::string Folder()
    {
        const GamePath folder = GameFolder();
        return folder.ok ? folder.text : "(none)";
    }
    struct Saved {
        const char* name;
        bool set;
        std::string value;
    };
    std::vector<Saved> saved_;
    TempDir dir_;
};

TEST_F(GameFolderTest, ARunFromItsOwnFolderKeepsItsFilesBesideItself)
{
    setenv("XDG_DATA_HOME", dir_.File("xdg").c_str(), 1);
    headless::SetExeDir(dir_.Path());
    EXPECT_EQ(Folder(), dir_.Path() + "/");
    Install(false);  // a bin/ folder without the marker is not an install
    EXPECT_EQ(Folder(), dir_.File("prefix/bin/"));
    EXPECT_FALSE(IsInstalledCopy(dir_.File("prefix/bin").c_str()));
}

TEST_F(GameFolderTest, AnInstalledCopyUsesTheXdgDataFolder)
{
    Install(true);
    EXPECT_TRUE(IsInstalledCopy(dir_.File("prefix/bin/").c_str()));
    setenv("XDG_DATA_HOME", dir_.File("xdg/").c_str(), 1);
    EXPECT_EQ(Folder(), dir_.File("xdg/quarrow/"));
    // Unset, or not an absolute path (ignored, as the rule for it says): ~/.local/share.
    setenv("HOME", dir_.File("home").c_str(), 1);
    for (bool set : {false, true}) {
        if (set) setenv("XDG_DATA_HOME", "relative/path", 1);
        else unsetenv("XDG_DATA_HOME");
        EXPECT_EQ(Folder(), dir_.File("home/.local/share/quarrow/"));
    }
    // Files and screenshots go there, made with their parents on start-up.
    GamePath folder;
    ASSERT_TRUE(PrepareGameFolder(folder));
    const GamePath settings = ExePath("Settings.data");
    ASSERT_TRUE(settings.ok);
    EXPECT_EQ(std::string(settings.text), dir_.File("home/.local/share/quarrow/Settings.data"));
    const GamePath screenshot = NextScreenshotPath();
    ASSERT_TRUE(screenshot.ok);
    EXPECT_EQ(std::string(screenshot.text), dir_.File("home/.local/share/quarrow/Screenshots/Screenshot0.png"));
}

// The Debian package puts the game in /usr/games; `cmake --install` under
// any other prefix puts it in bin/. Both are installed copies with the
// marker, and a games/ folder without it is not.
TEST_F(GameFolderTest, AGameInGamesIsInstalledToo)
{
    setenv("XDG_DATA_HOME", dir_.File("xdg/").c_str(), 1);
    Install(false, "games");
    EXPECT_FALSE(IsInstalledCopy(dir_.File("prefix/games").c_str()));
    EXPECT_EQ(Folder(), dir_.File("prefix/games/"));
    Install(true, "games");
    EXPECT_TRUE(IsInstalledCopy(dir_.File("prefix/games/").c_str()));
    EXPECT_EQ(Folder(), dir_.File("xdg/quarrow/"));
    EXPECT_FALSE(IsInstalledCopy(dir_.File("prefix/share").c_str()));
}

TEST_F(GameFolderTest, AFolderThatCannotBeMadeStopsStartUpWithAMessage)
{
    Install(true);
    dir_.Write("blocker", {});  // a file where a folder should be: even root cannot make it
    setenv("XDG_DATA_HOME", dir_.File("blocker/data").c_str(), 1);
    GamePath folder;
    EXPECT_FALSE(PrepareGameFolder(folder));
    EXPECT_EQ(std::string(folder.text), dir_.File("blocker/data/quarrow/"));

    ResetProgramState();
    headless::SetExeDir(dir_.File("prefix/bin"));
    int32_t status = GameMain();
    EXPECT_EQ(status, -1);
    std::vector<std::string> boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(dir_.File("blocker/data/quarrow/")), std::string::npos) << boxes[0];
    EXPECT_FALSE(headless::WindowExists());
}

// A path one character too long is refused, and a replacement whose temporary
// name would be cut short (and so could name another file) is never begun.
TEST_F(GameFolderTest, APathThatDoesNotFitIsNeverUsedCutShort)
{
    const size_t capacity = sizeof GamePath{}.text;
    const std::string longest(capacity - 1, 'a');
    EXPECT_TRUE(MakePath("%s", longest.c_str()).ok);
    EXPECT_FALSE(MakePath("%s.", longest.c_str()).ok);
    EXPECT_FALSE(ExePath(longest.c_str()).ok);

    const std::string folder = dir_.Path() + "/";
    const std::string target = folder + std::string(capacity - 1 - folder.size() - 2, 'b');
    ReplacementFile file{};
    EXPECT_FALSE(BeginReplacement(file, target.c_str()));
    EXPECT_EQ(file.Error, ENAMETOOLONG);
    EXPECT_STREQ(file.TempPath.text, "");
    EXPECT_EQ(file.Fd, -1);
}

// --- Focus, a hidden window, the pointer ---------------------------------------------------

class DesktopPlay : public PlayingTest {};

TEST_F(DesktopPlay, LosingTheFocusInPlayPausesAndFreesThePointer)
{
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_FALSE(headless::CursorShown());
    headless::QueueFocusLost();
    Frame();
    EXPECT_EQ(State, STATE_PAUSE);
    EXPECT_EQ(Pause, 1);
    EXPECT_TRUE(headless::CursorShown());
    // Esc, after the menu gate, goes back into play and captures it again.
    FramesFor(200);
    Tap(KEY_ESCAPE, 200);
    FramesFor(32);
    EXPECT_EQ(State, STATE_PLAYING);
    EXPECT_FALSE(headless::CursorShown());
}

TEST_F(DesktopPlay, AHiddenWindowWaitsInsteadOfDrawingAndPausesPlay)
{
    headless::SetWindowHidden(true);
    headless::ClearCalls();
    int waits = headless::Waits();
    FramesFor(160);
    EXPECT_EQ(State, STATE_PAUSE);
    EXPECT_GT(headless::Waits(), waits);
    for (const RecordedCall& c : headless::Calls()) EXPECT_NE(c.kind, CallKind::Present);
    headless::SetWindowHidden(false);
    Frame();
    bool presented = false;
    for (const RecordedCall& c : lastCalls_) presented |= c.kind == CallKind::Present;
    EXPECT_TRUE(presented);
    EXPECT_EQ(State, STATE_PAUSE);
}

TEST_F(DesktopPlay, FocusLostOutsidePlayChangesNothing)
{
    Tap(KEY_I, 200);
    ASSERT_EQ(State, STATE_INVENTORY);
    headless::QueueFocusLost();
    Frame();
    EXPECT_EQ(State, STATE_INVENTORY);
}
