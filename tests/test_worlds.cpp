// Worlds of one's own, played through the frame loop: a slot's menu (Tab, a
// pad's X), a new world from a typed name and seed, renaming with the pad's
// own keyboard, copies, deletes brought back, backups restored, and worlds
// shared and opened again, each saved byte for byte as the world it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/saveload.h"
#include "app/session.h"
#include "app/sharing.h"
#include "app/worldchanges.h"
#include "app/worldmenu.h"
#include "core/state.h"
#include "core/world.h"
#include "platform/platform.h"
#include "save/sharedworld.h"
#include "save/slotfiles.h"
#include "save/worldcard.h"
#include "tests/save_fixture.h"
#include "worldgen/newgame.h"

TEST(SeedOfText, NumbersTextAndNothing)
{
    const struct {
        const char* text;
        int32_t seed; // -1: a number from the text, checked for being the same again
    } cases[] = {
        {"", 1234}, {"0", 0}, {"42", 42}, {"2147483647", 2147483647}, {"0000000042", 42},
        {"2147483648", -1}, {"12345678901", -1}, {"-5", -1}, {"my world", -1}, {"Casa", -1},
    };
    for (const auto& c : cases) {
        const int32_t seed = SeedOfText(c.text, 1234);
        if (c.seed >= 0) {
            EXPECT_EQ(seed, c.seed) << c.text;
        } else {
            EXPECT_GE(seed, 0) << c.text;
            EXPECT_EQ(seed, SeedOfText(c.text, 99)) << c.text; // the same every time, whatever the clock
        }
    }
    EXPECT_NE(SeedOfText("Casa", 0), SeedOfText("casa", 0));
}

// Backups kept: the newest four whatever their age, and the newest of each
// of the last seven days; the rest let go.
TEST(Backups, TheNewestFourAndOneADayForAWeek)
{
    setenv("TZ", "UTC", 1);
    tzset();
    const int64_t day = 24 * 3600, now = 1700000000 - 1700000000 % day + 20 * 3600; // 20:00 of a day
    // Newest first: five today, two yesterday, one three days ago, two nine days ago.
    const int64_t times[] = {now - 60,      now - 120,          now - 3600,    now - 7200,      now - 9000,
                             now - day,     now - day - 60,     now - 3 * day, now - 9 * day,   now - 9 * day - 60};
    const bool expected[] = {true, true, true, true, false, true, false, true, false, false};
    bool keep[10];
    ChooseBackupsToKeep(times, 10, now, keep);
    for (int i = 0; i < 10; i++) EXPECT_EQ(keep[i], expected[i]) << i;
    // A slot played once, long ago: its few backups all stay.
    const int64_t old[] = {now - 30 * day, now - 31 * day};
    bool kept[2];
    ChooseBackupsToKeep(old, 2, now, kept);
    EXPECT_TRUE(kept[0] && kept[1]);
    unsetenv("TZ");
    tzset();
}

class WorldsFlow : public SaveTest {
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        // Shared worlds go to the test's folder: no documents folder there.
        home_ = getenv("HOME") != nullptr ? getenv("HOME") : "";
        setenv("HOME", dir_.Path().c_str(), 1);
        unsetenv("XDG_DOCUMENTS_DIR");
        setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
        SetLanguage(2);
    }
    void TearDown() override
    {
        setenv("HOME", home_.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        SaveTest::TearDown();
    }
    void SaveFromThePauseMenu()
    {
        Key(KEY_ESCAPE);
        ASSERT_EQ(State, STATE_PAUSE);
        Key(KEY_DOWN);
        Key(KEY_RETURN); // Save
        ASSERT_EQ(State, STATE_PAUSE);
    }
    // From the pause menu, after a Save: "Quit without saving", Play.
    void BackToTheSlots()
    {
        Key(KEY_DOWN);
        Key(KEY_RETURN);
        ASSERT_EQ(State, STATE_START_MENU);
        Key(KEY_RETURN);
        ASSERT_EQ(State, STATE_WORLD_SLOTS);
    }
    // On the slot screen: slot `slot` highlighted and its menu opened.
    void OpenMenuOf(int slot)
    {
        while (Wld > slot) Key(KEY_UP);
        while (Wld < slot) Key(KEY_DOWN);
        Key(KEY_TAB);
        ASSERT_EQ(State, STATE_WORLD_MENU);
    }
    // The world menu's entry `entry` (1-based) chosen.
    void ChooseEntry(int entry)
    {
        for (int i = 0; i < 10; i++) Key(KEY_UP);
        for (int i = 1; i < entry; i++) Key(KEY_DOWN);
        Key(KEY_RETURN);
    }
    // Play changes the world: a few cells dug and built, and the hot-bar.
    void Play(int seedOfCells)
    {
        for (int i = 0; i < 40; i++) {
            const int x = 500 + (i + seedOfCells) % 7, y = 60 + i % 5, z = 480 + i;
            World[x][y][z] = _WORLD{static_cast<uint8_t>(i % 2 == 0 ? 0 : 4), 0};
            NoteCellChanged(x, y, z);
        }
        SetCell(3, {4, 0, static_cast<uint8_t>(10 + seedOfCells)});
        FramesFor(1200);
    }
    // A key pressed for a frame and let go for the next, as a player does
    // (a choice that starts a long operation takes Return once a press).
    void Key(int code)
    {
        Tap(code, 200);
        Frame();
    }
    std::vector<uint8_t> WorldFile(int slot) const { return ReadFileBytes(dir_.File("Mondo" + std::to_string(slot) + ".data")); }

    std::string home_;
};

// A new world from the empty slot's menu: its name and seed typed, text
// input on only while a field is edited; the same text gives the same
// world again (the seed), and the card keeps the name.
TEST_F(WorldsFlow, ANewWorldFromATypedNameAndSeed)
{
    NewWorldFromTheStartMenu(1700000000);
    if (HasFatalFailure()) return;
    SaveFromThePauseMenu();
    BackToTheSlots();
    OpenMenuOf(2);
    EXPECT_TRUE(HasText("New world..."));
    EXPECT_FALSE(headless::TextInputOn());
    ChooseEntry(1);
    ASSERT_EQ(State, STATE_WORLD_FORM);
    Key(KEY_RETURN); // the name
    EXPECT_TRUE(headless::TextInputOn());
    headless::TypeText("Casa mia");
    Frame();
    Key(KEY_BACKSPACE);
    Key(KEY_RETURN);
    EXPECT_FALSE(headless::TextInputOn());
    Key(KEY_DOWN);
    Key(KEY_RETURN); // the seed
    headless::TypeText("northern lights");
    Frame();
    Key(KEY_RETURN);
    EXPECT_TRUE(HasText("northern lights"));
    EXPECT_TRUE(HasText("Casa mi"));
    Key(KEY_DOWN);
    Key(KEY_RETURN); // Create
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Wld, 2);
    EXPECT_EQ(Seed, SeedOfText("northern lights", 0));
    EXPECT_STREQ(CardInPlay.Name, "Casa mi");
    SaveFromThePauseMenu();
    WorldCard card{};
    ASSERT_TRUE(ReadWorldCard(2, card));
    EXPECT_STREQ(card.Name, "Casa mi");
    BackToTheSlots();
    EXPECT_TRUE(HasText("Casa mi"));
}

// Share writes <name>.quarrow in the home folder (no documents folder) and
// puts its path on the clipboard; opened into an empty slot and saved, it is
// the world file it was made from, byte for byte. A world saved before
// backups is found out by a load and shares the same.
TEST_F(WorldsFlow, ASharedWorldOpensAsTheSameWorld)
{
    NewWorldFromTheStartMenu(1700000000);
    if (HasFatalFailure()) return;
    Play(1);
    SaveFromThePauseMenu();
    const std::vector<uint8_t> saved = WorldFile(1);
    BackToTheSlots();
    OpenMenuOf(1);
    ChooseEntry(6); // Share...
    const std::string shared = dir_.File("World1.quarrow");
    ASSERT_TRUE(dir_.Exists("World1.quarrow"));
    EXPECT_EQ(headless::Clipboard(), shared);
    EXPECT_LT(ReadFileBytes(shared).size(), 4096u);
    Key(KEY_RETURN); // the message
    ASSERT_EQ(State, STATE_WORLD_MENU);
    Key(KEY_ESCAPE);

    OpenMenuOf(2);
    ChooseEntry(2); // Open a shared world...
    ASSERT_EQ(State, STATE_WORLD_LIST);
    EXPECT_TRUE(HasText("World1.quarrow"));
    Key(KEY_RETURN);
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Wld, 2);
    EXPECT_TRUE(WorldFile(2) == saved);

    // Before backups: none, so the load that sharing needs finds the cells.
    ASSERT_EQ(system(("rm -rf '" + dir_.File("backups") + "'").c_str()), 0);
    ASSERT_EQ(unlink(shared.c_str()), 0);
    SaveFromThePauseMenu();
    BackToTheSlots();
    ASSERT_EQ(system(("rm -rf '" + dir_.File("backups") + "'").c_str()), 0);
    OpenMenuOf(1);
    ChooseEntry(6);
    ASSERT_TRUE(dir_.Exists("World1.quarrow"));
    Key(KEY_RETURN);
    Key(KEY_ESCAPE);
    OpenMenuOf(3);
    ChooseEntry(2);
    Key(KEY_RETURN);
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_TRUE(WorldFile(3) == saved);
}

// Each Save keeps the world as a backup; restoring one asks, keeps the
// world as it is, and gives back the world file the backup was made from.
TEST_F(WorldsFlow, ABackupRestoredIsTheWorldItWas)
{
    NewWorldFromTheStartMenu(1700000000);
    if (HasFatalFailure()) return;
    Play(1);
    SaveFromThePauseMenu();
    const std::vector<uint8_t> first = WorldFile(1);
    Key(KEY_ESCAPE); // back to play
    headless::SetCalendarTime(1700000100);
    Play(2);
    SaveFromThePauseMenu();
    const std::vector<uint8_t> second = WorldFile(1);
    ASSERT_FALSE(first == second);
    BackToTheSlots();
    OpenMenuOf(1);
    ChooseEntry(5); // Restore a backup...
    ASSERT_EQ(State, STATE_WORLD_LIST);
    Key(KEY_DOWN); // the older one
    Key(KEY_RETURN);
    ASSERT_EQ(State, STATE_WORLD_QUESTION);
    EXPECT_EQ(MarkerY(), 330); // No first
    Key(KEY_UP);
    Key(KEY_RETURN);
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_TRUE(WorldFile(1) == first);
    // The world it replaced is among the backups still.
    BackupEntry entries[MaxListedFiles];
    const int count = ListBackups(1, entries, MaxListedFiles);
    bool kept = false;
    for (int i = 0; i < count; i++) {
        SharedWorld head;
        int error = 0;
        ASSERT_EQ(ReadSharedWorldSummary(entries[i].Path.text, head, error), SHARED_OK);
        kept = kept || head.Stamp.Size == second.size();
    }
    EXPECT_TRUE(kept);
}

// Copy to an empty slot, delete (asked, No first), and bring back within
// the week from the empty slot's menu.
TEST_F(WorldsFlow, CopyDeleteAndBringBack)
{
    NewWorldFromTheStartMenu(1700000000);
    if (HasFatalFailure()) return;
    Play(1);
    SaveFromThePauseMenu();
    const std::vector<uint8_t> saved = WorldFile(1);
    BackToTheSlots();
    OpenMenuOf(1);
    ChooseEntry(3); // Copy to slot...
    ASSERT_EQ(State, STATE_WORLD_LIST);
    Key(KEY_DOWN); // World3 (World2 first)
    Key(KEY_RETURN);
    ASSERT_EQ(State, STATE_WORLD_SLOTS);
    EXPECT_TRUE(WorldFile(3) == saved);
    EXPECT_TRUE(dir_.Exists("SemeM3.data"));

    OpenMenuOf(1);
    ChooseEntry(8); // Delete
    ASSERT_EQ(State, STATE_WORLD_QUESTION);
    Key(KEY_RETURN); // No
    EXPECT_TRUE(WorldFileExists(1));
    OpenMenuOf(1);
    ChooseEntry(8);
    Key(KEY_UP);
    Key(KEY_RETURN); // Yes
    ASSERT_EQ(State, STATE_WORLD_SLOTS);
    EXPECT_FALSE(WorldFileExists(1));
    EXPECT_FALSE(dir_.Exists("SemeM1.data"));

    OpenMenuOf(1);
    EXPECT_TRUE(HasText("Open a shared world..."));
    ChooseEntry(3); // Bring back the deleted world
    ASSERT_EQ(State, STATE_WORLD_SLOTS);
    EXPECT_TRUE(WorldFile(1) == saved);

    // A week and a day later, what was deleted is gone at start-up.
    OpenMenuOf(3);
    ChooseEntry(8);
    Key(KEY_UP);
    Key(KEY_RETURN);
    PurgeDeletedWorlds(1700000000 + 8 * 24 * 3600);
    GamePath folder{};
    int64_t when = 0;
    EXPECT_FALSE(NewestDeletedWorld(3, 1700000000 + 8 * 24 * 3600, folder, when));
}

// Shared files that cannot be opened, dropped onto the window: each is
// refused with a message, and nothing of the slots changes.
TEST_F(WorldsFlow, BadSharedFilesAreRefusedWithNothingChanged)
{
    NewWorldFromTheStartMenu(1700000000);
    if (HasFatalFailure()) return;
    Play(1);
    SaveFromThePauseMenu();
    BackToTheSlots();
    SharedWorld world;
    ASSERT_TRUE(SharedWorldInPlay(LastWorldStamp, world));
    std::vector<uint8_t> good;
    EncodeSharedWorld(world, good);
    SharedWorld later = world;
    later.GeneratorVersion = WorldGeneratorVersion + 1;
    std::vector<uint8_t> newer;
    EncodeSharedWorld(later, newer);
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() - 3] ^= 0x40;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* said;
    } cases[] = {
        {"text", Bytes("not a world at all"), "not a Quarrow world"},
        {"cut", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "damaged"},
        {"flipped", flipped, "damaged"},
        {"newer", newer, "another version"},
    };
    const std::vector<uint8_t> slot1 = WorldFile(1);
    for (const auto& c : cases) {
        const std::string path = dir_.File(std::string(c.name) + ".quarrow");
        WriteFileBytes(path, c.bytes);
        headless::ClearCalls();
        headless::DropFile(path);
        Frame();
        EXPECT_EQ(State, STATE_WORLD_SLOTS) << c.name;
        const std::vector<std::string> boxes = headless::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_NE(boxes[0].find(c.said), std::string::npos) << c.name << ": " << boxes[0];
        EXPECT_TRUE(WorldFile(1) == slot1) << c.name;
        for (int slot = 2; slot <= 4; slot++) EXPECT_FALSE(WorldFileExists(slot)) << c.name;
    }
    // The good one, given on the command line, is taken up by the start
    // menu and asks for an empty slot; Back leaves it.
    const std::string path = dir_.File("good.quarrow");
    WriteFileBytes(path, good);
    Key(KEY_ESCAPE);
    ASSERT_EQ(State, STATE_START_MENU);
    NoteSharedFileToOpen(path.c_str());
    Frame();
    ASSERT_EQ(State, STATE_WORLD_LIST);
    Frame();
    EXPECT_TRUE(HasText("World2 (Empty)"));
    Key(KEY_ESCAPE);
    ASSERT_EQ(State, STATE_WORLD_SLOTS);
    // Dropped, it opens there.
    headless::DropFile(path);
    Frame();
    Frame();
    ASSERT_EQ(State, STATE_WORLD_LIST);
    Key(KEY_DOWN); // World3
    Key(KEY_RETURN);
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Wld, 3);
    EXPECT_TRUE(WorldFile(3) == slot1);
}

// With a pad alone: X opens the menu, and the game's own keyboard types a
// name (d-pad and A, B erases, Start finishes).
TEST_F(WorldsFlow, ThePadsKeyboardTypesAName)
{
    NewWorldFromTheStartMenu(1700000000);
    if (HasFatalFailure()) return;
    SaveFromThePauseMenu();
    BackToTheSlots();
    headless::PlugPad();
    auto press = [&](int button) {
        headless::TapPadButton(button);
        Frame(200);
        Frame();
    };
    press(PAD_X);
    ASSERT_EQ(State, STATE_WORLD_MENU);
    press(PAD_DPDOWN);
    press(PAD_A); // Rename
    ASSERT_EQ(State, STATE_WORLD_FORM);
    press(PAD_A); // the name
    EXPECT_TRUE(HasText("[A]"));
    press(PAD_DPRIGHT);
    press(PAD_A); // "B": a capital first
    press(PAD_DPDOWN);
    press(PAD_A); // "l", small after it
    press(PAD_A);
    press(PAD_B); // erased
    press(PAD_DPRIGHT);
    press(PAD_A); // "m"
    press(PAD_START);
    EXPECT_TRUE(HasText("Blm"));
    press(PAD_DPDOWN);
    press(PAD_A); // OK
    ASSERT_EQ(State, STATE_WORLD_SLOTS);
    WorldCard card{};
    ASSERT_TRUE(ReadWorldCard(1, card));
    EXPECT_STREQ(card.Name, "Blm");
    EXPECT_TRUE(HasText("Blm"));
}
