/*
 * Runs the menu of one world slot and the screens it leads to: a form for a new world's name and
 * seed or for a new name, a list of backups, shared files or slots, and a yes/no question. Each
 * screen has a Draw and a Keys function. All of them share one file-scope state, in which Entry,
 * FormEntry, ListEntry and Answer hold each screen's highlight. Actions move between screens with
 * ChangeScreen and end on the slot screen or the world menu. A shared file handed in from outside
 * is noted first and taken later, when it is read and the empty slots are listed for it.
 */
#include "app/worldmenu.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/menukit.h"
#include "app/message.h"
#include "app/newgame.h"
#include "app/playjournal.h"
#include "app/recovery.h"
#include "app/saveload.h"
#include "app/session.h"
#include "app/sharing.h"
#include "app/text.h"
#include "app/textentry.h"
#include "core/state.h"
#include "core/status.h"
#include "game/controls.h"
#include "game/input.h"
#include "platform/platform.h"
#include "save/journal.h"
#include "save/sharedworld.h"
#include "save/slotfiles.h"
#include "save/worldcard.h"
#include "save/worldfile.h"
#include "worldgen/newgame.h"

namespace {

// The used slot's entries, and the empty slot's.
enum : uint8_t {
    // Numbered from 1, as the highlight is; USED_BACK, the last, is also the number of entries a
    // used slot has.
    USED_PLAY = 1, USED_RENAME, USED_COPY, USED_BACK_UP, USED_RESTORE, USED_SHARE, USED_SEED, USED_DELETE, USED_BACK,
};
// An empty slot shows New and Open, then Undelete only when a deleted world can be brought back,
// then Back.
enum : uint8_t { EMPTY_NEW = 1, EMPTY_OPEN, EMPTY_UNDELETE };
enum FormKind : uint8_t { FORM_NEW_WORLD, FORM_RENAME };
enum ListKind : uint8_t { LIST_BACKUPS, LIST_SHARED_FILES, LIST_COPY_TO, LIST_OPEN_INTO };
enum QuestionKind : uint8_t { ASK_DELETE, ASK_OVERWRITE, ASK_RESTORE };

// At most 8 list rows show at once, with Back under them; rows are 20 pixels apart, starting at y
// 260.
constexpr int MaxListRows = 8;
constexpr int32_t MenuTop = 260, TitleY = 230, RowStep = 20;
constexpr size_t LineBytes = 120;

// Lines, Paths and Slots are parallel and indexed by list row; Paths is filled for backups and
// shared files, Slots for the two slot lists.
struct WorldMenuState {
    uint8_t Entry = 1;
    uint8_t Form = FORM_NEW_WORLD;
    uint8_t FormEntry = 1;
    uint8_t EditedField = 0; // 0 none, 1 the name, 2 the seed
    char Name[MaxWorldNameBytes + 1] = {};
    char SeedText[MaxEntryBytes + 1] = {};
    uint8_t List = LIST_BACKUPS;
    uint8_t ListEntry = 1, ListTop = 0;
    int ListCount = 0;
    char Lines[MaxListedFiles][LineBytes] = {};
    GamePath Paths[MaxListedFiles] = {};
    int Slots[MaxListedFiles] = {};
    uint8_t Question = ASK_DELETE;
    // 2 is No, as Ask sets it.
    uint8_t Answer = 2;
    int Target = 0; // the slot a copy goes to, the backup restored (list index)
    bool HasUndelete = false;
    GamePath DeletedFolder = {};
    char DeletedName[LineBytes] = {};
    // A shared file from outside waiting for a slot to open into; Pending is true while it waits.
    GamePath PendingPath = {};
    bool Pending = false;
};
WorldMenuState menu;

bool SlotUsed() { return WorldFileExists(Wld); }
// A used slot has 9 entries; an empty one has 3, or 4 with Undelete, and Back is always last.
int MenuEntries() { return SlotUsed() ? USED_BACK : (menu.HasUndelete ? EMPTY_UNDELETE + 1 : EMPTY_OPEN + 1); }

// The slot's card: its file's, or one made from its seed file as a load would.
bool SlotCard(int slot, WorldCard& card)
{
    // The card file comes first. Failing that, a card is built from the seed file, with a positive
    // seed also taken as the creation time and 1 as the generator version.
    if (ReadWorldCard(slot, card)) return true;
    int32_t seed = 0;
    if (!ReadSeedFile(slot, seed)) return false;
    card = WorldCard{};
    card.Seed = seed;
    card.Created = seed > 0 ? seed : PlatformTime();
    card.LastPlayed = card.Created;
    card.GeneratorVersion = 1;
    return true;
}

// The name a slot shows: its card's, else "MondoN"/"WorldN".
void SlotName(int slot, char* out, size_t size)
{
    WorldCard card{};
    // A card's name shows only for a slot whose world file exists; otherwise slot 3, in English,
    // shows "World3".
    if (WorldFileExists(slot) && ReadWorldCard(slot, card) && card.Name[0] != '\0')
        snprintf(out, size, "%s", card.Name);
    else
        snprintf(out, size, "%s%d", Tr("World", "Mondo"), slot);
}

void FormatDate(int64_t when, char* out, size_t size)
{
    const time_t t = static_cast<time_t>(when);
    struct tm local {};
    // Day/month/year hours:minutes in local time, or "?" when the time cannot be converted or does
    // not fit.
    if (localtime_r(&t, &local) == nullptr || strftime(out, size, "%d/%m/%Y %H:%M", &local) == 0) snprintf(out, size, "?");
}

// The long operations end with the input step seeing Return again: taken
// once, and the slot screen under them.
void BackToSlots()
{
    ChangeScreen(STATE_WORLD_SLOTS);
}

void Say(const char* english, const char* italian) { TellPlayer(Tr(english, italian)); }

// --- Actions -----------------------------------------------------------------

void StartForm(FormKind kind)
{
    // Clears both fields and the edit state; a rename starts from the slot's current name.
    menu.Form = kind;
    menu.FormEntry = 1;
    menu.EditedField = 0;
    menu.Name[0] = menu.SeedText[0] = '\0';
    WorldCard card{};
    if (kind == FORM_RENAME && SlotCard(Wld, card)) snprintf(menu.Name, sizeof menu.Name, "%s", card.Name);
    ChangeScreen(STATE_WORLD_FORM);
}

void StartList(ListKind kind)
{
    menu.List = kind;
    menu.ListEntry = 1;
    menu.ListTop = 0;
    menu.ListCount = 0;
    // Backups whose summary cannot be read are left out, so ListCount may be less than count;
    // Lines and Paths stay aligned because both advance with ListCount.
    if (kind == LIST_BACKUPS) {
        BackupEntry entries[MaxListedFiles];
        const int count = ListBackups(Wld, entries, MaxListedFiles);
        for (int i = 0; i < count; i++) {
            SharedWorld head;
            int error = 0;
            if (ReadSharedWorldSummary(entries[i].Path.text, head, error) != SHARED_OK) continue;
            char when[32], played[40];
            FormatDate(entries[i].Time, when, sizeof when);
            // Seconds become milliseconds for FormatPlayTime, capped at 4,000,000,000 so the
            // product fits 32 bits: 3600 s becomes 3,600,000.
            FormatPlayTime(static_cast<uint32_t>(head.Card.PlaySeconds > 4000000 ? 4000000000u : head.Card.PlaySeconds * 1000),
                           played, sizeof played);
            snprintf(menu.Lines[menu.ListCount], LineBytes, "%s  \xC2\xB7  %s", when, played);
            menu.Paths[menu.ListCount++] = entries[i].Path;
        }
    } else if (kind == LIST_SHARED_FILES) {
        GamePath paths[MaxListedFiles];
        const int count = ListSharedFiles(paths, MaxListedFiles);
        for (int i = 0; i < count; i++) {
            const char* name = strrchr(paths[i].text, '/');
            // Only the name after the last '/', at most 100 bytes, so the line fits its 120.
            snprintf(menu.Lines[menu.ListCount], LineBytes, "%.100s", name != nullptr ? name + 1 : paths[i].text);
            menu.Paths[menu.ListCount++] = paths[i];
        }
    } else {
        // Copy lists every other slot, used or empty; Open-into lists only empty slots, so that
        // list can come out empty.
        for (int slot = 1; slot <= 4; slot++) {
            if (kind == LIST_COPY_TO && slot == Wld) continue;
            if (kind == LIST_OPEN_INTO && WorldFileExists(slot)) continue;
            char name[MaxWorldNameBytes + 1];
            SlotName(slot, name, sizeof name);
            if (WorldFileExists(slot)) snprintf(menu.Lines[menu.ListCount], LineBytes, "%s", name);
            else snprintf(menu.Lines[menu.ListCount], LineBytes, "%s (%s)", name, Tr("Empty", "Vuoto"));
            menu.Slots[menu.ListCount++] = slot;
        }
    }
    ChangeScreen(STATE_WORLD_LIST);
}

void Ask(QuestionKind kind)
{
    menu.Question = kind;
    menu.Answer = 2; // No first: nothing is lost by one press
    ChangeScreen(STATE_WORLD_QUESTION);
}

void CopySeed()
{
    // The seed goes to the clipboard as decimal text and is also told to the player.
    WorldCard card{};
    if (!SlotCard(Wld, card)) {
        Say("This world's seed is not known.", "Il seme di questo mondo non e' noto.");
        return;
    }
    char seed[16], text[160];
    snprintf(seed, sizeof seed, "%" PRId32, card.Seed);
    PlatformSetClipboardText(seed);
    snprintf(text, sizeof text, Tr("Seed %s copied to the clipboard.", "Seme %s copiato negli appunti."), seed);
    TellPlayer(text);
}

int32_t Share()
{
    SharedWorld world;
    // The world menu is set before anything is written, so every outcome below leaves it on
    // screen.
    const int32_t status = SlotAsSharedWorld(Wld, world);
    ChangeScreen(STATE_WORLD_MENU);
    if (status != S_OK) return S_OK; // said already, or the window was closed
    char name[LineBytes];
    SlotName(Wld, name, sizeof name);
    const GamePath path = SharedFilePath(name);
    int error = 0;
    char text[1400];
    // A path that could not be made is reported as too long.
    if (!path.ok || !WriteSharedWorldFile(path.text, world, error)) {
        snprintf(text, sizeof text, "%s %s (%s).", Tr("The world could not be shared as", "Impossibile condividere il mondo come"),
                 path.text, strerror(path.ok ? error : ENAMETOOLONG));
        SayToPlayer(text);
        return S_OK;
    }
    PlatformSetClipboardText(path.text);
    snprintf(text, sizeof text, "%s %s (%s).", Tr("The world was shared as", "Il mondo e' stato condiviso come"), path.text,
             Tr("the path is on the clipboard", "il percorso e' negli appunti"));
    TellPlayer(text);
    return S_OK;
}

void BackUpNow()
{
    SharedWorld world;
    // Written on this thread, unlike the backup after a Save, so the menu waits until it is on the
    // disk.
    const int32_t status = SlotAsSharedWorld(Wld, world);
    ChangeScreen(STATE_WORLD_MENU);
    if (status != S_OK) return;
    const GamePath path = NewBackupPath(Wld, PlatformTime());
    int error = 0;
    if (!path.ok || !WriteSharedWorldFile(path.text, world, error)) {
        char text[300];
        snprintf(text, sizeof text, "%s (%s).", Tr("The backup could not be written", "Impossibile scrivere la copia"),
                 strerror(path.ok ? error : ENAMETOOLONG));
        SayToPlayer(text);
        return;
    }
    Say("The world was backed up.", "Il mondo e' stato copiato.");
}

// A shared world file read and, when it can be played, opened into `slot`.
int32_t OpenFileIntoSlot(const char* path, int slot)
{
    SharedWorld world;
    int error = 0;
    // A read failure stays on the current screen and shows the problem with the path. A playable
    // world switches to the slot screen and selects the slot before it is played there.
    const SharedWorldResult result = ReadSharedWorldFile(path, WorldGeneratorVersion, world, error);
    if (result != SHARED_OK) {
        char text[1400];
        snprintf(text, sizeof text, "%s (%s)", SharedWorldProblem(result), path);
        SayToPlayer(text);
        return S_OK;
    }
    ChangeScreen(STATE_WORLD_SLOTS);
    SetWorldSlot(static_cast<uint8_t>(slot));
    const int32_t status = PlaySharedWorldInSlot(world, slot);
    (void)status; // a world that could not be made was said; the slot screen is back
    return S_OK;
}

int32_t Restore(const GamePath& path)
{
    // The world as it is now is a backup before anything is replaced.
    SharedWorld now;
    // If the slot cannot be made into a shared world, the chosen file is not read and the world
    // menu is back.
    if (SlotAsSharedWorld(Wld, now) != S_OK) {
        ChangeScreen(STATE_WORLD_MENU);
        return S_OK;
    }
    SharedWorld world;
    int error = 0;
    // A file that cannot be used returns to the world menu with its problem; a good one is played
    // in the current slot from the slot screen.
    const SharedWorldResult result = ReadSharedWorldFile(path.text, WorldGeneratorVersion, world, error);
    if (result != SHARED_OK) {
        ChangeScreen(STATE_WORLD_MENU);
        SayToPlayer(SharedWorldProblem(result));
        return S_OK;
    }
    ChangeScreen(STATE_WORLD_SLOTS);
    PlaySharedWorldInSlot(world, Wld);
    return S_OK;
}

int32_t CreateWorld()
{
    // Empty seed text takes the current time; see SeedOfText.
    const int32_t seed = SeedOfText(menu.SeedText, PlatformTime());
    // Unsaved play of an earlier world of this slot stays aside, never lost.
    if (JournalPresenceOf(Wld) != JOURNAL_NONE) KeepJournalAside(Wld);
    ChangeScreen(STATE_WORLD_SLOTS);
    const int32_t status = InitGameFromSeed(seed);
    // A negative status is passed up as E_FAIL; any status other than S_OK leaves the slot screen
    // showing.
    if (status < 0) return E_FAIL;
    if (status == S_OK) {
        // The card the new game made gets the form's name, or an empty one when that name is not
        // valid, which the slot then shows as its default.
        WorldCard card = CardInPlay;
        snprintf(card.Name, sizeof card.Name, "%s", IsWorldName(menu.Name) ? menu.Name : "");
        SetCardInPlay(card);
        StartPlayJournalOnSeed(Wld, Seed);
        ChangeScreen(STATE_PLAYING);
    }
    return S_OK;
}

void Rename()
{
    WorldCard card{};
    // A slot with no card and no seed file gets no card, so there is nothing to name.
    if (!SlotCard(Wld, card)) {
        Say("This world's seed file is missing: it cannot be named.",
            "Manca il file del seme di questo mondo: non puo' avere un nome.");
        return;
    }
    snprintf(card.Name, sizeof card.Name, "%s", IsWorldName(menu.Name) ? menu.Name : "");
    int error = 0;
    if (!WriteWorldCard(Wld, card, error)) {
        char text[300];
        snprintf(text, sizeof text, "%s (%s).", Tr("The name could not be written", "Impossibile scrivere il nome"),
                 strerror(error));
        SayToPlayer(text);
    }
}

} // namespace

// --- The menu ------------------------------------------------------------------

bool WorldMenuInputHeld() { return KeyHeld(KEY_TAB) || PadButtonHeld(PAD_X); }

void OpenWorldMenu()
{
    WaitForBackup(); // the menu reads, copies and moves the slot's backups
    // Each opening starts at the first entry.
    menu.Entry = 1;
    int64_t when = 0;
    // Undelete is looked for only for an empty slot, and its date goes into the entry's text.
    menu.HasUndelete = !WorldFileExists(Wld) && NewestDeletedWorld(Wld, PlatformTime(), menu.DeletedFolder, when);
    if (menu.HasUndelete) {
        char date[32];
        FormatDate(when, date, sizeof date);
        snprintf(menu.DeletedName, sizeof menu.DeletedName, "%s (%s)", Tr("Bring back the deleted world", "Recupera il mondo eliminato"),
                 date);
    }
    ChangeScreen(STATE_WORLD_MENU);
}

void DrawWorldMenu()
{
    const int entries = MenuEntries();
    // Sized for the used slot's 9 entries, the most that either kind has.
    int32_t rows[USED_BACK];
    for (int i = 0; i < entries; i++) rows[i] = MenuTop + RowStep * i;
    DrawMenuBackground(MarkerRow(rows, entries, menu.Entry));
    char name[LineBytes];
    SlotName(Wld, name, sizeof name);
    if (SlotUsed()) {
        D3DPrint(CentredX(name), TitleY, MenuTextColour, "%s", name);
        WorldCard card{};
        char seed[40] = "";
        // The seed is shown after "Copy the seed" only when the slot's card can be had.
        if (SlotCard(Wld, card)) snprintf(seed, sizeof seed, " (%" PRId32 ")", card.Seed);
        const char* const lines[USED_BACK] = {
            Tr("Play", "Gioca"), Tr("Rename", "Rinomina"), Tr("Copy to slot...", "Copia in uno slot..."),
            Tr("Back up now", "Fai una copia ora"), Tr("Restore a backup...", "Ripristina una copia..."),
            Tr("Share...", "Condividi..."), Tr("Copy the seed", "Copia il seme"), Tr("Delete", "Elimina"),
            Tr("Back", "Indietro")};
        for (int i = 0; i < USED_BACK; i++)
            D3DPrint(400, rows[i], MenuTextColour, "%s%s", lines[i], i + 1 == USED_SEED ? seed : "");
    } else {
        char title[LineBytes + 16];
        snprintf(title, sizeof title, "%s (%s)", name, Tr("Empty", "Vuoto"));
        D3DPrint(CentredX(title), TitleY, MenuTextColour, "%s", title);
        D3DPrint(400, rows[0], MenuTextColour, "%s", Tr("New world...", "Nuovo mondo..."));
        D3DPrint(400, rows[1], MenuTextColour, "%s", Tr("Open a shared world...", "Apri un mondo condiviso..."));
        if (menu.HasUndelete) D3DPrint(400, rows[2], MenuTextColour, "%s", menu.DeletedName);
        // Back takes the last row: the third without Undelete, the fourth with it.
        D3DPrint(400, rows[entries - 1], MenuTextColour, "%s", Tr("Back", "Indietro"));
    }
    DrawFooter(FPS);
}

int32_t KeysWorldMenu()
{
    MoveHighlight(menu.Entry, MenuEntries(), false);
    // Back leaves for the slot screen before any entry is acted on.
    if (Choose(MenuBackHeld())) {
        BackToSlots();
        return S_OK;
    }
    if (!ChooseOncePerPress()) return S_OK;
    int32_t status = S_OK;
    if (SlotUsed()) {
        switch (menu.Entry) {
        // The slot screen is set before ChooseSlot runs, and ChooseSlot's status is what this
        // function returns.
        case USED_PLAY: BackToSlots(); status = ChooseSlot(); break;
        case USED_RENAME: StartForm(FORM_RENAME); break;
        case USED_COPY: StartList(LIST_COPY_TO); break;
        case USED_BACK_UP: BackUpNow(); break;
        case USED_RESTORE:
            StartList(LIST_BACKUPS);
            // The list screen is left at once when there is nothing to restore.
            if (menu.ListCount == 0) {
                ChangeScreen(STATE_WORLD_MENU);
                Say("This world has no backups yet.", "Questo mondo non ha ancora copie.");
            }
            break;
        case USED_SHARE: status = Share(); break;
        case USED_SEED: CopySeed(); break;
        case USED_DELETE: Ask(ASK_DELETE); break;
        default: BackToSlots(); break;
        }
    } else if (menu.Entry == EMPTY_NEW) {
        StartForm(FORM_NEW_WORLD);
    } else if (menu.Entry == EMPTY_OPEN) {
        StartList(LIST_SHARED_FILES);
        // With no shared files, the world menu stays and the player is told which folder was
        // searched.
        if (menu.ListCount == 0) {
            ChangeScreen(STATE_WORLD_MENU);
            char text[1400];
            snprintf(text, sizeof text, "%s %s", Tr("There are no shared worlds (.quarrow files) in", "Non ci sono mondi condivisi (file .quarrow) in"),
                     SharedFolder().text);
            TellPlayer(text);
        }
    } else if (menu.Entry == EMPTY_UNDELETE && menu.HasUndelete) {
        int error = 0;
        // Undelete returns to the slot screen whether it worked or not; a failure is told first.
        if (!UndeleteSlotFiles(Wld, menu.DeletedFolder, error)) {
            char text[300];
            snprintf(text, sizeof text, "%s (%s).", Tr("The world could not be brought back", "Impossibile recuperare il mondo"),
                     strerror(error));
            SayToPlayer(text);
        }
        BackToSlots();
    } else {
        BackToSlots();
    }
    // Noted after every chosen entry, whichever screen it led to.
    NoteMenuAction();
    return status;
}

// --- The form: a new world's name and seed, or a new name -----------------------------

void DrawWorldForm()
{
    const bool newWorld = menu.Form == FORM_NEW_WORLD;
    // A new world has Name, Seed, Create and Back; a rename has Name, OK and Back.
    const int entries = newWorld ? 4 : 3;
    int32_t rows[4];
    for (int i = 0; i < entries; i++) rows[i] = MenuTop + RowStep * i;
    // No marker is drawn while a field is being edited.
    DrawMenuBackground(menu.EditedField != 0 ? 0 : MarkerRow(rows, entries, menu.FormEntry));
    const char* title = newWorld ? Tr("New world", "Nuovo mondo") : Tr("Rename", "Rinomina");
    D3DPrint(CentredX(title), TitleY, MenuTextColour, "%s", title);
    D3DPrint(400, rows[0], MenuTextColour, "%s:", Tr("Name", "Nome"));
    if (menu.EditedField == 1) DrawTextEntry(460, rows[0], 380);
    else D3DPrint(460, rows[0], MenuTextColour, "%s", menu.Name);
    if (newWorld) {
        D3DPrint(400, rows[1], MenuTextColour, "%s:", Tr("Seed", "Seme"));
        if (menu.EditedField == 2) DrawTextEntry(460, rows[1], 380);
        else D3DPrint(460, rows[1], MenuTextColour, "%s", menu.SeedText);
    }
    D3DPrint(400, rows[entries - 2], MenuTextColour, "%s", newWorld ? Tr("Create", "Crea") : "OK");
    D3DPrint(400, rows[entries - 1], MenuTextColour, "%s", Tr("Back", "Indietro"));
    // The hint about the fields shows when nothing is being edited; the keyboard hint shows only
    // while editing without a pad.
    if (menu.EditedField == 0) {
        const char* hint = newWorld ? Tr("Seed: empty for a new one, a number, or any words",
                                         "Seme: vuoto per uno nuovo, un numero o delle parole")
                                    : Tr("An empty name shows the slot's own", "Un nome vuoto mostra quello dello slot");
        D3DPrint(CentredX(hint), 360, MenuTextColour, "%s", hint);
    } else if (Pad.connected == 0) {
        const char* hint = Tr("Return: done   Esc: as it was", "Invio: fatto   Esc: com'era");
        D3DPrint(CentredX(hint), 360, MenuTextColour, "%s", hint);
    }
    DrawFooter(FPS);
}

int32_t KeysWorldForm()
{
    const bool newWorld = menu.Form == FORM_NEW_WORLD;
    if (menu.EditedField != 0) {
        const TextEntryResult result = TextEntryKeys();
        if (result == TEXT_EDITING) return S_OK;
        // Done and cancel alike copy EnteredText back; on cancel it holds the text as it was, so
        // the field is unchanged.
        char* field = menu.EditedField == 1 ? menu.Name : menu.SeedText;
        snprintf(field, menu.EditedField == 1 ? sizeof menu.Name : sizeof menu.SeedText, "%s", EnteredText());
        menu.EditedField = 0;
        // The key that ended the field does not also choose an entry.
        ConsumeHeldInputs();
        return S_OK;
    }
    const int entries = newWorld ? 4 : 3;
    MoveHighlight(menu.FormEntry, entries, false);
    if (Choose(MenuBackHeld())) {
        OpenWorldMenu();
        return S_OK;
    }
    if (!ChooseOncePerPress()) return S_OK;
    int32_t status = S_OK;
    // Entry 1 is the name and, for a new world, entry 2 the seed; entries - 1 is Create or OK, and
    // the last is Back.
    if (menu.FormEntry == 1 || (newWorld && menu.FormEntry == 2)) {
        menu.EditedField = menu.FormEntry;
        // A seed is at most 24 bytes, a name at most MaxWorldNameBytes.
        BeginTextEntry(menu.FormEntry == 1 ? menu.Name : menu.SeedText, menu.FormEntry == 1 ? MaxWorldNameBytes : 24);
        // The press that opened the field is consumed before the field's first step.
        ConsumeHeldInputs();
    } else if (menu.FormEntry == entries - 1) {
        if (newWorld) {
            status = CreateWorld();
        } else {
            Rename();
            // A rename returns to the slot screen even when the name could not be written.
            BackToSlots();
        }
    } else {
        OpenWorldMenu();
    }
    NoteMenuAction();
    return status;
}

// --- Lists: backups, shared files, slots -------------------------------------------------

void DrawWorldList()
{
    // Rows start from ListTop, at most 8 of them: 12 entries scrolled to 4 show 8.
    const int shown = menu.ListCount - menu.ListTop < MaxListRows ? menu.ListCount - menu.ListTop : MaxListRows;
    int32_t rows[MaxListRows + 1];
    for (int i = 0; i <= shown; i++) rows[i] = MenuTop + RowStep * i;
    // The last row is Back.
    const uint8_t marker = menu.ListEntry > menu.ListCount ? static_cast<uint8_t>(shown + 1)
                                                           : static_cast<uint8_t>(menu.ListEntry - menu.ListTop);
    // The marker is on the list row counted from ListTop, or on Back past the list: with ListTop
    // 4, entry 7 is row 3, and entry 13 of 12 is row 9.
    DrawMenuBackground(MarkerRow(rows, shown + 1, marker));
    const char* title = "";
    switch (menu.List) {
    case LIST_BACKUPS: title = Tr("Restore which backup?", "Quale copia ripristinare?"); break;
    case LIST_SHARED_FILES: title = Tr("Open which shared world?", "Quale mondo condiviso aprire?"); break;
    case LIST_COPY_TO: title = Tr("Copy to which slot?", "In quale slot copiare?"); break;
    default: title = Tr("Open the shared world into which slot?", "In quale slot aprire il mondo condiviso?"); break;
    }
    D3DPrint(CentredX(title), TitleY, MenuTextColour, "%s", title);
    for (int i = 0; i < shown; i++) D3DPrint(400, rows[i], MenuTextColour, "%s", menu.Lines[menu.ListTop + i]);
    D3DPrint(400, rows[shown], MenuTextColour, "%s", Tr("Back", "Indietro"));
    DrawFooter(FPS);
}

int32_t KeysWorldList()
{
    // Entries 1 ... ListCount, then Back; the window scrolls with the highlight.
    MoveHighlight(menu.ListEntry, menu.ListCount + 1, false);
    // The window scrolls only while a list entry is highlighted: entry 10 with ListTop 0 sets
    // ListTop to 2, showing entries 3 to 10.
    if (menu.ListEntry <= menu.ListCount) {
        if (menu.ListEntry - 1 < menu.ListTop) menu.ListTop = static_cast<uint8_t>(menu.ListEntry - 1);
        if (menu.ListEntry > menu.ListTop + MaxListRows) menu.ListTop = static_cast<uint8_t>(menu.ListEntry - MaxListRows);
    }
    const bool back = Choose(MenuBackHeld());
    // Back, or choosing the Back row, ends the list. A slot list for a shared file drops the
    // waiting file and returns to the slots; any other list returns to the world menu.
    if (back || (menu.ListEntry > menu.ListCount && ChooseOncePerPress())) {
        if (menu.List == LIST_OPEN_INTO) {
            menu.Pending = false;
            BackToSlots();
        } else {
            OpenWorldMenu();
        }
        return S_OK;
    }
    if (!ChooseOncePerPress()) return S_OK;
    // Entries count from 1, the arrays from 0.
    const int chosen = menu.ListEntry - 1;
    int32_t status = S_OK;
    switch (menu.List) {
    case LIST_BACKUPS:
        // The backup's list index is kept for the question's text and for the restore.
        menu.Target = chosen;
        Ask(ASK_RESTORE);
        break;
    case LIST_SHARED_FILES: status = OpenFileIntoSlot(menu.Paths[chosen].text, Wld); break;
    case LIST_COPY_TO:
        menu.Target = menu.Slots[chosen];
        // A used slot needs the overwrite question; an empty one is copied to at once.
        if (WorldFileExists(menu.Target)) {
            Ask(ASK_OVERWRITE);
        } else {
            int error = 0;
            if (!CopySlotFiles(Wld, menu.Target, PlatformTime(), error)) {
                char text[300];
                snprintf(text, sizeof text, "%s (%s).", Tr("The world could not be copied", "Impossibile copiare il mondo"),
                         strerror(error));
                SayToPlayer(text);
            }
            BackToSlots();
        }
        break;
    default:
        menu.Pending = false;
        // The waiting file is cleared from Pending before it is opened into the chosen slot.
        status = OpenFileIntoSlot(menu.PendingPath.text, menu.Slots[chosen]);
        break;
    }
    NoteMenuAction();
    return status;
}

// --- Questions -------------------------------------------------------------------------

void DrawWorldQuestion()
{
    char name[LineBytes], first[LineBytes + 80], second[LineBytes + 80] = "";
    // The overwrite question names the slot copied to; the others name the current slot.
    SlotName(menu.Question == ASK_OVERWRITE ? menu.Target : Wld, name, sizeof name);
    switch (menu.Question) {
    case ASK_DELETE:
        snprintf(first, sizeof first, Tr("Delete %s?", "Eliminare %s?"), name);
        snprintf(second, sizeof second, "%s", Tr("It can be brought back from this slot's menu for a week.",
                                                   "Si puo' recuperare dal menu di questo slot per una settimana."));
        break;
    case ASK_OVERWRITE:
        snprintf(first, sizeof first, Tr("Replace %s with the copy?", "Sostituire %s con la copia?"), name);
        snprintf(second, sizeof second, "%s", Tr("The world replaced can be brought back for a week.",
                                                   "Il mondo sostituito si puo' recuperare per una settimana."));
        break;
    default:
        // The restore question quotes the backup's list line, its date and play time, or "?" when
        // the index is past the list.
        snprintf(first, sizeof first, Tr("Restore %s as it was on %s?", "Ripristinare %s com'era il %s?"), name,
                 menu.Target < menu.ListCount ? menu.Lines[menu.Target] : "?");
        snprintf(second, sizeof second, "%s", Tr("The world as it is now is kept as a backup.",
                                                   "Il mondo com'e' ora viene conservato come copia."));
        break;
    }
    const QuestionLine lines[] = {{0, first}, {0, second}};
    DrawQuestion(lines, 2, 270, menu.Answer);
}

int32_t KeysWorldQuestion()
{
    const Answer answer = QuestionKeys(menu.Answer, true);
    if (answer == ANSWER_NONE) return S_OK;
    // Anything but Yes returns to the world menu with nothing done.
    if (answer != ANSWER_YES) {
        OpenWorldMenu();
        NoteMenuAction();
        return S_OK;
    }
    int error = 0;
    bool ok = true;
    int32_t status = S_OK;
    switch (menu.Question) {
    case ASK_DELETE:
        // Delete and overwrite return to the slot screen and report a failed move; a restore
        // reports its own problems.
        ok = DeleteSlotFiles(Wld, PlatformTime(), error);
        BackToSlots();
        break;
    case ASK_OVERWRITE:
        ok = CopySlotFiles(Wld, menu.Target, PlatformTime(), error);
        BackToSlots();
        break;
    default: status = Restore(menu.Paths[menu.Target]); break;
    }
    if (!ok) {
        char text[300];
        snprintf(text, sizeof text, "%s (%s).", Tr("The slot's files could not be moved", "Impossibile spostare i file dello slot"),
                 strerror(error));
        SayToPlayer(text);
    }
    NoteMenuAction();
    return status;
}

// --- Shared files from outside ------------------------------------------------------------

void NoteSharedFileToOpen(const char* path)
{
    menu.PendingPath = MakePath("%s", path);
    // Pending is set only when the path fit in a GamePath.
    menu.Pending = menu.PendingPath.ok;
}

bool TakeSharedFileToOpen()
{
    if (!menu.Pending) return false;
    WaitForBackup();
    // Cleared before the file is read, so a file that cannot be used is reported once and not
    // taken again.
    menu.Pending = false;
    SharedWorld head;
    int error = 0;
    // The whole file is read, so only a playable world goes on to the slot list.
    const SharedWorldResult result = ReadSharedWorldFile(menu.PendingPath.text, WorldGeneratorVersion, head, error);
    char text[1400];
    if (result != SHARED_OK) {
        snprintf(text, sizeof text, "%s (%s)", SharedWorldProblem(result), menu.PendingPath.text);
        SayToPlayer(text);
        return false;
    }
    StartList(LIST_OPEN_INTO);
    // With every slot used, the slot screen returns with a message; true still tells the caller
    // the file was taken, though nothing will be opened.
    if (menu.ListCount == 0) {
        ChangeScreen(STATE_WORLD_SLOTS);
        Say("Every slot holds a world: delete or copy one first to open the shared world.",
            "Ogni slot contiene un mondo: eliminane uno prima di aprire il mondo condiviso.");
        return true;
    }
    menu.Pending = true; // until a slot is chosen
    return true;
}

int32_t SeedOfText(const char* text, int32_t now)
{
    if (text == nullptr || *text == '\0') return now;
    // Text made only of digits, no longer than SeedDigits and at most INT32_MAX, is the seed
    // itself: "42" gives 42. Anything else, words included, is hashed byte by byte (xor, then
    // multiply) and masked to 31 bits, so the seed is never negative.
    bool digits = strlen(text) <= SeedDigits;
    int64_t number = 0;
    for (const char* c = text; digits && *c != '\0'; c++) {
        if (*c < '0' || *c > '9') digits = false;
        else number = number * 10 + (*c - '0');
    }
    if (digits && number <= INT32_MAX) return static_cast<int32_t>(number);
    uint32_t hash = 2166136261u;
    for (const char* c = text; *c != '\0'; c++) hash = (hash ^ static_cast<uint8_t>(*c)) * 16777619u;
    return static_cast<int32_t>(hash & 0x7FFFFFFF);
}

void ResetWorldMenu()
{
    // Waits for a backup, ends any text entry, and forgets the menu's state, the waiting shared
    // file included.
    WaitForBackup();
    ResetTextEntry();
    menu = WorldMenuState{};
}
