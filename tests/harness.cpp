/*
 * Sets up and drives test runs of the game shell. ResetProgramState returns each listed module to
 * its start values, TempDir gives each test a scratch folder, and GameTest ties these together.
 * SetUp resets the headless platform and then the program state, points the executable's directory
 * at the test's folder and fixes the clock at 1000. Each Frame advances the clock, clears the
 * recorded platform calls, runs one loop iteration and keeps that frame's calls and texts for
 * HasText and MarkerY to read. TearDown closes the play journal and frees the world.
 */
#include "tests/harness.h"

#include "app/message.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/controls.h"
#include "app/frame.h"
#include "app/framewatch.h"
#include "app/input.h"
#include "app/menus.h"
#include "app/playjournal.h"
#include "app/progress.h"
#include "app/redraw.h"
#include "app/recovery.h"
#include "app/saveload.h"
#include "app/session.h"
#include "app/settingswatch.h"
#include "core/bindings.h"
#include "core/options.h"
#include "core/random.h"
#include "core/state.h"
#include "core/world.h"
#include "game/crafting.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/mining.h"
#include "game/movement.h"
#include "game/playing.h"
#include "game/sounds.h"
#include "game/targeting.h"
#include "render/occlusion.h"
#include "app/worldchanges.h"
#include "app/worldmenu.h"
#include "save/folderlock.h"
#include "render/world.h"

void ResetProgramState()
{
    // First: the journal's writer holds a file in the last test's folder.
    ResetPlayJournal();
    ResetRecoveryState();
    ResetMessages();
    ResetCellListener();
    ResetWorldPassState();
    ResetOcclusionState();
    ResetRunState();
    ResetMenuState();
    ResetSession();
    ResetControlsMenu();
    ResetFrameCount();
    ResetRedraw();
    ResetFrameWatch();
    ResetInputStep();
    ResetProgressFade();
    ResetSaveLoadState();
    ResetWorldChanges();
    ResetWorldMenu();
    ResetSettingsWatch();
    ResetInputReadings();
    ResetPlayerOptions();
    ResetBindings();
    ResetStepSounds();
    ResetGameState();
    FreeWorld();
    ReleaseGameFolder();
}

void ResetGameState()
{
    ResetSharedGameState();
    // Reseeding with 1 gives every test the same random stream, whatever earlier tests drew.
    QSrand(1);
    ResetTargetState();
    ResetPlayingState();
    ResetMovementState();
    ResetMiningState();
    ResetInventoryState();
    ResetCraftingState();
}

TempDir::TempDir()
{
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable array; when it
    // fails, path_ is /tmp itself.
    char pattern[] = "/tmp/quarrow-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "/tmp";
}

// Removes a folder with its files and, one level down, its folders' files.
static void RemoveTree(const std::string& path, int depth)
{
    DIR* dir = opendir(path.c_str());
    if (dir != nullptr) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            const std::string child = path + "/" + name;
            // unlink removes a file; when it fails on a folder and depth is left, the folder is
            // emptied and removed by the recursive call.
            if (unlink(child.c_str()) != 0 && depth > 0) RemoveTree(child, depth - 1);
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

TempDir::~TempDir() { RemoveTree(path_, 1); }

void TempDir::Write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    FILE* file = fopen(File(name).c_str(), "wb");
    // ASSERT_NE returns from Write on failure, so fwrite and fclose never see a null file.
    ASSERT_NE(file, nullptr);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

std::vector<uint8_t> TempDir::Read(const std::string& name) const
{
    std::vector<uint8_t> bytes;
    FILE* file = fopen(File(name).c_str(), "rb");
    if (file == nullptr) return bytes;
    int c;
    while ((c = fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
    return bytes;
}

bool TempDir::Exists(const std::string& name) const { return access(File(name).c_str(), F_OK) == 0; }

void GameTest::SetUp()
{
    headless::Reset();
    ResetProgramState();
    // The folder and clock are set after both resets, so the test starts from these values.
    headless::SetExeDir(dir_.Path());
    headless::SetClock(1000);
    // The tests read what each frame draws; the rule of drawing only what
    // changed has tests of its own, which turn this off.
    SetDrawEveryFrame(true);
}

void GameTest::TearDown()
{
    ResetPlayJournal();
    FreeWorld();
}

int32_t GameTest::Start() { return StartUp(); }

void GameTest::Frame(int32_t ms)
{
    headless::AdvanceClock(ms);
    // Cleared first, so lastCalls_ and lastTexts_ hold only this frame's output.
    headless::ClearCalls();
    // running_ keeps RunFrame's answer; exitCode_ is handed to it to fill.
    running_ = RunFrame(exitCode_);
    lastCalls_ = headless::Calls();
    lastTexts_ = headless::Texts();
}

void GameTest::FramesFor(int32_t ms, int32_t step)
{
    // Steps of `step` until at least `ms` has passed: FramesFor(40) runs frames at t = 0, 16 and
    // 32, three frames and 48 ms in all.
    for (int32_t t = 0; t < ms; t += step) Frame(step);
}

void GameTest::Tap(int scanCode, int32_t ms)
{
    headless::HoldKey(scanCode);
    Frame(ms);
    // Released after the frame, so the next frame sees the key up.
    headless::HoldKey(scanCode, false);
}

bool GameTest::HasText(const std::string& text) const
{
    for (const std::string& t : lastTexts_)
        if (t == text) return true;
    return false;
}

int32_t GameTest::MarkerY() const
{
    for (const RecordedCall& c : lastCalls_)
        if (c.kind == CallKind::SpriteDraw && c.slot == 44) return c.y;
    return -1;
}
