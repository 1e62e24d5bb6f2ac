// The recovery journal: its records read back whole or not at all, a torn
// end costs only what was not yet whole, and play ended without a Save
// (window closed, the process dropped) comes back in a fresh program
// exactly as a Save at the last flush would have kept it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/menus.h"
#include "app/playjournal.h"
#include "app/recovery.h"
#include "app/saveload.h"
#include "app/session.h"
#include "core/catalogue.h"
#include "core/random.h"
#include "core/state.h"
#include "core/status.h"
#include "core/tools.h"
#include "core/world.h"
#include "game/input.h"
#include "game/inventory.h"
#include "game/movement.h"
#include "game/playing.h"
#include "platform/platform.h"
#include "save/journal.h"
#include "save/worldfile.h"
#include "tests/harness.h"
#include "tests/play_fixture.h"
#include "tests/save_fixture.h"
#include "tests/sync_fault.h"
#include "tests/worldgen_fixture.h"
#include "worldgen/newgame.h"

namespace {

// --- The records ------------------------------------------------------------------

// A journal in memory: a header on a file base, then batches that each move
// the camera and change a cell or two; the bytes each batch ends at.
struct MemoryJournal {
    std::vector<uint8_t> bytes;
    std::vector<size_t> ends;
};

MemoryJournal MakeJournal(int batches)
{
    MemoryJournal j;
    j.bytes.resize(JournalHeaderBytes);
    EncodeJournalHeader(JournalBase{JOURNAL_BASE_FILE, 123456, 0xCAFEF00D, 1700000000}, 1800000000,
                        j.bytes.data());
    j.ends.push_back(j.bytes.size());
    uint8_t last[MaxTailBytes];
    size_t lastLength = 0;
    JournalBatch batch{};
    for (int b = 0; b < batches; b++) {
        PlaceCamera(500.0f + b, 120.0f, 400.0f);
        // The third batch adds a chest record: the tail grows.
        SetNumOfChests(b >= 2 ? 1 : 0);
        SetChestCell(0, 3, _INVENTORY{ID_DIRT, 0, static_cast<uint8_t>(b)});
        uint8_t now[MaxTailBytes];
        const size_t length = EncodeTail(now);
        BeginJournalBatch(batch, 1000u * (b + 1), 1800000000 + b, static_cast<uint8_t>(b % 9));
        AddJournalEdit(batch, b, 10 + b, 999 - b, _WORLD{ID_COBBLE, static_cast<uint8_t>(b)});
        AddJournalTail(batch, now, length, last, lastLength);
        FinishJournalBatch(batch);
        j.bytes.insert(j.bytes.end(), batch.Bytes, batch.Bytes + batch.Size);
        j.ends.push_back(j.bytes.size());
    }
    FreeJournalBatch(batch);
    return j;
}

class JournalRecords : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(AllocWorld());
    }
};

TEST_F(JournalRecords, BatchesReplayTheirCellsAndTheLastTail)
{
    const MemoryJournal j = MakeJournal(4);
    uint8_t expected[MaxTailBytes];
    const size_t expectedLength = EncodeTail(expected);

    const JournalScan scan = ScanJournal(j.bytes.data(), j.bytes.size());
    ASSERT_TRUE(scan.HeaderOk);
    EXPECT_EQ(scan.Base.Kind, JOURNAL_BASE_FILE);
    EXPECT_EQ(scan.Base.FileSize, 123456u);
    EXPECT_EQ(scan.Base.FileChecksum, 0xCAFEF00Du);
    EXPECT_EQ(scan.Base.Seed, 1700000000);
    EXPECT_EQ(scan.Batches, 4u);
    EXPECT_EQ(scan.Edits, 4u);
    EXPECT_EQ(scan.PlayMs, 4000u);
    EXPECT_EQ(scan.LastWritten, 1800000003);
    EXPECT_EQ(scan.ValidBytes, j.bytes.size());

    uint8_t tail[MaxTailBytes];
    size_t tailLength = 0;
    uint8_t selected = 0;
    ASSERT_TRUE(ReplayJournal(j.bytes.data(), scan, tail, tailLength, selected));
    ASSERT_EQ(tailLength, expectedLength);
    EXPECT_EQ(std::memcmp(tail, expected, tailLength), 0);
    EXPECT_EQ(selected, 3);
    for (int b = 0; b < 4; b++) EXPECT_EQ(World[b][10 + b][999 - b].BlockOptions, b);
}

// A Save's commit is read past (a Save whose rename failed has play after
// it) and counts only as the last record.
TEST_F(JournalRecords, ASavesCommitIsReadPastAndCountsOnlyLast)
{
    const MemoryJournal j = MakeJournal(2);
    uint8_t commit[JournalCommitBytes];
    EncodeJournalCommit(WorldFileStamp{26000123, 0x12345678}, 4242, commit);
    std::vector<uint8_t> committed = j.bytes;
    committed.insert(committed.begin() + static_cast<std::ptrdiff_t>(j.ends[1]), commit, commit + sizeof commit);
    JournalScan scan = ScanJournal(committed.data(), committed.size());
    EXPECT_EQ(scan.Batches, 2u) << "the batch after the commit";
    EXPECT_EQ(scan.ValidBytes, committed.size());
    EXPECT_FALSE(scan.Committed);
    uint8_t tail[MaxTailBytes];
    size_t tailLength = 0;
    uint8_t selected = 0;
    ASSERT_TRUE(ReplayJournal(committed.data(), scan, tail, tailLength, selected));
    EXPECT_EQ(World[1][11][998].BlockOptions, 1);

    committed.insert(committed.end(), commit, commit + sizeof commit);
    scan = ScanJournal(committed.data(), committed.size());
    EXPECT_TRUE(scan.Committed);
    EXPECT_EQ(scan.CommitStamp.Size, 26000123u);
    EXPECT_EQ(scan.CommitStamp.Checksum, 0x12345678u);
    EXPECT_EQ(scan.CommitFileId, 4242u);
    committed.pop_back(); // a commit cut short is a torn end
    scan = ScanJournal(committed.data(), committed.size());
    EXPECT_FALSE(scan.Committed);
    EXPECT_EQ(scan.Batches, 2u);
}

// Read from its file one record at a time, a journal scans as it does in
// memory: a whole batch far past damage, or across the file reader's
// windows (4 MB, overlapping by 1 MB), is still found.
TEST_F(JournalRecords, AJournalScansFromItsFileAsInMemory)
{
    const MemoryJournal j = MakeJournal(3);
    const std::vector<uint8_t> batch(j.bytes.begin() + static_cast<std::ptrdiff_t>(j.ends[2]), j.bytes.end());
    for (size_t junk : {size_t{0}, size_t{1}, (size_t{3} << 20) - 40, (size_t{3} << 20) - 3, size_t{7} << 20}) {
        SCOPED_TRACE(junk);
        std::vector<uint8_t> bytes(j.bytes.begin(), j.bytes.begin() + static_cast<std::ptrdiff_t>(j.ends[2]));
        bytes.resize(bytes.size() + junk, 0xA5);
        if (junk > 0) bytes.insert(bytes.end(), batch.begin(), batch.end()); // past the damage
        dir_.Write("Mondo1.journal", bytes);
        const JournalScan memory = ScanJournal(bytes.data(), bytes.size());
        JournalScan file{};
        int error = 0;
        ASSERT_TRUE(ScanJournalFile(1, file, error)) << strerror(error);
        EXPECT_EQ(file.Batches, memory.Batches);
        EXPECT_EQ(file.ValidBytes, memory.ValidBytes);
        EXPECT_EQ(file.Size, bytes.size());
        EXPECT_EQ(file.DamagedMiddle, junk > 0);
        EXPECT_EQ(memory.DamagedMiddle, junk > 0);
        uint8_t tail[MaxTailBytes];
        size_t tailLength = 0;
        uint8_t selected = 9;
        ASSERT_TRUE(ReplayJournalFile(1, file, tail, tailLength, selected));
        EXPECT_EQ(selected, 1);
    }
}

// Bytes made to look like a batch at every eighth offset (a length of half a
// megabyte, the batch's type byte) would cost terabytes of checksums to rule
// out; the search stops within its budget and counts them as damage.
TEST_F(JournalRecords, LookalikeRecordsCostABoundedSearch)
{
    const MemoryJournal j = MakeJournal(1);
    std::vector<uint8_t> bytes = j.bytes;
    for (int i = 0; i < (16 << 20) / 8; i++) bytes.insert(bytes.end(), {2, 0, 8, 0, 0, 0, 0, 0});
    const JournalScan scan = ScanJournal(bytes.data(), bytes.size());
    EXPECT_EQ(scan.Batches, 1u);
    EXPECT_TRUE(scan.DamagedMiddle) << "kept as damage, the safe side";
    dir_.Write("Mondo1.journal", bytes);
    JournalScan file{};
    int error = 0;
    ASSERT_TRUE(ScanJournalFile(1, file, error));
    EXPECT_TRUE(file.DamagedMiddle);
}

// A power cut tears the last write: every cut of the last two batches, and
// every byte of them flipped, leaves the batches before it and nothing
// more, and never reads past the bytes.
TEST_F(JournalRecords, ACutOrDamagedEndKeepsEveryWholeBatchBeforeIt)
{
    const MemoryJournal j = MakeJournal(4);
    const size_t from = j.ends[2];
    for (size_t cut = from; cut < j.bytes.size(); cut++) {
        // A copy of exactly `cut` bytes, so that a read past it is caught.
        std::vector<uint8_t> torn(j.bytes.begin(), j.bytes.begin() + static_cast<long>(cut));
        const JournalScan scan = ScanJournal(torn.data(), torn.size());
        const size_t whole = cut >= j.ends[3] ? j.ends[3] : j.ends[2];
        ASSERT_EQ(scan.ValidBytes, whole) << "cut at " << cut;
        ASSERT_EQ(scan.Batches, whole == j.ends[3] ? 3u : 2u);
        ASSERT_FALSE(scan.DamagedMiddle) << "a cut end is what a writer that died leaves, cut at " << cut;
    }
    for (size_t at = from; at < j.bytes.size(); at++) {
        std::vector<uint8_t> damaged = j.bytes;
        damaged[at] ^= 0x41;
        const JournalScan scan = ScanJournal(damaged.data(), damaged.size());
        const size_t whole = at >= j.ends[3] ? j.ends[3] : j.ends[2];
        ASSERT_EQ(scan.ValidBytes, whole) << "byte " << at;
        // A whole batch after the damage: damage in the middle, not a torn end.
        ASSERT_EQ(scan.DamagedMiddle, at < j.ends[3]) << "byte " << at;
    }
    // Damage in the middle stops there too: nothing after it is trusted.
    std::vector<uint8_t> middle = j.bytes;
    middle[j.ends[1] + 12] ^= 0x10;
    const JournalScan scan = ScanJournal(middle.data(), middle.size());
    EXPECT_EQ(scan.Batches, 1u);
    EXPECT_TRUE(scan.DamagedMiddle);
}

// A batch whose checksum holds but which names a value no block or item has
// (in a cell of the world, the inventory or a chest) is refused, and what
// follows with it; the rarer values the game does make are taken.
TEST_F(JournalRecords, ABatchWithAValueNoBlockHasIsRefused)
{
    struct Case {
        const char* name;
        uint8_t cell, item, chestItem;
        bool taken;
    } const cases[] = {
        {"ordinary values", ID_COBBLE, ID_TORCH, ID_DIRT, true},
        {"a chest's other facing, bricks, air", ID_CHEST_NORTH, ID_BRICKS, ID_AIR, true},
        {"200 in the world", 200, ID_TORCH, ID_DIRT, false},
        {"an unassigned value in the inventory", ID_COBBLE, 200, ID_DIRT, false},
        {"255 in a chest", ID_COBBLE, ID_TORCH, 255, false},
        {"8, between gabbro and planks", 8, ID_TORCH, ID_DIRT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryJournal j = MakeJournal(3); // the third batch has a chest
        uint8_t last[MaxTailBytes];
        size_t lastLength = 0;
        SetCell(5, _INVENTORY{c.item, 0, c.item == ID_AIR ? uint8_t{0} : uint8_t{250}});
        SetChestCell(0, 4, _INVENTORY{c.chestItem, 0, 1});
        uint8_t now[MaxTailBytes];
        const size_t length = EncodeTail(now);
        JournalBatch batch{};
        BeginJournalBatch(batch, 9000, 1, 0);
        AddJournalEdit(batch, 1, 2, 3, _WORLD{c.cell, 0});
        AddJournalTail(batch, now, length, last, lastLength);
        FinishJournalBatch(batch);
        j.bytes.insert(j.bytes.end(), batch.Bytes, batch.Bytes + batch.Size);
        FreeJournalBatch(batch);
        const JournalScan scan = ScanJournal(j.bytes.data(), j.bytes.size());
        EXPECT_EQ(scan.Batches, c.taken ? 4u : 3u);
        SetCell(5, _INVENTORY{});
        SetChestCell(0, 4, _INVENTORY{});
    }
}

TEST_F(JournalRecords, WhatIsNotAJournalIsRefusedWhole)
{
    const MemoryJournal j = MakeJournal(1);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> badMagic = j.bytes;
    badMagic[JournalRecordHead + 2] = 'X';
    std::vector<uint8_t> badHeaderCrc = j.bytes;
    badHeaderCrc[5] ^= 1;
    const Case cases[] = {
        {"empty", {}},
        {"a few bytes", {1, 2, 3}},
        {"a world file's start", std::vector<uint8_t>(200, 0xFF)},
        {"another magic", badMagic},
        {"a damaged header", badHeaderCrc},
    };
    for (const Case& c : cases) {
        const JournalScan scan = ScanJournal(c.bytes.data(), c.bytes.size());
        EXPECT_FALSE(scan.HeaderOk) << c.name;
        EXPECT_EQ(scan.Batches, 0u) << c.name;
    }
}

// A batch only counts when the tail it leaves is one the game can play.
TEST_F(JournalRecords, ABatchThatLeavesAnUnplayableTailIsNotApplied)
{
    MemoryJournal j = MakeJournal(1);
    uint8_t last[MaxTailBytes];
    size_t lastLength = 0;
    uint8_t now[MaxTailBytes];
    size_t length = EncodeTail(now);
    PutFloatLE(now + TailCameraOffset(NumOfChests), 5000.0f); // outside the world
    JournalBatch batch{};
    BeginJournalBatch(batch, 9000, 1, 0);
    AddJournalTail(batch, now, length, last, lastLength);
    FinishJournalBatch(batch);
    j.bytes.insert(j.bytes.end(), batch.Bytes, batch.Bytes + batch.Size);
    FreeJournalBatch(batch);
    EXPECT_EQ(ScanJournal(j.bytes.data(), j.bytes.size()).Batches, 1u);
}

// --- Play ended without a Save, in a fresh program ---------------------------------

// A fresh program on the same folder, brought to the world-slot screen, and
// what a Save would write now.
template <class Base>
class Restarting : public Base {
protected:
    void Restart(int32_t calendar = 1700009999)
    {
        ResetProgramState();
        headless::Reset();
        headless::SetExeDir(this->dir_.Path());
        headless::SetClock(500000);
        headless::SetCalendarTime(calendar);
        ASSERT_EQ(this->Start(), 0);
        this->Frame();
        this->Tap(KEY_RETURN, 200); // Play
        ASSERT_EQ(State, STATE_WORLD_SLOTS);
        this->Frame();
    }
    std::vector<uint8_t> SaveNow(int slot = 2)
    {
        Progress progress = MakeProgress(nullptr, 0);
        int error = 0;
        EXPECT_EQ(WriteWorldFiles(slot, progress, error), WORLD_DONE);
        return this->dir_.Read("Mondo" + std::to_string(slot) + ".data");
    }
};

enum class Ending { QuitMessage, Abandoned, QuitWithoutSaving };

struct EndingCase {
    const char* name;
    Ending ending;
};

class JournalRecovery : public Restarting<PlayingTest>, public ::testing::WithParamInterface<EndingCase> {
protected:
    void SetUp() override {}

    // Slot 1 saved on the hand-built floor, then a session of play.
    void PlaySession()
    {
        headless::SetCalendarTime(1700000000);
        StartPlaying(ID_DIRT);
        ClearCells();
        SetCell(0, {ID_WOODEN_AXE, 0, 1});
        SetCell(1, {ID_WOODEN_PICKAXE, 0, 1});
        SetCell(2, {ID_DIRT, 0, 10});
        SetCell(3, {ID_TORCH, 0, 5});
        SetCell(4, {ID_CHEST, 0, 1});
        SetCell(5, {ID_RAW_WOOD, 0, 4});
        SetSeed(1700000000);
        SetWorldSlot(1);
        ChangeScreen(STATE_PAUSE);
        SetSaving(true);
        ASSERT_EQ(SaveGame(), S_OK);
        SetSaving(false);
        ChangeScreen(STATE_PLAYING);
        ASSERT_EQ(JournalSlot, 1);
        savedFile_ = dir_.Read("Mondo1.data");
        Frame();

        Hold(KEY_W, 400);
        // A block, a torch on it and a chest, placed ahead.
        TurnCamera(xzRotCamera, -0.45f); // the floor two blocks ahead
        for (int key : {KEY_3, KEY_4, KEY_5}) {
            if (key == KEY_5) TurnCamera(xzRotCamera + 0.9f, yRotCamera); // the chest beside them
            Tap(key);
            Frame();
            headless::HoldButton(1);
            Frame();
            headless::HoldButton(1, false);
            FramesFor(200);
        }
        EXPECT_EQ(Cells[2].Quantity, 9);
        EXPECT_EQ(Cells[3].Quantity, 4);
        ASSERT_EQ(NumOfChests, 1) << "the chest was placed";
        // Open it and move the cell under the cursor into it.
        headless::HoldButton(1);
        Frame(200);
        headless::HoldButton(1, false);
        ASSERT_EQ(State, STATE_CHEST);
        // The cursor starts on the hand's cell (the chest's, now empty): the
        // dirt two cells left goes four rows up, into the chest.
        for (int key : {KEY_LEFT, KEY_LEFT, KEY_RETURN, KEY_UP, KEY_UP, KEY_UP, KEY_UP, KEY_RETURN}) Tap(key, 200);
        bool stored = false;
        for (int c = SavedInventoryCells; c < NumCells; c++) stored = stored || Cells[c].BlockValue != 0;
        EXPECT_TRUE(stored) << "a stack went into the chest";
        // The flush while the chest is open sees its cells.
        FramesFor(1200, 100);
        Tap(KEY_ESCAPE, 200);
        ASSERT_EQ(State, STATE_PLAYING);

        // Mine the block underfoot with the pickaxe.
        Tap(KEY_2);
        TurnCamera(xzRotCamera, -1.5707964f);
        Frame();
        const int bx = static_cast<int>(SelectedBlock[0]), by = static_cast<int>(SelectedBlock[1]),
                  bz = static_cast<int>(SelectedBlock[2]);
        ASSERT_EQ(CellAt(bx, by, bz).BlockValue, ID_DIRT);
        headless::HoldButton(0);
        for (int held = 0; CellAt(bx, by, bz).BlockValue != 0 && held < 3000; held += 16) Frame(16);
        headless::HoldButton(0, false);
        ASSERT_EQ(CellAt(bx, by, bz).BlockValue, 0);
        FramesFor(500); // down into the hole
        TurnCamera(xzRotCamera, 0.0f);
        Hold(KEY_SPACE, 100); // and out again
        Hold(KEY_W, 400);

        // Planks from raw wood, with the recipe panel.
        const _INVENTORY woodBefore = Cells[5];
        Tap(KEY_R, 200);
        Frame(200);
        Tap(KEY_RETURN, 200);
        Tap(KEY_R, 200);
        EXPECT_NE(std::memcmp(&woodBefore, &Cells[5], sizeof woodBefore), 0) << "something was crafted";

        // Part of a day.
        const uint8_t dayBefore = DayTime;
        TurnCamera(xzRotCamera, 0.0f);
        FramesFor(8000, 100);
        EXPECT_NE(DayTime, dayBefore);
    }

    std::vector<uint8_t> savedFile_;
};

TEST_P(JournalRecovery, PlayComesBackAsASaveAtTheLastFlushWouldHaveKeptIt)
{
    PlaySession();
    std::vector<uint8_t> expected;
    switch (GetParam().ending) {
    case Ending::QuitMessage:
        headless::QueueQuit();
        Frame();
        ASSERT_FALSE(running_);
        expected = SaveNow();
        ASSERT_EQ(ShutDown(), 0);
        break;
    case Ending::Abandoned: {
        // Play until a periodic flush, then on for less than a second: the
        // process is dropped with that last part unflushed.
        const int32_t flushed = JournalFlushedAt;
        for (int i = 0; i < 200 && JournalFlushedAt == flushed; i++) Frame(16);
        ASSERT_NE(JournalFlushedAt, flushed);
        expected = SaveNow();
        int error = 0;
        ASSERT_TRUE(WaitJournalDurable(error));
        Hold(KEY_W, 300);
        ResetPlayJournal(); // only what was handed over is written
        break;
    }
    case Ending::QuitWithoutSaving: {
        Tap(KEY_ESCAPE, 200);
        Tap(KEY_DOWN, 200);
        Tap(KEY_DOWN, 200);
        Tap(KEY_RETURN, 200);
        // Asked first, No highlighted: No goes back to the pause menu.
        ASSERT_EQ(State, STATE_DISCARD);
        Frame();
        EXPECT_TRUE(HasText("Uscire senza salvare?"));
        EXPECT_EQ(MarkerY(), 330) << "the highlight starts on No";
        Tap(KEY_RETURN, 200);
        ASSERT_EQ(State, STATE_PAUSE);
        Tap(KEY_RETURN, 200);
        ASSERT_EQ(State, STATE_DISCARD);
        Tap(KEY_UP, 200);
        Tap(KEY_RETURN, 200); // Yes
        ASSERT_EQ(State, STATE_START_MENU);
        EXPECT_FALSE(dir_.Exists("Mondo1.journal"));
        int error = 0;
        ASSERT_TRUE(WaitJournalDurable(error));
        const std::vector<uint8_t> kept = dir_.Read("Mondo1.journal.bak");
        EXPECT_GE(ScanJournal(kept.data(), kept.size()).Batches, 1u) << "the play dropped is kept as the .bak";
        expected = savedFile_;
        break;
    }
    }

    Restart();
    const bool recoverable = GetParam().ending != Ending::QuitWithoutSaving;
    EXPECT_EQ(HasText("400MB \xE2\x80\x93 partita non salvata"), recoverable);
    Tap(KEY_RETURN, 200);
    if (recoverable) {
        ASSERT_EQ(State, STATE_RECOVERY);
        Frame();
        EXPECT_TRUE(HasText("Recuperare la partita non salvata?"));
        EXPECT_EQ(MarkerY(), 320) << "the highlight starts on Yes";
        EXPECT_GE(RecoveryOffer.Edits, 4u); // the mined block, a placed block, torch and chest
        Tap(KEY_RETURN, 200);
    }
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(dir_.Read("Mondo1.data"), savedFile_) << "nothing but a Save writes the world file";
    Progress progress = MakeProgress(nullptr, 0);
    int error = 0;
    ASSERT_EQ(WriteWorldFiles(1, progress, error), WORLD_DONE);
    const std::vector<uint8_t> recovered = dir_.Read("Mondo1.data");
    ASSERT_EQ(recovered.size(), expected.size());
    EXPECT_TRUE(recovered == expected);
}

INSTANTIATE_TEST_SUITE_P(Endings, JournalRecovery,
                         ::testing::Values(EndingCase{"quit_message", Ending::QuitMessage},
                                           EndingCase{"abandoned", Ending::Abandoned},
                                           EndingCase{"quit_without_saving", Ending::QuitWithoutSaving}),
                         [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// A world never saved comes back from its seed; Esc on the question
// changes nothing, No keeps the journal as the backup and starts afresh.
class JournalNewWorld : public Restarting<GameTest> {};

TEST_F(JournalNewWorld, AWorldNeverSavedIsMadeAgainFromItsSeedAndReplayed)
{
    headless::SetCalendarTime(1700000000);
    ASSERT_EQ(Start(), 0);
    Frame();
    Tap(KEY_RETURN, 200); // Play
    Tap(KEY_RETURN, 200); // slot 1 is empty: a new world
    ASSERT_EQ(State, STATE_PLAYING);
    FramesFor(2000); // down onto the ground
    // Whatever is underfoot, mined with the tool that can.
    TurnCamera(xzRotCamera, -1.5707964f);
    Frame();
    const int bx = static_cast<int>(SelectedBlock[0]), by = static_cast<int>(SelectedBlock[1]),
              bz = static_cast<int>(SelectedBlock[2]);
    ASSERT_GE(by, 0);
    const uint8_t block = CellAt(bx, by, bz).BlockValue;
    Tap(CanMine(block, ID_WOODEN_AXE) ? KEY_1 : KEY_2);
    headless::HoldButton(0);
    for (int held = 0; CellAt(bx, by, bz).BlockValue != 0 && held < 5000; held += 16) Frame(16);
    headless::HoldButton(0, false);
    ASSERT_EQ(CellAt(bx, by, bz).BlockValue, 0);
    FramesFor(1500);
    headless::QueueQuit();
    Frame();
    ASSERT_FALSE(running_);
    const std::vector<uint8_t> expected = SaveNow(2);
    ASSERT_EQ(ShutDown(), 0);
    EXPECT_FALSE(dir_.Exists("Mondo1.data"));

    Restart(1700005555);
    EXPECT_TRUE(HasText("(Mondo nuovo non salvato)"));
    Tap(KEY_RETURN, 200);
    ASSERT_EQ(State, STATE_RECOVERY);
    Tap(KEY_ESCAPE, 200);
    EXPECT_EQ(State, STATE_WORLD_SLOTS) << "Esc goes back with nothing changed";
    EXPECT_TRUE(dir_.Exists("Mondo1.journal"));
    Tap(KEY_RETURN, 200);
    ASSERT_EQ(State, STATE_RECOVERY);
    Frame(); // Return let go: the press that chose the slot does not answer
    headless::SetClockStep(1); // time passes while the world is made
    Tap(KEY_RETURN, 200);     // Yes
    headless::SetClockStep(0);
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Seed, 1700000000);
    EXPECT_EQ(CellAt(bx, by, bz).BlockValue, 0);
    EXPECT_TRUE(SaveNow(1) == expected);
    EXPECT_TRUE(headless::MessageBoxes().empty());

    // Again, this time answering No: a new world of a new seed, the journal
    // kept beside it.
    FramesFor(1200);
    headless::QueueQuit();
    Frame();
    ASSERT_EQ(ShutDown(), 0);
    std::remove(dir_.File("Mondo1.data").c_str());
    std::remove(dir_.File("SemeM1.data").c_str());
    const std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
    Restart(1700005555);
    Tap(KEY_RETURN, 200);
    ASSERT_EQ(State, STATE_RECOVERY);
    Tap(KEY_DOWN, 200);
    Frame();
    EXPECT_EQ(MarkerY(), 340);
    Tap(KEY_RETURN, 200); // No
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Seed, 1700005555);
    EXPECT_TRUE(dir_.Read("Mondo1.journal.bak") == journal);
    EXPECT_EQ(dir_.Read("Mondo1.journal").size(), JournalHeaderBytes) << "a fresh journal for the new world";
}

// A world never saved comes back from its seed only through the generator
// that wrote its journal: a journal of another generator's version is
// refused and kept, the format's version word telling the two apart.
TEST_F(JournalNewWorld, ASeedJournalOfAnotherGeneratorIsRefusedAndKept)
{
    headless::SetCalendarTime(1700000000);
    ASSERT_EQ(Start(), 0);
    Frame();
    Tap(KEY_RETURN, 200); // Play
    Tap(KEY_RETURN, 200); // slot 1 is empty: a new world
    ASSERT_EQ(State, STATE_PLAYING);
    FramesFor(1500);
    headless::QueueQuit();
    Frame();
    ASSERT_EQ(ShutDown(), 0);
    std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
    ASSERT_GT(journal.size(), JournalHeaderBytes);
    EXPECT_EQ(ScanJournal(journal.data(), journal.size()).GeneratorVersion, WorldGeneratorVersion);
    // The header as the next generator would write it: its version word's high half.
    const size_t word = JournalRecordHead + 26;
    journal[word + 2] = static_cast<uint8_t>(WorldGeneratorVersion); // generator version + 1
    const uint32_t crc = Checksum32(0, journal.data() + JournalRecordHead, JournalHeaderBytes - JournalRecordHead);
    for (int i = 0; i < 4; i++) journal[4 + i] = static_cast<uint8_t>(crc >> (8 * i));
    const JournalScan scan = ScanJournal(journal.data(), journal.size());
    ASSERT_TRUE(scan.HeaderOk);
    EXPECT_EQ(scan.GeneratorVersion, WorldGeneratorVersion + 1);
    dir_.Write("Mondo1.journal", journal);

    Restart(1700005555);
    Tap(KEY_RETURN, 200);
    ASSERT_EQ(State, STATE_RECOVERY);
    Frame();
    Tap(KEY_RETURN, 200); // Yes
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_NE(headless::MessageBoxes()[0].find("un'altra versione del generatore"), std::string::npos)
        << headless::MessageBoxes()[0];
    EXPECT_EQ(State, STATE_PLAYING) << "a new world instead";
    EXPECT_EQ(Seed, 1700005555);
    EXPECT_TRUE(dir_.Read("Mondo1.journal.bak") == journal);
}

// A journal is applied only to the world file it was written on, and a
// torn end is cut and said.
class JournalOnFile : public JournalNewWorld {
protected:
    // Started on an empty grid in slot 1, the player in mid-air over its centre.
    void StartInSlotOne()
    {
        ASSERT_EQ(Start(), 0);
        ASSERT_TRUE(AllocWorld());
        NoteWorldGridMade();
        SetWorldSlot(1);
        PlaceCamera(500.0f, 500.0f, 500.0f);
    }
    // Slot 1 saved from the pause menu (seed 1234567890), then back in play;
    // false when the Save failed.
    bool SaveAndPlayOn()
    {
        ChangeScreen(STATE_PAUSE);
        SetSeed(1234567890);
        SetSaving(true);
        const bool saved = SaveGame() == S_OK;
        SetSaving(false);
        ChangeScreen(STATE_PLAYING);
        return saved;
    }
    // Slot 1 saved, played a little and left with the window closed.
    // With `more`, a brick and then a torch join the hot-bar a second
    // apart, each in a batch of its own.
    void LeaveUnsavedPlay(bool more = false)
    {
        StartInSlotOne();
        ASSERT_TRUE(SaveAndPlayOn());
        saved_ = dir_.Read("Mondo1.data");
        SetCell(3, _INVENTORY{ID_PLANKS, 0, 17});
        StopFalling();
        FramesFor(1100);
        for (uint8_t value : {ID_BRICKS, ID_TORCH}) {
            if (!more) break;
            SetCell(value == ID_TORCH ? 5 : 4, _INVENTORY{value, 0, 9});
            StopFalling();
            FramesFor(1100);
        }
        headless::QueueQuit();
        Frame();
        ASSERT_EQ(ShutDown(), 0);
    }
    // A fresh program on slot 1: its recovery question, answered Yes.
    void RestartAndAnswerYes()
    {
        Restart();
        Tap(KEY_RETURN, 200);
        ASSERT_EQ(State, STATE_RECOVERY);
        Frame();
        Tap(KEY_RETURN, 200); // Yes
    }
    std::vector<uint8_t> saved_;
};

TEST_F(JournalOnFile, AJournalForAnotherWorldFileIsRefusedAndKeptAside)
{
    LeaveUnsavedPlay();
    // The world file replaced from outside by another world.
    std::vector<uint8_t> other = saved_;
    other[other.size() - TailBytes(0)] ^= 1; // HP: still a world the game can play
    dir_.Write("Mondo1.data", other);
    const std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
    ASSERT_NO_FATAL_FAILURE(RestartAndAnswerYes());
    EXPECT_EQ(State, STATE_PLAYING) << "the slot loads as saved";
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_NE(headless::MessageBoxes()[0].find("altro file del mondo"), std::string::npos);
    EXPECT_NE(Cells[3].BlockValue, ID_PLANKS) << "nothing of the journal was applied";
    EXPECT_TRUE(dir_.Read("Mondo1.journal.bak") == journal);
    EXPECT_TRUE(dir_.Read("Mondo1.data") == other);
}

TEST_F(JournalOnFile, ATornEndIsCutAndThePlayerToldWhatCameBack)
{
    LeaveUnsavedPlay();
    std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
    const size_t whole = journal.size();
    journal.insert(journal.end(), {0x40, 0, 0, 0, 1, 2, 3}); // a batch cut short by a power cut
    dir_.Write("Mondo1.journal", journal);
    ASSERT_NO_FATAL_FAILURE(RestartAndAnswerYes());
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Cells[3].BlockValue, ID_PLANKS);
    EXPECT_EQ(Cells[3].Quantity, 17);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_NE(headless::MessageBoxes()[0].find("sono stati recuperati"), std::string::npos);
    EXPECT_EQ(dir_.Read("Mondo1.journal").size(), whole) << "new batches follow the last whole one";
    EXPECT_TRUE(dir_.Read("Mondo1.data") == saved_);
    EXPECT_FALSE(dir_.Exists("Mondo1.journal.bak")) << "a torn end is what a crash leaves: nothing to keep";
}

// Xlib ends the program with exit(1) when the display goes away: the play
// since the last flush reaches the journal, and the program ends with that
// status rather than an abort from a writer thread left running.
TEST_F(JournalOnFile, AProgramEndedByExitInPlayFlushesAndEndsCleanly)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        StartInSlotOne();
        if (!SaveAndPlayOn()) _exit(3);
        StopFalling();
        FramesFor(300);
        SetCell(3, _INVENTORY{ID_PLANKS, 0, 17}); // after the last flush
        Frame();
        std::exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    ASSERT_NO_FATAL_FAILURE(RestartAndAnswerYes());
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Cells[3].BlockValue, ID_PLANKS);
    EXPECT_EQ(Cells[3].Quantity, 17);
}

// A Save killed around its world file's rename: after the rename, the file
// holds all the play and the slot loads quietly (no question, no box, a
// fresh journal); before it, the old file and its journal ask as usual.
TEST_F(JournalOnFile, ASaveKilledAroundItsRenameLeavesNoFalseAlarm)
{
    struct Case {
        const char* name;
        bool renamed;
    } const cases[] = {{"killed after the rename", true}, {"killed just before the rename", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(dir_.File("Mondo1.journal").c_str());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StartInSlotOne();
            if (!SaveAndPlayOn()) _exit(3);
            SetCell(3, _INVENTORY{ID_PLANKS, 0, 17});
            StopFalling();
            FramesFor(1100);
            // The next Save, ended by a kill: after its rename, before the
            // fresh journal; or as its commit is on disk, before the rename.
            Progress progress = MakeProgress(nullptr, 0);
            int error = 0;
            WriteWorldFiles(1, progress, error, nullptr,
                            c.renamed ? CommitPlayJournal : [](const WorldFileStamp& stamp, uint64_t fileId) {
                                CommitPlayJournal(stamp, fileId);
                                _exit(0);
                            });
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        Restart();
        EXPECT_EQ(HasText("400MB"), c.renamed) << "the slot shows no unsaved play after the rename";
        Tap(KEY_RETURN, 200);
        if (c.renamed) {
            EXPECT_EQ(State, STATE_PLAYING) << "no question";
            EXPECT_EQ(dir_.Read("Mondo1.journal").size(), JournalHeaderBytes) << "a fresh journal";
        } else {
            ASSERT_EQ(State, STATE_RECOVERY);
            Frame();
            Tap(KEY_RETURN, 200); // Yes
            ASSERT_EQ(State, STATE_PLAYING);
        }
        EXPECT_TRUE(headless::MessageBoxes().empty());
        EXPECT_EQ(Cells[3].BlockValue, ID_PLANKS);
        EXPECT_FALSE(dir_.Exists("Mondo1.journal.bak"));
        headless::QueueQuit();
        Frame();
        ASSERT_EQ(ShutDown(), 0);
        ResetProgramState();
        headless::Reset();
        headless::SetExeDir(dir_.Path());
    }
}

// A journal larger than play could ever write is not read (nor held in
// memory): the slot loads as saved, the box says why, and the file is kept.
TEST_F(JournalOnFile, AJournalFarTooLargeIsRefusedUnreadAndKept)
{
    LeaveUnsavedPlay();
    ASSERT_EQ(truncate(dir_.File("Mondo1.journal").c_str(), static_cast<off_t>(MaxJournalBytes) + 1), 0);
    Restart();
    Tap(KEY_RETURN, 200);
    EXPECT_EQ(State, STATE_PLAYING) << "the slot loads as saved";
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_NE(headless::MessageBoxes()[0].find("e' di 64 MB, piu' di quanto il gioco possa averne scritto"),
              std::string::npos)
        << headless::MessageBoxes()[0];
    EXPECT_NE(Cells[3].BlockValue, ID_PLANKS) << "nothing of the journal was applied";
    struct stat kept {};
    ASSERT_EQ(stat(dir_.File("Mondo1.journal.bak").c_str(), &kept), 0);
    EXPECT_EQ(static_cast<uint64_t>(kept.st_size), MaxJournalBytes + 1);
    EXPECT_TRUE(dir_.Read("Mondo1.data") == saved_);
}

// One byte damaged in a batch in the middle: the batches before it come
// back, the player is told that play in the middle could not be read, and
// the journal as it was is kept before it is cut back.
TEST_F(JournalOnFile, DamageInTheMiddleIsSaidAndTheOriginalKept)
{
    LeaveUnsavedPlay(true);
    std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
    std::vector<size_t> batches; // where each record after the header starts
    for (size_t at = JournalHeaderBytes; at + JournalRecordHead <= journal.size();
         at += JournalRecordHead + (journal[at] | journal[at + 1] << 8 | journal[at + 2] << 16 | journal[at + 3] << 24))
        batches.push_back(at);
    ASSERT_GE(batches.size(), 3u);
    const JournalScan whole = ScanJournal(journal.data(), journal.size());
    EXPECT_EQ(whole.Batches, batches.size());
    EXPECT_FALSE(whole.DamagedMiddle);
    journal[batches[1] + JournalRecordHead + 3] ^= 0x10; // the second batch's play time
    dir_.Write("Mondo1.journal", journal);
    const JournalScan damaged = ScanJournal(journal.data(), journal.size());
    EXPECT_EQ(damaged.Batches, 1u);
    EXPECT_TRUE(damaged.DamagedMiddle);

    ASSERT_NO_FATAL_FAILURE(RestartAndAnswerYes());
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Cells[3].BlockValue, ID_PLANKS) << "the batch before the damage";
    EXPECT_NE(Cells[5].BlockValue, ID_TORCH) << "a batch after the damage";
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    const std::string box = headless::MessageBoxes()[0];
    for (const char* said : {"nel mezzo, era danneggiata", "sono stati recuperati", "Mondo1.journal.bak"})
        EXPECT_NE(box.find(said), std::string::npos) << said << " in: " << box;
    EXPECT_TRUE(dir_.Read("Mondo1.journal.bak") == journal) << "the journal as it was";
    EXPECT_EQ(dir_.Read("Mondo1.journal").size(), batches[1]) << "new batches follow the last whole one";
    EXPECT_TRUE(dir_.Read("Mondo1.data") == saved_);
}

// The disk refusing the journal's writes for a while (full, or failing),
// then taking them again: nothing written in between is lost or left
// behind a torn record, the player is told once when the play stops being
// protected and once when it is again, and a fresh program brings back
// exactly what a Save at the end would have kept. A disk that never takes
// them again leaves the play up to the failure, never later play over a gap.
TEST_F(JournalOnFile, WritesTheDiskRefusedAreWrittenAgainWhenItTakesThem)
{
    const JournalFault faults[] = {
        {"ShortWriteThenFull", false, 0, 2, ENOSPC, true},
        {"FullAtTheFirstRecord", false, 0, 3, ENOSPC, false},
        {"FullAtALaterRecord", false, 1, 2, ENOSPC, false},
        {"QuotaReached", false, 0, 1, EDQUOT, false},
        {"IoErrorOnWrite", false, 0, 1, EIO, false},
        {"FullOnFlush", true, 0, 2, ENOSPC, false},
        {"IoErrorOnFlush", true, 1, 1, EIO, false},
        {"NeverFreed", false, 0, 1 << 30, ENOSPC, false},
    };
    for (const JournalFault& fault : faults) {
        SCOPED_TRACE(fault.name);
        const bool freed = fault.failures < 100;
        std::remove(dir_.File("Mondo1.journal").c_str());
        StartInSlotOne();
        ASSERT_TRUE(SaveAndPlayOn());
        SetCell(3, _INVENTORY{ID_PLANKS, 0, 17});
        StopFalling();
        FramesFor(1100);
        int error = 0;
        ASSERT_TRUE(WaitJournalDurable(error));

        FailJournalWrites(fault);
        // A batch a second, each tried before the next (the writer's retries
        // come with new batches), until the faults are spent and one more
        // flush has seen the disk take them.
        std::vector<std::string> boxes;
        for (int second = 0; second < fault.failures + 4 && second < 8; second++) {
            SetCell(4, _INVENTORY{ID_BRICKS, 0, static_cast<uint8_t>(second + 1)});
            StopFalling();
            for (int ms = 0; ms < 1100; ms += 16) {
                Frame(16);
                for (const std::string& box : headless::MessageBoxes()) boxes.push_back(box);
            }
            WaitJournalTried(error);
        }
        EXPECT_GT(JournalFaultsSpent(), 0) << "the fault was met";
        if (freed) ClearJournalFaults();
        const auto said = [&](const char* text) {
            int times = 0;
            for (const std::string& box : boxes) times += box.find(text) != std::string::npos ? 1 : 0;
            return times;
        };
        EXPECT_EQ(said(fault.error == EIO ? "non si puo' scrivere" : "il disco e' pieno"), 1);
        EXPECT_EQ(said("non e' protetto"), 1) << "told once";
        EXPECT_EQ(said("di nuovo protetto"), freed ? 1 : 0);
        const uint8_t lastBricks = Cells[4].Quantity;
        headless::QueueQuit();
        Frame();
        const std::vector<uint8_t> expected = SaveNow(2);
        ASSERT_EQ(ShutDown(), 0);
        ClearJournalFaults();

        const std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
        const JournalScan scan = ScanJournal(journal.data(), journal.size());
        EXPECT_EQ(scan.ValidBytes, journal.size()) << "no torn record";
        EXPECT_FALSE(scan.DamagedMiddle);
        ASSERT_NO_FATAL_FAILURE(RestartAndAnswerYes());
        ASSERT_EQ(State, STATE_PLAYING);
        EXPECT_TRUE(headless::MessageBoxes().empty());
        EXPECT_EQ(Cells[3].BlockValue, ID_PLANKS);
        if (freed) {
            EXPECT_EQ(Cells[4].Quantity, lastBricks);
            EXPECT_TRUE(SaveNow(1) == expected) << "the play comes back as a Save would have kept it";
        } else {
            EXPECT_NE(Cells[4].BlockValue, ID_BRICKS) << "nothing of the refused play, nothing after it";
        }
        headless::QueueQuit();
        Frame();
        ASSERT_EQ(ShutDown(), 0);
        ResetProgramState();
        headless::Reset();
        headless::SetExeDir(dir_.Path());
    }
}

// A journal that cannot even be made (here a folder in the way; a full disk
// does the same) is tried again at every flush with the cells changed
// meanwhile kept: once it can be made, its first batch holds all the play
// since the Save, and the player is told when protection stops and when it
// is back.
TEST_F(JournalOnFile, AJournalThatCouldNotBeMadeIsMadeLaterWithAllThePlaySince)
{
    StartInSlotOne();
    ASSERT_EQ(mkdir(dir_.File("Mondo1.journal").c_str(), 0755), 0);
    ASSERT_TRUE(SaveAndPlayOn());
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_NE(headless::MessageBoxes()[0].find("non e' protetto"), std::string::npos) << headless::MessageBoxes()[0];
    SetCell(3, _INVENTORY{ID_PLANKS, 0, 17});
    World[500][10][500] = _WORLD{ID_BRICKS, 0};
    NoteCellChanged(500, 10, 500);
    StopFalling();
    FramesFor(2200);
    EXPECT_FALSE(JournalOpen());

    ASSERT_EQ(rmdir(dir_.File("Mondo1.journal").c_str()), 0);
    std::vector<std::string> boxes;
    for (int ms = 0; ms < 1100; ms += 16) {
        StopFalling();
        Frame(16);
        for (const std::string& box : headless::MessageBoxes()) boxes.push_back(box);
    }
    EXPECT_TRUE(JournalOpen());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("di nuovo protetto"), std::string::npos) << boxes[0];
    headless::QueueQuit();
    Frame();
    const std::vector<uint8_t> expected = SaveNow(2);
    ASSERT_EQ(ShutDown(), 0);

    ASSERT_NO_FATAL_FAILURE(RestartAndAnswerYes());
    ASSERT_EQ(State, STATE_PLAYING);
    EXPECT_EQ(Cells[3].BlockValue, ID_PLANKS);
    EXPECT_EQ(World[500][10][500].BlockValue, ID_BRICKS) << "the cell changed before the journal could be made";
    EXPECT_TRUE(SaveNow(1) == expected);
}

// Play that stops is on disk at once, before the next second's flush.
TEST_F(JournalOnFile, LeavingPlayFlushesAtOnce)
{
    struct Case {
        const char* name;
        void (*leave)();
    } const cases[] = {
        {"Esc (pause)", [] { headless::HoldKey(KEY_ESCAPE); }},
        {"focus lost", [] { headless::QueueFocusLost(); }},
        {"window hidden", [] { headless::SetWindowHidden(true); }},
        {"inventory", [] { headless::HoldKey(KEY_I); }},
    };
    StartInSlotOne();
    ChangeScreen(STATE_PAUSE);
    ASSERT_EQ(SaveGame(), S_OK);
    uint8_t quantity = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeScreen(STATE_PLAYING);
        StopFalling();
        FramesFor(1100); // a periodic flush, then under a second of play
        SetCell(3, _INVENTORY{ID_PLANKS, 0, ++quantity});
        c.leave();
        Frame(200);
        headless::ReleaseAllKeys();
        headless::SetWindowHidden(false);
        ASSERT_NE(State, STATE_PLAYING);
        int error = 0;
        ASSERT_TRUE(WaitJournalDurable(error));
        // What a fresh program would replay now.
        const std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
        const JournalScan scan = ScanJournal(journal.data(), journal.size());
        uint8_t tail[MaxTailBytes];
        size_t length = 0;
        uint8_t selected = 0;
        ASSERT_TRUE(ReplayJournal(journal.data(), scan, tail, length, selected));
        EXPECT_EQ(tail[TailInventoryOffset + 2 * 3], ID_PLANKS);
        EXPECT_EQ(tail[TailInventoryOffset + 2 * 3 + 1], quantity);
    }
}

// Closing the window with a chest open: its cells are kept as the chest
// holds them, as a Save after closing the chest would.
TEST_F(JournalOnFile, AChestOpenWhenTheGameEndsKeepsWhatWasPutInIt)
{
    StartInSlotOne();
    SetNumOfChests(2);
    ChangeScreen(STATE_PAUSE);
    ASSERT_EQ(SaveGame(), S_OK);
    ChangeScreen(STATE_PLAYING);
    OpenChest(1);
    ASSERT_EQ(State, STATE_CHEST);
    SetCell(SavedInventoryCells + 4, _INVENTORY{ID_PLANKS, 0, 5});
    headless::QueueQuit();
    Frame();
    ASSERT_EQ(ShutDown(), 0);
    const std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
    const JournalScan scan = ScanJournal(journal.data(), journal.size());
    uint8_t tail[MaxTailBytes];
    size_t length = 0;
    uint8_t selected = 0;
    ASSERT_TRUE(AllocWorld()); // shutting down let the grid go
    ASSERT_TRUE(ReplayJournal(journal.data(), scan, tail, length, selected));
    ASSERT_EQ(length, TailBytes(2));
    const size_t at = TailChestsOffset + TailChestRecordBytes * 1 + TailCellPairBytes * 4;
    EXPECT_EQ(tail[at], ID_PLANKS);
    EXPECT_EQ(tail[at + 1], 5);
}

// A state no reader would take is not written: its cells wait for a flush
// that can be replayed, so one bad moment does not end every later batch.
TEST_F(JournalOnFile, AFlushWithTheCameraOutsideTheWorldWaits)
{
    StartInSlotOne();
    ChangeScreen(STATE_PAUSE);
    ASSERT_EQ(SaveGame(), S_OK);
    auto scan = [this] {
        const std::vector<uint8_t> journal = dir_.Read("Mondo1.journal");
        return ScanJournal(journal.data(), journal.size());
    };
    World[7][8][9] = _WORLD{ID_COBBLE, 0};
    NoteCellChanged(7, 8, 9);
    PlaceCamera(5000.0f, yTransCamera, zTransCamera);
    FlushPlayJournal(true);
    EXPECT_EQ(scan().Batches, 0u);
    PlaceCamera(500.0f, yTransCamera, zTransCamera);
    FlushPlayJournal(true);
    EXPECT_EQ(scan().Batches, 1u);
    EXPECT_EQ(scan().Edits, 1u);
}

} // namespace
