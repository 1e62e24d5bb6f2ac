// Saving from the pause menu and loading from the world slots, frame by
// frame: the progress screen, the screens they come back to, closing the
// window during the work, saves that fail or are killed part way.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "app/saveload.h"
#include "app/session.h"
#include "core/catalogue.h"
#include "core/state.h"
#include "core/status.h"
#include "core/world.h"
#include "game/input.h"
#include "platform/platform.h"
#include "save/worldfile.h"
#include "tests/harness.h"
#include "tests/save_fixture.h"
#include "tests/sync_fault.h"
#include "app/menus.h"

namespace {

class SaveFlow : public SaveTest {};

// New world in slot 1, a change, Save, "Quit without saving", the change
// undone in memory; Play shows the slot used and Return brings the saved
// game back.
TEST_F(SaveFlow, SavedFromThePauseMenuAndLoadedFromTheSlots)
{
    NewWorldFromTheStartMenu(1700000000);
    if (HasFatalFailure()) return;
    SetCell(7, _INVENTORY{ID_BRICKS, 4, 33});
    World[500][150][500] = _WORLD{73, 0};
    Tap(KEY_ESCAPE, 200);
    ASSERT_EQ(State, STATE_PAUSE);
    Tap(KEY_DOWN, 200);
    Tap(KEY_RETURN, 200); // Save
    EXPECT_EQ(State, STATE_PAUSE);
    EXPECT_EQ(Save, 0);
    EXPECT_TRUE(HasText("Salvataggio")) << "the progress screen names the work";
    EXPECT_TRUE(dir_.Exists("Mondo1.data"));
    EXPECT_EQ(ReadFileBytes(dir_.File("SemeM1.data")), Bytes("1700000000"));
    EXPECT_TRUE(headless::MessageBoxes().empty());
    const PlayerState saved = PlayerState::Take();

    Tap(KEY_DOWN, 200);
    Tap(KEY_RETURN, 200); // Quit without saving
    ASSERT_EQ(State, STATE_START_MENU);
    ScrambleGame();
    World[500][150][500] = _WORLD{0, 0};
    Tap(KEY_RETURN, 200); // Play
    ASSERT_EQ(State, STATE_WORLD_SLOTS);
    Frame();
    EXPECT_TRUE(HasText("400MB"));
    headless::SetClockStep(1); // time passes while the file is read
    Tap(KEY_RETURN, 200);
    headless::SetClockStep(0);
    EXPECT_EQ(State, STATE_PLAYING);
    EXPECT_TRUE(HasText("Lettura da file"));
    EXPECT_EQ(PlayerState::Take(), saved);
    EXPECT_EQ(World[500][150][500].BlockValue, 73);
    EXPECT_EQ(SelectedCell, 0);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

// The first load of a run makes the block geometry and the grid itself.
TEST_F(SaveFlow, FirstLoadOfARunMakesTheGridAndGeometry)
{
    FillGrid(_WORLD{4, 0});
    ASSERT_EQ(SaveGame(), S_OK);
    FreeWorld();
    NoteWorldGridGone();
    ChangeScreen(STATE_WORLD_SLOTS);
    ASSERT_EQ(LoadGame(), S_OK);
    EXPECT_EQ(IfFirstTime, 0);
    ASSERT_NE(World, nullptr);
    EXPECT_EQ(headless::QuadsAlive(), NumQuadBuffers);
    EXPECT_TRUE(GridIsAll(_WORLD{4, 0}));
}

// A damaged slot file chosen on the slot screen: reported, and the player
// stays on the screen.
TEST_F(SaveFlow, DamagedSlotKeepsThePlayerOnTheSlotScreen)
{
    dir_.Write("Mondo1.data", {1, 2, 3, 4, 5});
    ChangeScreen(STATE_WORLD_SLOTS);
    SetWorldSlot(1);
    Frame();
    EXPECT_TRUE(HasText("400MB"));
    Tap(KEY_RETURN, 200);
    EXPECT_EQ(State, STATE_WORLD_SLOTS);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_NE(headless::MessageBoxes()[0].find("danneggiato"), std::string::npos);
    EXPECT_TRUE(ReadFileBytes(dir_.File("Mondo1.data")) == std::vector<uint8_t>({1, 2, 3, 4, 5}));
    Frame(200);
    EXPECT_EQ(State, STATE_WORLD_SLOTS);
}

// A slot whose world file exists but cannot be read is in use: it shows
// as such, choosing it says why in the box and stays on the slot screen,
// and no new world is started over it.
TEST_F(SaveFlow, AnUnreadableSlotIsNeverTakenForAnEmptyOne)
{
    struct Case {
        const char* what;
        const char* reason;
        void (*make)(const std::string& path);
    } const cases[] = {
        {"a link to nothing", "non esiste", [](const std::string& p) { ASSERT_EQ(symlink("gone.data", p.c_str()), 0); }},
        {"a link to itself", "se stesso", [](const std::string& p) { ASSERT_EQ(symlink("Mondo1.data", p.c_str()), 0); }},
        {"a folder", "cartella", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir_.File("Mondo1.data");
        c.make(path);
        struct stat before;
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        headless::ClearCalls();
        World[0][0][0] = {ID_BRICKS, 3};
        ChangeScreen(STATE_WORLD_SLOTS);
        SetWorldSlot(1);
        Frame(200);
        EXPECT_TRUE(HasText("400MB"));
        Tap(KEY_RETURN, 200);
        EXPECT_EQ(State, STATE_WORLD_SLOTS);
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        EXPECT_NE(headless::MessageBoxes()[0].find(c.reason), std::string::npos) << headless::MessageBoxes()[0];
        EXPECT_EQ(World[0][0][0].BlockValue, ID_BRICKS) << "no new world was made";
        struct stat after;
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (S_ISDIR(before.st_mode)) rmdir(path.c_str());
        else unlink(path.c_str());
    }
}

// Return held on "Save" saves once; the next save needs a new press.
TEST_F(SaveFlow, ReturnHeldOnSaveSavesOnce)
{
    FillGrid(_WORLD{0, 0});
    ChangeScreen(STATE_PAUSE);
    SetPauseEntry(2);
    const std::string path = dir_.File("Mondo1.data");
    auto inode = [&path]() {
        struct stat info;
        return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
    };
    headless::HoldKey(KEY_RETURN);
    Frame(200);
    const ino_t first = inode();
    ASSERT_NE(first, 0u);
    for (int i = 0; i < 5; i++) Frame(200); // a second save would put a new file in place
    EXPECT_EQ(inode(), first);
    headless::HoldKey(KEY_RETURN, false);
    Frame(200);
    Tap(KEY_RETURN, 200);
    EXPECT_NE(inode(), first);
    EXPECT_EQ(State, STATE_PAUSE);
}

// The screen a save came from takes one input step before the save returns.
TEST_F(SaveFlow, PauseMenuTakesAnInputStepAfterTheSave)
{
    FillGrid(_WORLD{0, 0});
    OpenMenuGate();
    headless::HoldKey(KEY_DOWN);
    ASSERT_EQ(SaveGame(), S_OK);
    EXPECT_EQ(State, STATE_PAUSE);
    EXPECT_EQ(Pause, 3);
}

// Closing the window during the work: a save writes nothing and leaves the
// old files; a load changes nothing and does not lead into play.
TEST_F(SaveFlow, ClosingTheWindowAbandonsTheWork)
{
    FillGrid(_WORLD{1, 0});
    SetPlayer(1);
    ASSERT_EQ(SaveGame(), S_OK);
    const std::vector<uint8_t> old = ReadFileBytes(dir_.File("Mondo1.data"));

    FillGrid(_WORLD{2, 0});
    headless::QueueQuit();
    headless::SetClockStep(300);
    EXPECT_EQ(SaveGame(), S_OK);
    EXPECT_TRUE(headless::QuitPosted());
    EXPECT_TRUE(ReadFileBytes(dir_.File("Mondo1.data")) == old);
    EXPECT_FALSE(dir_.Exists("Mondo1.data.tmp"));
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(PlatformPeekMessage(), MSG_QUIT);

    ScrambleGame();
    const PlayerState before = PlayerState::Take();
    ChangeScreen(STATE_WORLD_SLOTS);
    headless::QueueOther(); // taken by the frame before it reads the keys
    headless::QueueQuit();
    Tap(KEY_RETURN, 200);
    EXPECT_NE(State, STATE_PLAYING);
    EXPECT_EQ(PlayerState::Take(), before);
    EXPECT_TRUE(headless::QuitPosted());
    Frame();
    EXPECT_FALSE(running_);
}

// Saves that cannot be written say so, report failure, and leave the old
// files whole. These work for root too: a folder where the temporary file
// goes, a file where the folder should be, and a file size limit that runs
// out part way through the world (as a full disk does).
TEST_F(SaveFlow, FailedSavesSaySoAndKeepTheOldFiles)
{
    FillGrid(_WORLD{1, 0});
    SetSeed(1111111111);
    ASSERT_EQ(SaveGame(), S_OK);
    const std::vector<uint8_t> oldWorld = ReadFileBytes(dir_.File("Mondo1.data"));
    const std::vector<uint8_t> oldSeed = ReadFileBytes(dir_.File("SemeM1.data"));
    FillGrid(_WORLD{3, 0});
    SetSeed(1222222222);

    struct Case {
        const char* what;
        const char* reason;
        void (*block)(const TempDir& dir);
        void (*unblock)(const TempDir& dir);
    };
    static rlimit limit;
    const Case cases[] = {
        {"a folder in the temporary file's place", "scrittura",
         [](const TempDir& d) { mkdir(d.File("Mondo1.data.tmp").c_str(), 0755); },
         [](const TempDir& d) { rmdir(d.File("Mondo1.data.tmp").c_str()); }},
        {"the seed's temporary file blocked", "scrittura",
         [](const TempDir& d) { mkdir(d.File("SemeM1.data.tmp").c_str(), 0755); },
         [](const TempDir& d) { rmdir(d.File("SemeM1.data.tmp").c_str()); }},
        {"no room for the file", "spazio su disco esaurito",
         [](const TempDir&) {
             signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &limit);
             rlimit small = limit;
             small.rlim_cur = 1 << 20; // the world file is 2.3 MB
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [](const TempDir&) { setrlimit(RLIMIT_FSIZE, &limit); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::ClearCalls();
        c.block(dir_);
        ChangeScreen(STATE_PAUSE);
        const int32_t status = SaveGame();
        c.unblock(dir_);
        EXPECT_EQ(status, E_FAIL);
        EXPECT_EQ(State, STATE_PAUSE);
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        EXPECT_NE(headless::MessageBoxes()[0].find(c.reason), std::string::npos) << headless::MessageBoxes()[0];
        EXPECT_TRUE(ReadFileBytes(dir_.File("Mondo1.data")) == oldWorld);
        EXPECT_TRUE(ReadFileBytes(dir_.File("SemeM1.data")) == oldSeed);
        EXPECT_FALSE(dir_.Exists("Mondo1.data.tmp"));
        EXPECT_FALSE(dir_.Exists("SemeM1.data.tmp"));
    }

    // With the folder itself a plain file nothing can be written at all.
    WriteFileBytes(dir_.File("plain"), Bytes("x"));
    headless::SetExeDir(dir_.File("plain"));
    headless::ClearCalls();
    EXPECT_EQ(SaveGame(), E_FAIL);
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
}

// Once the world file has taken its name the world is saved: a seed file
// that cannot follow, or a folder that cannot be flushed, is said as such,
// never as a failed save.
TEST_F(SaveFlow, ASavedWorldIsReportedSavedWhatEverFailsAfterIt)
{
    FillGrid(_WORLD{1, 0});
    SetSeed(1111111111);
    ASSERT_EQ(SaveGame(), S_OK);
    FillGrid(_WORLD{3, 0});
    struct Case {
        const char* what;
        const char* said;
        void (*block)(const TempDir& dir);
        void (*unblock)(const TempDir& dir);
        const char* seed; // the seed file afterwards
    } const cases[] = {
        {"the seed file's name taken by a folder", "non il file del suo seme",
         [](const TempDir& d) {
             unlink(d.File("SemeM1.data").c_str());
             mkdir(d.File("SemeM1.data").c_str(), 0755);
         },
         [](const TempDir& d) { rmdir(d.File("SemeM1.data").c_str()); }, nullptr},
        {"the folder's flush failing", "non ha confermato",
         [](const TempDir&) { FailFolderSync(true); }, [](const TempDir&) { FailFolderSync(false); },
         "1222222222"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        headless::ClearCalls();
        c.block(dir_);
        ChangeScreen(STATE_PAUSE);
        SetSeed(1222222222); // a load puts the seed file's back
        const int32_t status = SaveGame();
        const std::vector<uint8_t> seed =
            dir_.Exists("SemeM1.data") ? ReadFileBytes(dir_.File("SemeM1.data")) : std::vector<uint8_t>{};
        c.unblock(dir_);
        EXPECT_EQ(status, S_OK);
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        EXPECT_NE(headless::MessageBoxes()[0].find("e' stato salvato"), std::string::npos);
        EXPECT_NE(headless::MessageBoxes()[0].find(c.said), std::string::npos) << headless::MessageBoxes()[0];
        if (c.seed != nullptr) {
            EXPECT_EQ(seed, Bytes(c.seed));
        }
        EXPECT_FALSE(dir_.Exists("Mondo1.data.tmp"));
        EXPECT_FALSE(dir_.Exists("SemeM1.data.tmp"));
        // The world on disk is the new one.
        FillGrid(_WORLD{5, 0});
        ChangeScreen(STATE_WORLD_SLOTS);
        ASSERT_EQ(LoadGame(), S_OK);
        EXPECT_TRUE(GridIsAll(_WORLD{3, 0}));
    }
}

// The point a save in slot 1 has reached, as the files show it: the world's
// temporary file holds at least `bytes` bytes, or the world file is no
// longer the one it was before the save (`before`), which is past any point.
bool SaveReached(const TempDir& dir, off_t bytes, const struct stat& before)
{
    struct stat info;
    if (stat(dir.File("Mondo1.data").c_str(), &info) == 0 &&
        (info.st_ino != before.st_ino || info.st_mtim.tv_nsec != before.st_mtim.tv_nsec ||
         info.st_mtim.tv_sec != before.st_mtim.tv_sec))
        return true;
    return bytes >= 0 && stat(dir.File("Mondo1.data.tmp").c_str(), &info) == 0 && info.st_size >= bytes;
}

// A save killed at any moment leaves a world file that loads: the old one
// or a new one, never a part. A child process saves over and over; the test
// kills it once the files show it has reached each point in turn (the
// temporary file made, part written, whole, the new world in its place), so
// the kills land where meant however busy the machine is.
TEST_F(SaveFlow, SaveKilledAtAnyPointLeavesALoadableWorld)
{
    FillGrid(_WORLD{1, 0});
    World[10][100][10] = _WORLD{2, 0};
    SetVitals({1, MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins});
    ASSERT_EQ(SaveGame(), S_OK);
    struct stat saved;
    ASSERT_EQ(stat(dir_.File("Mondo1.data").c_str(), &saved), 0);
    const off_t whole = saved.st_size;

    // Bytes of the temporary file to wait for; -1: the world file replaced.
    const off_t points[] = {0, whole / 4, whole / 2, whole, -1};
    const int rounds = 3;
    int caughtPartWay = 0;
    for (int round = 0; round < rounds; round++) {
        for (const off_t point : points) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", point " << point);
            unlink(dir_.File("Mondo1.data.tmp").c_str());
            unlink(dir_.File("SemeM1.data.tmp").c_str());
            struct stat before;
            ASSERT_EQ(stat(dir_.File("Mondo1.data").c_str(), &before), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (uint8_t hp = 2;; hp = hp == 2 ? 3 : 2) {
                    SetVitals({hp, MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins});
                    Progress progress = MakeProgress(nullptr, 0);
                    int error = 0;
                    WriteWorldFiles(1, progress, error);
                }
            }
            // A save takes well under a second; this bound only ends a stuck child.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            bool reached = false;
            while (!(reached = SaveReached(dir_, point, before)) && std::chrono::steady_clock::now() < deadline)
                usleep(50);
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(reached) << "the save never reached the point";
            caughtPartWay += dir_.Exists("Mondo1.data.tmp") || dir_.Exists("SemeM1.data.tmp") ? 1 : 0;
            WorldFileData file;
            int error = 0;
            ASSERT_EQ(OpenWorldFile(1, file, error), WORLD_DONE);
            const uint8_t hp = file.Bytes[file.Layout.WorldBytes];
            EXPECT_TRUE(hp >= 1 && hp <= 3) << int(hp);
            CloseWorldFile(file);
            int32_t seed = 0;
            EXPECT_TRUE(ReadSeedFile(1, seed));
        }
    }
    // The kills did land inside saves, not only between them.
    EXPECT_GT(caughtPartWay, 0);
    ChangeScreen(STATE_WORLD_SLOTS);
    EXPECT_EQ(LoadGame(), S_OK);
    EXPECT_EQ(World[10][100][10].BlockValue, 2);
}

} // namespace
