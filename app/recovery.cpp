#include "app/recovery.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/message.h"
#include "app/newgame.h"
#include "app/playjournal.h"
#include "app/saveload.h"
#include "app/session.h"
#include "app/worldchanges.h"
#include "core/state.h"
#include "core/status.h"
#include "core/world.h"
#include "platform/platform.h"
#include "save/worldfile.h"
#include "worldgen/daycycle.h"
#include "worldgen/newgame.h"

namespace {
struct RecoveryQuestion {
    JournalScan RecoveryOffer = {};
    uint8_t Recover = 1;
};
RecoveryQuestion recovery;
} // namespace
const JournalScan& RecoveryOffer = recovery.RecoveryOffer;
const uint8_t& Recover = recovery.Recover;

void ResetRecoveryState()
{
    recovery = RecoveryQuestion{};
}

void FormatPlayTime(uint32_t ms, char* out, int size)
{
    const uint32_t seconds = ms / 1000;
    if (seconds >= 3600)
        snprintf(out, static_cast<size_t>(size), "%u h %02u min", seconds / 3600, seconds / 60 % 60);
    else
        snprintf(out, static_cast<size_t>(size), "%u min %02u s", seconds / 60, seconds % 60);
}

namespace {

// The slot as it is on disk: its world loaded, or a new world where there
// is none; a fresh journal either way.
int32_t OpenSlotAsSaved()
{
    ChangeScreen(STATE_WORLD_SLOTS);
    if (WorldFileExists(Wld)) {
        // A file that cannot be played leaves the player on the slot screen.
        if (LoadGame() == S_OK) {
            StartPlayJournalOnFile(Wld, LastWorldStamp);
            ChangeScreen(STATE_PLAYING);
        }
        return S_OK;
    }
    const int32_t status = InitGame();
    if (status < 0) return E_FAIL;
    if (status == S_OK) {
        StartPlayJournalOnSeed(Wld, Seed);
        ChangeScreen(STATE_PLAYING);
    }
    return S_OK;
}

// A journal that will not be applied: the box says why, the journal goes
// aside, and the slot plays as saved.
int32_t Refuse(const char* why)
{
    char text[400];
    snprintf(text, sizeof text,
             "Il diario di recupero del Mondo%d %s: non e' stato applicato ed e' stato messo da parte come "
             "Mondo%d.journal.bak.",
             Wld, why, Wld);
    SayToPlayer(text);
    KeepJournalAside(Wld);
    return OpenSlotAsSaved();
}

// The world file as the journal names it.
bool BaseMatches(const JournalBase& base)
{
    return LastWorldStamp.Size == base.FileSize && LastWorldStamp.Checksum == base.FileChecksum;
}

// The journal's batches onto the base now in play; the journal goes on
// from its last whole batch.
void Replay(const JournalScan& scan)
{
    static uint8_t tail[MaxTailBytes];
    size_t tailLength = 0;
    uint8_t selected = 0;
    // The replayed cells are changes of the world like any play's.
    SetCellListener(NoteWorldChange);
    if (!ReplayJournalFile(Wld, scan, tail, tailLength, selected)) return;
    ApplyTail(tail, JournalTailLayout(tail, tailLength));
    SelectCell(selected);
    RefreshDaylight();
    // Damage in the middle: the journal goes on from the last whole batch
    // before it, so the original, whose later play no reader can reach
    // now, is kept first.
    int copyError = 0;
    const bool copied = scan.DamagedMiddle && KeepJournalCopyOfFile(Wld, copyError);
    ContinuePlayJournal(Wld, scan.ValidBytes, tail, tailLength, scan.PlayMs);
    if (scan.DamagedMiddle) {
        char played[32], kept[160], text[500];
        FormatPlayTime(scan.PlayMs, played, sizeof played);
        if (copied)
            snprintf(kept, sizeof kept, "il diario com'era e' conservato come Mondo%d.journal.bak", Wld);
        else
            snprintf(kept, sizeof kept, "non e' stato possibile conservare il diario com'era (%s)",
                     strerror(copyError));
        snprintf(text, sizeof text,
                 "Una parte del diario di recupero del Mondo%d, nel mezzo, era danneggiata e non si e' potuta "
                 "leggere: sono stati recuperati %s di gioco, fino al punto danneggiato; il gioco successivo "
                 "non si e' potuto recuperare, e %s.",
                 Wld, played, kept);
        SayToPlayer(text);
    } else if (scan.Size > scan.ValidBytes) {
        char played[32], text[300];
        FormatPlayTime(scan.PlayMs, played, sizeof played);
        snprintf(text, sizeof text,
                 "La fine del diario di recupero del Mondo%d era interrotta o danneggiata ed e' stata tolta: "
                 "sono stati recuperati %s di gioco.",
                 Wld, played);
        SayToPlayer(text);
    }
}

// The slot's journal, scanned from its file; false (and `status` what
// refusing it came to) when it cannot be read.
bool ScanOrRefuse(JournalScan& scan, int32_t& status)
{
    int error = 0;
    if (ScanJournalFile(Wld, scan, error)) return true;
    char why[160];
    if (error == EFBIG)
        snprintf(why, sizeof why, "e' di %zu MB, piu' di quanto il gioco possa averne scritto", scan.Size >> 20);
    else
        snprintf(why, sizeof why, "non si puo' leggere (%s)", strerror(error));
    status = Refuse(why);
    return false;
}

} // namespace

int32_t ChooseSlot()
{
    if (JournalPresenceOf(Wld) == JOURNAL_NONE) return OpenSlotAsSaved();
    int32_t status = S_OK;
    if (!ScanOrRefuse(recovery.RecoveryOffer, status)) return status;
    // A Save ended between its world file's rename and its fresh journal:
    // the file holds all of the play, and the fresh journal replaces this one.
    if (recovery.RecoveryOffer.Committed && WorldFileHasStamp(Wld, recovery.RecoveryOffer.CommitStamp)) return OpenSlotAsSaved();
    if (!recovery.RecoveryOffer.HeaderOk) return Refuse("non e' un diario che il gioco sappia leggere");
    // Not one whole batch: nothing to bring back; the journal is kept all the same.
    if (recovery.RecoveryOffer.Batches == 0) {
        KeepJournalAside(Wld);
        return OpenSlotAsSaved();
    }
    ChangeScreen(STATE_RECOVERY);
    recovery.Recover = 1;
    return S_OK;
}

int32_t RecoverSlot()
{
    JournalScan scan{};
    int32_t status = S_OK;
    if (!ScanOrRefuse(scan, status)) return status;
    if (!scan.HeaderOk || scan.Batches == 0) {
        status = Refuse("non e' un diario che il gioco sappia leggere");
    } else if (scan.Base.Kind == JOURNAL_BASE_FILE) {
        if (!WorldFileExists(Wld)) {
            status = Refuse("appartiene a un file del mondo che non c'e' piu'");
        } else {
            ChangeScreen(STATE_WORLD_SLOTS);
            if (LoadGame() == S_OK) {
                if (BaseMatches(scan.Base)) {
                    Replay(scan);
                    ChangeScreen(STATE_PLAYING);
                } else {
                    // The world is loaded as saved; only the journal is refused.
                    char text[400];
                    snprintf(text, sizeof text,
                             "Il diario di recupero del Mondo%d appartiene a un altro file del mondo (sostituito?): "
                             "non e' stato applicato ed e' stato messo da parte come Mondo%d.journal.bak.",
                             Wld, Wld);
                    SayToPlayer(text);
                    KeepJournalAside(Wld);
                    StartPlayJournalOnFile(Wld, LastWorldStamp);
                    ChangeScreen(STATE_PLAYING);
                }
            }
        }
    } else if (WorldFileExists(Wld)) {
        status = Refuse("appartiene a un mondo mai salvato, ma lo slot ha ora un file del mondo");
    } else if (scan.GeneratorVersion != WorldGeneratorVersion) {
        // Its seed would make another world now: its cells would land on strange ground.
        status = Refuse("appartiene a un mondo mai salvato fatto da un'altra versione del generatore");
    } else {
        status = InitGameFromSeed(scan.Base.Seed);
        if (status == S_OK) Replay(scan);
        status = status < 0 ? E_FAIL : S_OK;
    }
    return status;
}

int32_t DeclineRecovery()
{
    // Kept as the one backup, so a wrong key loses nothing.
    KeepJournalAside(Wld);
    return OpenSlotAsSaved();
}

void SetRecoveryEntry(uint8_t entry) { recovery.Recover = entry; }
