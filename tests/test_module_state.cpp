// Every variable of the game's own code (core, app, game, worldgen, save,
// render) is put back by the modules' resets that make the tests' fresh
// program, or is named below as what it is: a table filled once at start-up,
// or scratch that is rebuilt before it is read. A new variable that neither
// a reset covers nor this list names fails the test, so no test can see
// what an earlier one left.
//
// The variables are found in the test program itself (`nm` with line
// numbers: those defined in the game's folders), their bytes taken in a
// fresh process before anything ran, then again after a session that goes
// through every screen and the resets.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "app/frame.h"
#include "app/input.h"
#include "app/menukit.h"
#include "app/recovery.h"
#include "app/session.h"
#include "core/bindings.h"
#include "core/catalogue.h"
#include "core/options.h"
#include "core/state.h"
#include "core/world.h"
#include "game/crafting.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/mining.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"
#include "render/block.h"
#include "render/occlusion.h"
#include "render/world.h"
#include "save/optionsfile.h"
#include "tests/harness.h"

// Every module's state is a read-only view outside its owner, so that a
// write from elsewhere does not compile: the owners' functions do it
// (ChangeScreen, PlaceCamera, SetCell, SetVitals, NoteMenuAction,
// StartFalling, SetWorldSlot ...). A sample of each layer:
template <typename T>
constexpr bool ReadOnly = std::is_const_v<std::remove_reference_t<std::remove_all_extents_t<std::remove_reference_t<T>>>>;
static_assert(ReadOnly<decltype(State)> && ReadOnly<decltype(Lang)> && ReadOnly<decltype(xTransCamera)> &&
                  ReadOnly<decltype(Cells)> && ReadOnly<decltype(Chests)> && ReadOnly<decltype(HP)>,
              "the shared game state is read-only outside core/state");
static_assert(ReadOnly<decltype(MenuDelay)> && ReadOnly<decltype(Keys)> && ReadOnly<decltype(IsFalling)> &&
                  ReadOnly<decltype(IfSpace)> && ReadOnly<decltype(Debug)> && ReadOnly<decltype(Recipes)> &&
                  ReadOnly<decltype(Inventory)> && ReadOnly<decltype(LastSelectedBlock)>,
              "the game's rules keep their own state");
static_assert(ReadOnly<decltype(Polygons)> && ReadOnly<decltype(GlassBlock)> && ReadOnly<decltype(KeyBindings)> &&
                  ReadOnly<decltype(SoundVolume)> && ReadOnly<decltype(WindowOptions)>,
              "so do render, the bindings, the options and the options file");
static_assert(ReadOnly<decltype(Wld)> && ReadOnly<decltype(Save)> && ReadOnly<decltype(FPS)> &&
                  ReadOnly<decltype(Recover)> && ReadOnly<decltype(ReturnLatched)>,
              "and app/'s modules");

namespace {

struct Variable {
    std::string name, where;
    uintptr_t address; // in this process
    size_t size;
};

// The game's variables, as `nm` lists them with their source lines.
std::vector<Variable> GameVariables()
{
    std::vector<Variable> found;
    // /proc/self in the shell would be the shell: this program by its pid.
    const std::string command =
        "nm -C -S -l --defined-only /proc/" + std::to_string(getpid()) + "/exe 2>/dev/null";
    FILE* nm = popen(command.c_str(), "r");
    if (nm == nullptr) return found;
    const std::string root = std::string(QUARROW_SOURCE_DIR) + "/";
    const char* folders[] = {"core/", "app/", "game/", "worldgen/", "save/", "render/"};
    std::map<std::string, uintptr_t> listed;
    char line[4096];
    while (fgets(line, sizeof line, nm) != nullptr) {
        unsigned long long value = 0, size = 0;
        char type = 0;
        int used = 0;
        if (sscanf(line, "%llx %llx %c %n", &value, &size, &type, &used) != 3) continue;
        std::string rest = line + used;
        while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.pop_back();
        const size_t tab = rest.find('\t');
        if (tab == std::string::npos) continue;
        const std::string name = rest.substr(0, tab), where = rest.substr(tab + 1);
        if (name == "ResetRunState()") listed[name] = static_cast<uintptr_t>(value);
        if (type != 'b' && type != 'B' && type != 'd' && type != 'D') continue;
        if (where.compare(0, root.size(), root) != 0) continue;
        const std::string file = where.substr(root.size());
        bool ours = false;
        for (const char* folder : folders) ours = ours || file.compare(0, strlen(folder), folder) == 0;
        if (!ours) continue;
        found.push_back({name, file, static_cast<uintptr_t>(value), static_cast<size_t>(size)});
        listed[name] = static_cast<uintptr_t>(value);
    }
    pclose(nm);
    // The program is position-independent: its variables sit where it was
    // loaded, a function's offset tells how far (the variables' exported
    // names are references, whose address is not their own).
    const auto anchor = listed.find("ResetRunState()");
    if (anchor == listed.end()) return {};
    const uintptr_t shift = reinterpret_cast<uintptr_t>(&ResetRunState) - anchor->second;
    for (Variable& v : found) v.address += shift;
    return found;
}

// What may differ after the resets, and why. A name ending in '*' names a
// prefix.
struct Allowed {
    const char* name;
    const char* why;
};
const char* const StartUpTable = "filled once at start-up (or when the device is made) and never changed after";
const char* const FrameScratch = "made afresh by every playing frame before anything reads it";
const char* const WorkScratch = "a working buffer, written before it is read by the one operation that uses it";
const Allowed NotReset[] = {
    {"guard variable for *", "set once when a function's own constant is first made"},
    // The content tables and the device's constants.
    {"(anonymous namespace)::tables", StartUpTable}, // the four recipe tables
    {"(anonymous namespace)::mine", StartUpTable},   // the mining tables
    {"(anonymous namespace)::faces", StartUpTable},  // the five face matrices
    {"(anonymous namespace)::clear", StartUpTable},  // the sky colour
    {"(anonymous namespace)::camera", StartUpTable}, // the device's projection and fog
    {"(anonymous namespace)::Refresh", "the frame loop's redraw of long operations, registered at start-up for the program's life"},
    {"(anonymous namespace)::InputStepAfterSave", "the frame loop's input step, run after a Save, registered at start-up for the program's life"},
    // The view of a playing frame and its visit.
    {"(anonymous namespace)::view", FrameScratch}, {"ib", FrameScratch},
    {"jb", FrameScratch}, {"kb", FrameScratch}, {"bX", FrameScratch}, {"bZ", FrameScratch}, {"xl", FrameScratch},
    {"zl", FrameScratch}, {"(anonymous namespace)::Columns", FrameScratch},
    {"(anonymous namespace)::ColumnBase", FrameScratch}, {"(anonymous namespace)::ColumnRect", FrameScratch},
    {"(anonymous namespace)::RowStretch", FrameScratch},
    // The light volume, the targeting samples, drawing a block.
    {"(anonymous namespace)::volume", FrameScratch}, // the light volume and its torch list
    {"(anonymous namespace)::Touched", FrameScratch}, {"LastLoadedBlock", FrameScratch}, {"Mtrl", FrameScratch},
    {"yl", FrameScratch}, {"bTex", FrameScratch}, {"xyzPos", FrameScratch}, {"LightEdge", FrameScratch},
    {"Skipped", FrameScratch},
    // The world pass and the occlusion picture.
    {"VisitLeft", FrameScratch},
    {"(anonymous namespace)::Depth", FrameScratch},
    {"(anonymous namespace)::TileDepth", FrameScratch}, {"(anonymous namespace)::TileStale", FrameScratch},
    {"(anonymous namespace)::View", FrameScratch}, {"(anonymous namespace)::NearZ", FrameScratch},
    {"(anonymous namespace)::FarZ", FrameScratch}, {"(anonymous namespace)::ScaleX", FrameScratch},
    {"(anonymous namespace)::ScaleY", FrameScratch}, {"(anonymous namespace)::ZScale", FrameScratch},
    {"(anonymous namespace)::ZOffset", FrameScratch}, {"(anonymous namespace)::EdgeMargin", FrameScratch},
    {"(anonymous namespace)::FaceSum", FrameScratch}, {"BuildOcclusion(*", FrameScratch},
    // Working buffers of saving and of the journal.
    {"WorldOut", WorkScratch}, {"SeedOut", WorkScratch}, {"(anonymous namespace)::Chunk", WorkScratch},
    {"WriteWorldTemp(*", WorkScratch}, {"FlushPlayJournal(*", WorkScratch},
    {"(anonymous namespace)::Opened(*", "set when the first journal opens: the flush at exit is registered for the program's life"},
    {"(anonymous namespace)::TheWriter()::writer",
     "the journal's writer thread: ResetPlayJournal stops it; its queue keeps the memory it had"},
};

bool IsAllowed(const std::string& name)
{
    for (const Allowed& a : NotReset) {
        const size_t n = strlen(a.name);
        if (n > 0 && a.name[n - 1] == '*' ? name.compare(0, n - 1, a.name, n - 1) == 0 : name == a.name) return true;
    }
    return false;
}

class ModuleState : public GameTest {
protected:
    void SetUp() override {}
    void TearDown() override { GameTest::TearDown(); }

    // Through every screen: options, a new world, play, the item screens,
    // a save, leaving it, loading it again, death, and the way out.
    void Session()
    {
        GameTest::SetUp();
        headless::SetCalendarTime(1700000000);
        ASSERT_EQ(Start(), 0);
        SetOcclusionCulling(false); // as the tests that draw literally do
        Frame();
        Tap(KEY_DOWN, 200);   // Options
        Tap(KEY_RETURN, 200);
        Tap(KEY_UP, 200);
        Tap(KEY_UP, 200);
        Tap(KEY_RETURN, 200); // a player option changed (the pad's look speed)
        Tap(KEY_DOWN, 200);   // Controls
        Tap(KEY_RETURN, 200);
        Frame(200);
        for (int i = 0; i < 17; i++) Tap(KEY_DOWN, 200); // the list scrolled
        Tap(KEY_RETURN, 200); // the previous hot-bar cell waits for a key
        Frame(200);
        Tap(20, 200);         // and takes T
        Frame(200);
        ASSERT_EQ(KeyBindings[ACT_HOTBAR_PREV], 20);
        Tap(KEY_ESCAPE, 200); // back to the options
        Tap(KEY_ESCAPE, 200);
        Tap(KEY_UP, 200);     // Play
        Tap(KEY_RETURN, 200);
        ASSERT_EQ(State, STATE_WORLD_SLOTS);
        Tap(KEY_RETURN, 200); // a new world
        ASSERT_EQ(State, STATE_PLAYING);
        Frame();
        headless::MoveMouse(40, 25);
        for (int key : {KEY_F3, KEY_F5, KEY_R, KEY_E, KEY_E, KEY_2}) Tap(key, 200);
        headless::HoldKey(KEY_W);
        headless::HoldKey(KEY_SPACE);
        FramesFor(800);
        headless::ReleaseAllKeys();
        TurnCamera(xzRotCamera, -1.5707964f);
        headless::HoldButton(0);
        FramesFor(1500);
        headless::HoldButton(0, false);
        headless::HoldButton(1);
        Frame(200);
        headless::HoldButton(1, false);
        Tap(KEY_I, 200);
        for (int key : {KEY_RIGHT, KEY_RETURN, KEY_UP, KEY_RETURN, KEY_ESCAPE}) Tap(key, 200);
        ASSERT_EQ(State, STATE_PLAYING);
        Tap(KEY_ESCAPE, 200); // pause
        Tap(KEY_DOWN, 200);
        Tap(KEY_RETURN, 200); // Save
        Frame();
        Tap(KEY_DOWN, 200);
        Tap(KEY_RETURN, 200); // Quit without saving
        ASSERT_EQ(State, STATE_START_MENU);
        Tap(KEY_RETURN, 200); // Play
        Tap(KEY_RETURN, 200); // the saved world
        ASSERT_EQ(State, STATE_PLAYING);
        SetEyeHeight(-200.0f); // out of the world's bottom
        Frame();
        ASSERT_EQ(State, STATE_DEATH);
        Tap(KEY_RETURN, 200);
        FramesFor(1200);
        headless::QueueQuit();
        Frame();
        ASSERT_EQ(ShutDown(), 0);
    }
};

TEST_F(ModuleState, TheResetsPutEveryVariableBackAsAtStartUp)
{
    // A fresh process: the variables as the program starts.
    if (getenv("QUARROW_FRESH_PROCESS") == nullptr) {
        const std::string self = "QUARROW_FRESH_PROCESS=1 /proc/" + std::to_string(getpid()) +
                                 "/exe --gtest_filter=ModuleState.* --gtest_brief=1";
        ASSERT_EQ(system(self.c_str()), 0) << "the check in a fresh process failed (its output is above)";
        return;
    }
    const std::vector<Variable> variables = GameVariables();
    ASSERT_FALSE(variables.empty()) << "nm found none of the game's variables (no debug lines?)";
    // Byte by byte, not with the library's copies: a sanitized build checks
    // those, and the bytes around a variable are its own to guard.
    std::vector<std::vector<uint8_t>> start;
    for (const Variable& v : variables) {
        const volatile uint8_t* p = reinterpret_cast<const volatile uint8_t*>(v.address);
        std::vector<uint8_t> bytes(v.size);
        for (size_t k = 0; k < v.size; k++) bytes[k] = p[k];
        start.push_back(bytes);
    }

    Session();
    ResetProgramState();

    for (size_t i = 0; i < variables.size(); i++) {
        const Variable& v = variables[i];
        if (IsAllowed(v.name)) continue;
        const volatile uint8_t* p = reinterpret_cast<const volatile uint8_t*>(v.address);
        size_t k = 0;
        while (k < v.size && p[k] == start[i][k]) k++;
        EXPECT_EQ(k, v.size) << v.name << " (" << v.where << ") is not put back by any reset";
    }
}

} // namespace
