#include "app/playjournal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "app/message.h"
#include "app/text.h"
#include "app/worldchanges.h"
#include "core/state.h"
#include "core/world.h"
#include "game/input.h"
#include "game/inventory.h"
#include "platform/platform.h"
#include "save/worldformat.h"
#include "worldgen/newgame.h"

namespace {
struct PlayJournalState {
    uint8_t JournalSlot = 0;
    uint32_t JournalPlayMs = 0;
    int32_t JournalFlushedAt = 0;
};
PlayJournalState journal;
} // namespace
const uint8_t& JournalSlot = journal.JournalSlot;
const uint32_t& JournalPlayMs = journal.JournalPlayMs;
const int32_t& JournalFlushedAt = journal.JournalFlushedAt;

namespace {

// Cells changed since the last flush, packed (x * 200 + y) * 1000 + z. In a
// frame the rules change a handful (a mined block, its torches, the chests
// renumbered when one goes: at most a few hundred), and a flush comes every
// second; a full list is flushed at once.
constexpr int MaxPendingCells = 65536;
uint32_t PendingCells[MaxPendingCells];
int NumPendingCells = 0;

// The tail as the last batch left it: the next batch sends what differs.
uint8_t LastTail[MaxTailBytes];
size_t LastTailLength = 0;

// The game's clock at the last frame, for counting play; the screen it showed.
int32_t LastFrameClock = 0;
uint8_t LastFrameState = STATE_NONE;
// A journal that could not be opened (a full disk, a read-only folder) is
// tried again at every flush, the cells changed meanwhile kept in the list:
// started afresh on this base (its first batch then holds all the play
// since), or gone on with after its first RetryValidBytes.
enum JournalRetry : uint8_t { RETRY_NONE, RETRY_START, RETRY_CONTINUE };
JournalRetry Retry = RETRY_NONE;
JournalBase RetryBase = {};
int64_t RetryCreated = 0;
size_t RetryValidBytes = 0;
int RetryError = 0;
// The disk refusing the journal's writes: since when (calendar seconds of
// the last flush that found it taking them), and whether the player knows.
int64_t ProtectedAt = 0;
bool Unprotected = false;
// Ending through exit(): the display may be gone, so standard error alone.
bool Exiting = false;

JournalBatch Batch = {};

// A world is in play on these screens; the pause menu stops its clock.
bool InWorld(uint8_t state)
{
    return state == STATE_PLAYING || state == STATE_DEATH || state == STATE_INVENTORY || state == STATE_CHEST;
}

void NoteCell(int x, int y, int z)
{
    NoteWorldChange(x, y, z);
    if (NumPendingCells == MaxPendingCells) FlushPlayJournal(false);
    if (NumPendingCells == MaxPendingCells && Retry != RETRY_NONE) {
        // More play than the list holds while no journal could be opened:
        // a journal opened later could not hold it all, so none is; the
        // player has been told that the play is not protected.
        Retry = RETRY_NONE;
        NumPendingCells = 0;
    }
    if (NumPendingCells == MaxPendingCells) return; // not flushed (see FlushPlayJournal): never past the list
    PendingCells[NumPendingCells++] = (static_cast<uint32_t>(x) * WorldSizeY + static_cast<uint32_t>(y)) * WorldSizeZ +
                                      static_cast<uint32_t>(z);
}

// The tail a Save would write now. With a chest open, its cells live in
// cells 36..62 until the screen closes; a Save would see them back in the
// record, so the journal does.
size_t CurrentTail(uint8_t* tail)
{
    const size_t length = EncodeTail(tail);
    if (State != STATE_CHEST || OpenChestRecord >= NumOfChests) return length;
    const int n = NumOfChests, r = OpenChestRecord;
    for (int c = 0; c < ChestCells; c++) {
        const _INVENTORY& cell = Cells[SavedInventoryCells + c];
        tail[TailChestsOffset + TailChestRecordBytes * r + TailCellPairBytes * c] = cell.BlockValue;
        tail[TailChestsOffset + TailChestRecordBytes * r + TailCellPairBytes * c + 1] = cell.Quantity;
        tail[TailChestOptionsOffset(n) + ChestCells * r + c] = cell.BlockOptions;
    }
    return length;
}

// hh:mm of calendar seconds, in the player's time zone.
void FormatClock(int64_t calendar, char* out, size_t size)
{
    const time_t t = static_cast<time_t>(calendar);
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr || strftime(out, size, "%H:%M", &local) == 0) snprintf(out, size, "?");
}

// Told once when the disk starts refusing the journal (the writer keeps
// what it refused and tries again), and once when it takes it again.
void NoteJournalHealth(int error)
{
    if (error == 0) {
        if (Unprotected && !Exiting) {
            Unprotected = false;
            char since[16], text[400];
            FormatClock(ProtectedAt, since, sizeof since);
            snprintf(text, sizeof text,
                     Tr("World%d: the recovery journal is written again: the play since %s is protected again.",
                        "Mondo%d: il diario di recupero si scrive di nuovo: il gioco dalle %s e' di nuovo "
                        "protetto."),
                     journal.JournalSlot, since);
            SayToPlayer(text);
            NoteMenuActionAfterWait();
        }
        ProtectedAt = PlatformTime();
        return;
    }
    if (Unprotected) return;
    Unprotected = true;
    char since[16], text[500];
    FormatClock(ProtectedAt, since, sizeof since);
    if (error == ENOSPC || error == EDQUOT)
        snprintf(text, sizeof text,
                 Tr("World%d: the disk is full: the play since %s is not protected; Save when there is room.",
                    "Mondo%d: il disco e' pieno: il gioco dalle %s non e' protetto; salva quando c'e' spazio."),
                 journal.JournalSlot, since);
    else
        snprintf(text, sizeof text,
                 Tr("World%d: the recovery journal cannot be written (%s): the play since %s is not protected; "
                    "Save to keep it.",
                    "Mondo%d: il diario di recupero non si puo' scrivere (%s): il gioco dalle %s non e' "
                    "protetto; salva per conservarlo."),
                 journal.JournalSlot, strerror(error), since);
    if (Exiting) {
        fprintf(stderr, "quarrow: %s\n", text);
        return;
    }
    SayToPlayer(text);
    NoteMenuActionAfterWait();
}

// A program that ends through exit() in play (Xlib ends it so when the
// display goes away) flushes the play first. Registered once the journal's
// writer exists, so that it runs before the writer is taken down.
void FlushPlayOnExit()
{
    Exiting = true;
    FlushPlayJournal(true);
}

void Opened(int slot, bool ok, int error)
{
    static bool flushOnExit = false;
    if (!flushOnExit) flushOnExit = std::atexit(FlushPlayOnExit) == 0;
    NumPendingCells = 0;
    LastFrameClock = fTime;
    LastFrameState = State;
    journal.JournalFlushedAt = LastFrameClock;
    Unprotected = false;
    ProtectedAt = PlatformTime();
    journal.JournalSlot = static_cast<uint8_t>(slot);
    SetCellListener(NoteCell);
    RetryError = error;
    if (ok) Retry = RETRY_NONE;
    else NoteJournalHealth(error);
}

// The journal that could not be opened, tried again; false (RetryError
// why) while it still cannot be, or is no longer tried.
bool Reopen()
{
    int error = 0;
    bool ok = false;
    if (Retry == RETRY_START) {
        ok = StartJournal(journal.JournalSlot, RetryBase, RetryCreated, error);
        if (ok) LastTailLength = 0; // the first batch holds the whole tail
    } else if (Retry == RETRY_CONTINUE) {
        ok = ContinueJournal(journal.JournalSlot, RetryValidBytes, error);
    }
    if (Retry != RETRY_NONE) RetryError = error;
    if (ok) Retry = RETRY_NONE;
    return ok;
}

} // namespace

void ResetPlayJournal()
{
    CloseJournal();
    SetCellListener(nullptr);
    FreeJournalBatch(Batch);
    journal = PlayJournalState{};
    NumPendingCells = 0;
    memset(PendingCells, 0, sizeof PendingCells);
    LastTailLength = 0;
    memset(LastTail, 0, sizeof LastTail);
    LastFrameClock = 0;
    LastFrameState = STATE_NONE;
    Retry = RETRY_NONE;
    RetryBase = JournalBase{};
    RetryCreated = 0;
    RetryValidBytes = 0;
    RetryError = 0;
    ProtectedAt = 0;
    Unprotected = false;
}

void StartPlayJournalOnFile(int slot, const WorldFileStamp& stamp)
{
    const JournalBase base = {JOURNAL_BASE_FILE, stamp.Size, stamp.Checksum, Seed, WorldGeneratorVersion};
    int error = 0;
    Retry = RETRY_START;
    RetryBase = base;
    RetryCreated = PlatformTime();
    const bool ok = StartJournal(slot, base, RetryCreated, error);
    // The first batch sends the whole tail.
    LastTailLength = 0;
    journal.JournalPlayMs = 0;
    Opened(slot, ok, error);
}

void StartPlayJournalOnSeed(int slot, int32_t seed)
{
    const JournalBase base = {JOURNAL_BASE_SEED, 0, 0, seed, WorldGeneratorVersion};
    int error = 0;
    Retry = RETRY_START;
    RetryBase = base;
    RetryCreated = PlatformTime();
    const bool ok = StartJournal(slot, base, RetryCreated, error);
    LastTailLength = 0;
    journal.JournalPlayMs = 0;
    Opened(slot, ok, error);
}

void ContinuePlayJournal(int slot, size_t validBytes, const uint8_t* tail, size_t tailLength, uint32_t playMs)
{
    int error = 0;
    Retry = RETRY_CONTINUE;
    RetryValidBytes = validBytes;
    const bool ok = ContinueJournal(slot, validBytes, error);
    memcpy(LastTail, tail, tailLength);
    LastTailLength = tailLength;
    journal.JournalPlayMs = playMs;
    Opened(slot, ok, error);
}

void FlushPlayJournal(bool wait)
{
    if (journal.JournalSlot == 0 || World == nullptr) return;
    if (!JournalOpen() && !Reopen()) {
        NoteJournalHealth(RetryError != 0 ? RetryError : EIO);
        return;
    }
    static uint8_t tail[MaxTailBytes];
    const size_t length = CurrentTail(tail);
    // A tail no reader would take (a camera caught outside the world) would
    // end every later batch's replay: the cells wait for the next flush.
    if (!IsWholeTail(tail, length)) return;
    BeginJournalBatch(Batch, journal.JournalPlayMs, PlatformTime(), SelectedCell);
    for (int i = 0; i < NumPendingCells; i++) {
        const uint32_t at = PendingCells[i];
        const int x = static_cast<int>(at / (WorldSizeY * WorldSizeZ));
        const int y = static_cast<int>(at / WorldSizeZ % WorldSizeY), z = static_cast<int>(at % WorldSizeZ);
        AddJournalEdit(Batch, x, y, z, World[x][y][z]);
    }
    NumPendingCells = 0;
    const bool tailChanged = AddJournalTail(Batch, tail, length, LastTail, LastTailLength);
    journal.JournalFlushedAt = fTime;
    if (Batch.Edits > 0 || tailChanged) {
        FinishJournalBatch(Batch);
        QueueJournalRecord(Batch);
    }
    int error = JournalWriteError();
    if (wait) WaitJournalDurable(error);
    NoteJournalHealth(error);
}

void CommitPlayJournal(const WorldFileStamp& stamp, uint64_t fileId)
{
    if (journal.JournalSlot == 0 || !JournalOpen()) return;
    // Refused (the disk): the Save goes on; a crash just after it would
    // then offer play the file already holds, and nothing is lost.
    int error = 0;
    CommitJournal(stamp, fileId, error);
}

void PlayJournalFrame()
{
    if (journal.JournalSlot == 0) return;
    const int32_t now = fTime;
    // A long wait (a hidden window, a message box) is not play: the game's
    // clock takes one short step over it.
    int32_t step = now - LastFrameClock;
    if (step < 0 || step > 1000) step = 0;
    if (InWorld(LastFrameState)) journal.JournalPlayMs += static_cast<uint32_t>(step);
    LastFrameClock = now;
    // Leaving play (the pause menu, lost focus, a hidden window, an item
    // screen, death) flushes at once; in play every second.
    const bool left = LastFrameState == STATE_PLAYING && State != STATE_PLAYING;
    LastFrameState = State;
    if (left || (InWorld(State) && now - journal.JournalFlushedAt >= JournalFlushMs)) FlushPlayJournal(false);
}

void EndPlayJournal()
{
    FlushPlayJournal(true);
    ResetPlayJournal();
}

void DropPlayJournal()
{
    const int slot = journal.JournalSlot;
    const bool played = journal.JournalPlayMs > 0;
    ResetPlayJournal();
    if (slot == 0) return;
    // A journal without play would only push an older .bak out.
    if (played) KeepJournalAside(slot);
    else RemoveJournal(slot);
}
