/*
 * Moves, copies and lists the files of save slots 1 to 4 beside the game. These are the world,
 * seed, card and journal files; the "deleted" folders that hold a removed slot for
 * DeletedKeepSeconds; and each slot's folder of ".quarrow" backups. It also finds the folder used
 * for shared worlds. Deleted-world folders and backup files are named with a 15-character UTC
 * stamp from FormatStamp, and ParseStamp reads that stamp back from the start of a name, which is
 * how listing, pruning and purging tell their age. DeleteSlotFiles, NewestDeletedWorld and
 * UndeleteSlotFiles share one "<stamp>-MondoN" folder layout, with the slot's backups moved along
 * as its "backups" subfolder; copying, deleting and undeleting each end with SyncFolderOf.
 */
#include "save/slotfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "save/journal.h"
#include "save/replacefile.h"
#include "save/worldcard.h"
#include "save/worldfile.h"

namespace {

bool Exists(const char* path)
{
    struct stat st;
    // lstat, so a symbolic link counts as existing even when what it points to does not.
    return lstat(path, &st) == 0;
}

bool MakeFolder(const char* path, int& error)
{
    // An entry already of that name counts as success, so callers can make the same folder every
    // time; other failures leave errno in `error`.
    if (mkdir(path, 0755) == 0 || errno == EEXIST) return true;
    error = errno;
    return false;
}

// "20261214-153000" of calendar seconds in UTC, and back.
void FormatStamp(int64_t when, char* out, size_t size)
{
    const time_t t = static_cast<time_t>(when);
    struct tm utc {};
    // On any failure the buffer still ends up holding a terminated string, "0".
    if (gmtime_r(&t, &utc) == nullptr || strftime(out, size, "%Y%m%d-%H%M%S", &utc) == 0) snprintf(out, size, "0");
}

bool ParseStamp(const char* text, int64_t& when)
{
    struct tm utc {};
    // strptime stops after the seconds and the rest of the text is not checked, so
    // "<stamp>-Mondo2" and "<stamp>-3.quarrow" both parse to the stamp's time.
    const char* end = strptime(text, "%Y%m%d-%H%M%S", &utc);
    if (end == nullptr) return false;
    // timegm, not mktime: the stamp was written in UTC by FormatStamp.
    when = static_cast<int64_t>(timegm(&utc));
    return true;
}

// A file copied whole or not at all.
bool CopyFile(const char* from, const char* to, int& error)
{
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = errno;
        return false;
    }
    ReplacementFile out{};
    // The bytes go through a ReplacementFile and take the name `to` only at CommitReplacement; if
    // BeginReplacement fails, the loop below never runs.
    bool ok = BeginReplacement(out, to);
    std::vector<uint8_t> piece(size_t{1} << 20);
    while (ok) {
        const ssize_t got = read(in, piece.data(), piece.size());
        // An interrupted read is retried rather than treated as a failure.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            out.Error = errno;
            ok = false;
        } else if (got == 0) {
            break;
        } else {
            ok = WriteReplacement(out, piece.data(), static_cast<size_t>(got));
        }
    }
    close(in);
    // The && chain commits only when every piece was written and FinishReplacement succeeded,
    // stopping at the first false.
    ok = ok && FinishReplacement(out) && CommitReplacement(out);
    if (!ok) {
        // The replacement's own errno is preferred, with EIO when a step failed without one;
        // AbandonReplacement then drops whatever was started.
        error = out.Error != 0 ? out.Error : EIO;
        AbandonReplacement(out);
    }
    return ok;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// FTW_DEPTH visits a folder's contents before the folder, so remove() finds each folder empty;
// FTW_PHYS removes symbolic links themselves instead of following them; at most 16 descriptors are
// held open. The result is not checked.
void RemoveTree(const char* path) { nftw(path, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

// The names in a folder that pass `want`, sorted.
template <typename Want> std::vector<std::string> Names(const char* folder, Want want)
{
    std::vector<std::string> names;
    // A folder that cannot be opened gives an empty list.
    DIR* dir = opendir(folder);
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && want(name)) names.push_back(name);
    }
    closedir(dir);
    // Plain byte order; for names led by a stamp that is oldest first.
    std::sort(names.begin(), names.end());
    return names;
}

bool EndsWith(const std::string& text, const char* end)
{
    const size_t n = strlen(end);
    // Compares only the last strlen(end) bytes; a text shorter than `end` never matches.
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// A slot's files by name in the game's folder and in a deleted world's
// folder, the backups folder last.
struct SlotFile {
    const char* Format;
};
// Order matters: index 0 is the world file, which DeleteSlotFiles moves first and
// UndeleteSlotFiles moves last. The journals move with the slot but are not copied by
// CopySlotFiles.
const SlotFile SlotFiles[] = {{"Mondo%d.data"}, {"SemeM%d.data"}, {"Mondo%d.info"},
                              {"Mondo%d.journal"}, {"Mondo%d.journal.bak"}};

GamePath DeletedFolder() { return ExePath("deleted"); }

} // namespace

// --- Copies -----------------------------------------------------------------

bool CopySlotFiles(int from, int to, int64_t now, int& error)
{
    // Copying onto the same slot, or from a slot without a world file, is refused with EINVAL.
    if (from == to || !WorldFileExists(from)) {
        error = EINVAL;
        return false;
    }
    // An occupied target is first moved into the deleted folder, so it can still be undeleted.
    if (WorldFileExists(to) && !DeleteSlotFiles(to, now, error)) return false;
    // The world file last: a slot is in use once it exists.
    const GamePath pairs[][2] = {{SeedFilePath(from), SeedFilePath(to)},
                                 {WorldCardPath(from), WorldCardPath(to)},
                                 {WorldFilePath(from), WorldFilePath(to)}};
    for (const auto& pair : pairs) {
        // A path that would not fit stops the copy with ENAMETOOLONG, possibly after earlier files
        // were copied.
        if (!pair[0].ok || !pair[1].ok) {
            error = ENAMETOOLONG;
            return false;
        }
        // A missing seed or card is skipped; only the world file is required, and it was checked
        // above.
        if (!Exists(pair[0].text)) continue;
        if (!CopyFile(pair[0].text, pair[1].text, error)) {
            // On failure each of the three target names is unlinked, whether or not it was
            // reached; the world file comes last in `pairs`, so the target is never in use while
            // it is being filled.
            for (const auto& made : pairs) unlink(made[1].text);
            return false;
        }
    }
    BackupEntry newest[1];
    // Only the newest backup is carried over, and any failure here is ignored because the slot
    // itself has already been copied.
    if (ListBackups(from, newest, 1) == 1) {
        const char* name = strrchr(newest[0].Path.text, '/');
        const GamePath folder = BackupFolder(to);
        // The backup keeps its file name, and so its stamp, in the new slot's folder; BackupFolder
        // ends in '/', hence "%s%s".
        const GamePath path = MakePath("%s%s", folder.text, name != nullptr ? name + 1 : newest[0].Path.text);
        int ignored = 0;
        if (folder.ok && path.ok && MakeFolder(folder.text, ignored)) CopyFile(newest[0].Path.text, path.text, ignored);
    }
    // A sync failure sets `error`, but the copy still returns true.
    SyncFolderOf(WorldFilePath(to).text, error);
    return true;
}

// --- Deleted worlds ----------------------------------------------------------

bool DeleteSlotFiles(int slot, int64_t now, int& error)
{
    const GamePath deleted = DeletedFolder();
    char stamp[32];
    FormatStamp(now, stamp, sizeof stamp);
    // The folder is "<stamp>-MondoN". When two deletions fall in one second, "-2", "-3" and so on
    // up to "-99" are tried.
    GamePath folder = MakePath("%s/%s-Mondo%d", deleted.text, stamp, slot);
    for (int n = 2; folder.ok && Exists(folder.text) && n < 100; n++)
        folder = MakePath("%s/%s-Mondo%d-%d", deleted.text, stamp, slot, n);
    // Checked after the loop, because a path too long also ends it.
    if (!deleted.ok || !folder.ok) {
        error = ENAMETOOLONG;
        return false;
    }
    // The outer "deleted" folder is made first, then this deletion's own folder, since mkdir makes
    // one level at a time.
    if (!MakeFolder(deleted.text, error) || !MakeFolder(folder.text, error)) return false;
    // The world file first: once it has gone the slot is empty, whatever
    // else could not follow it.
    for (const SlotFile& file : SlotFiles) {
        const GamePath from = SlotFilePath(file.Format, slot);
        const char* name = strrchr(from.text, '/');
        const GamePath to = MakePath("%s/%s", folder.text, name != nullptr ? name + 1 : from.text);
        if (!from.ok || !to.ok || !Exists(from.text)) continue;
        // Only a failed rename of the world file aborts; the others move when they can. Because
        // the world goes first, the folder is still empty at that point, and rmdir removes it.
        if (rename(from.text, to.text) != 0 && &file == &SlotFiles[0]) {
            error = errno;
            rmdir(folder.text);
            return false;
        }
    }
    const GamePath backups = BackupFolder(slot), movedBackups = MakePath("%s/backups", folder.text);
    // The whole backups folder moves in one rename to "backups" inside the deletion folder; a
    // failure there is ignored.
    if (backups.ok && movedBackups.ok && Exists(backups.text)) rename(backups.text, movedBackups.text);
    SyncFolderOf(WorldFilePath(slot).text, error);
    return true;
}

bool NewestDeletedWorld(int slot, int64_t now, GamePath& folder, int64_t& deletedAt)
{
    const GamePath deleted = DeletedFolder();
    char suffix[16];
    snprintf(suffix, sizeof suffix, "-Mondo%d", slot);
    bool found = false;
    for (const std::string& name : Names(deleted.text, [&](const std::string& n) {
             // The suffix must start at offset 15, right after the stamp, and be followed by
             // nothing or by '-', so "<stamp>-MondoN" and "<stamp>-MondoN-2" both match.
             return n.find(suffix) == 15 && (n.size() == 15 + strlen(suffix) || n[15 + strlen(suffix)] == '-');
         })) {
        int64_t when = 0;
        // Folders without a readable stamp, or older than DeletedKeepSeconds, are passed over;
        // PurgeDeletedWorlds removes the old ones.
        if (!ParseStamp(name.c_str(), when) || now - when > DeletedKeepSeconds) continue;
        const GamePath path = MakePath("%s/%s", deleted.text, name.c_str());
        const GamePath world = MakePath("%s/Mondo%d.data", path.text, slot);
        // A folder counts only while it still holds the world file.
        if (!path.ok || !world.ok || !Exists(world.text)) continue;
        // Names arrive sorted, so between equal times the one later in byte order wins.
        if (!found || when >= deletedAt) {
            folder = path;
            deletedAt = when;
            found = true;
        }
    }
    return found;
}

bool UndeleteSlotFiles(int slot, const GamePath& folder, int& error)
{
    // Refused while the slot has a world file, so nothing there is overwritten.
    if (WorldFileExists(slot)) {
        error = EEXIST;
        return false;
    }
    const GamePath backups = BackupFolder(slot), moved = MakePath("%s/backups", folder.text);
    // Backups come back only when the slot has none of its own; otherwise they stay in the deleted
    // folder.
    if (backups.ok && moved.ok && Exists(moved.text) && !Exists(backups.text)) rename(moved.text, backups.text);
    // The world file last, so that the slot is in use only once the rest is back.
    for (int i = static_cast<int>(sizeof SlotFiles / sizeof SlotFiles[0]) - 1; i >= 0; i--) {
        const GamePath to = SlotFilePath(SlotFiles[i].Format, slot);
        const char* name = strrchr(to.text, '/');
        const GamePath from = MakePath("%s/%s", folder.text, name != nullptr ? name + 1 : to.text);
        if (!from.ok || !to.ok || !Exists(from.text)) continue;
        // As in DeleteSlotFiles, only the world file's rename failure counts. It is tried last, so
        // by then the other files may already be back in the slot.
        if (rename(from.text, to.text) != 0 && i == 0) {
            error = errno;
            return false;
        }
    }
    // rmdir succeeds only on an empty folder, so leftover files keep it in place.
    rmdir(folder.text);
    SyncFolderOf(WorldFilePath(slot).text, error);
    return true;
}

void PurgeDeletedWorlds(int64_t now)
{
    const GamePath deleted = DeletedFolder();
    if (!deleted.ok) return;
    // Every entry is considered, and the stamp test below decides.
    for (const std::string& name : Names(deleted.text, [](const std::string&) { return true; })) {
        int64_t when = 0;
        // Strictly older than DeletedKeepSeconds, the exact opposite of NewestDeletedWorld's test,
        // so a folder is either still undeletable or removed here.
        if (!ParseStamp(name.c_str(), when) || now - when <= DeletedKeepSeconds) continue;
        const GamePath path = MakePath("%s/%s", deleted.text, name.c_str());
        if (path.ok) RemoveTree(path.text);
    }
}

// --- Backups ------------------------------------------------------------------

GamePath BackupFolder(int slot)
{
    // Only slots 1 to 4; the path ends with '/' so file names are appended directly.
    if (slot < 1 || slot > 4) return GamePath{"", false};
    char name[32];
    snprintf(name, sizeof name, "backups/Mondo%d/", slot);
    return ExePath(name);
}

GamePath NewBackupPath(int slot, int64_t now)
{
    const GamePath folder = BackupFolder(slot), parent = ExePath("backups");
    int error = 0;
    // "backups" is made before "backups/MondoN/" because mkdir makes one level at a time.
    if (!folder.ok || !parent.ok || !MakeFolder(parent.text, error) || !MakeFolder(folder.text, error))
        return GamePath{"", false};
    char stamp[32];
    FormatStamp(now, stamp, sizeof stamp);
    // A second backup of the same second sorts after every one before it:
    // the next number after the highest taken, not the first one free.
    int highest = 0;
    for (const std::string& name : Names(folder.text, [&](const std::string& n) { return n.compare(0, 15, stamp) == 0; })) {
        // A plain "<stamp>.quarrow" counts as 1 and "<stamp>-2.quarrow" as 2, so with both present
        // the new name is "<stamp>-3.quarrow"; with only the plain one it is "<stamp>-2.quarrow".
        const int n = name.size() > 16 && name[15] == '-' ? atoi(name.c_str() + 16) : 1;
        if (n > highest) highest = n;
    }
    // No backup from this second yet, so the plain name is used.
    if (highest == 0) return MakePath("%s%s.quarrow", folder.text, stamp);
    return MakePath("%s%s-%d.quarrow", folder.text, stamp, highest + 1);
}

int ListBackups(int slot, BackupEntry* out, int max)
{
    const GamePath folder = BackupFolder(slot);
    if (!folder.ok) return 0;
    std::vector<std::string> names =
        Names(folder.text, [](const std::string& n) { return EndsWith(n, ".quarrow"); });
    // Names sort by time, and a second backup of one second after the first.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        // Two names of one stamp but different lengths put the longer first, so "-10" comes before
        // "-9" and any numbered name before the plain one. Otherwise reverse byte order puts the
        // newest stamp first, so for one stamp S the result is "S-3", "S-2", "S".
        return a.size() != b.size() && a.compare(0, 15, b, 0, 15) == 0 ? a.size() > b.size() : a > b;
    });
    int count = 0;
    for (const std::string& name : names) {
        if (count == max) break;
        int64_t when = 0;
        // A file whose name does not start with a stamp is left out and not counted.
        if (!ParseStamp(name.c_str(), when)) continue;
        out[count].Path = MakePath("%s%s", folder.text, name.c_str());
        out[count].Time = when;
        if (out[count].Path.ok) count++;
    }
    return count;
}

void ChooseBackupsToKeep(const int64_t* times, int count, int64_t now, bool* keep)
{
    int lastDay = -1;
    for (int i = 0; i < count; i++) {
        // The newest KeptRecentBackups indexes are kept regardless of age.
        keep[i] = i < KeptRecentBackups;
        // Older than BackupDaysKept days: only the rule above can keep it, and it does not move
        // lastDay.
        if (now - times[i] > BackupDaysKept * 24 * 3600) continue;
        const time_t t = static_cast<time_t>(times[i]);
        struct tm local {};
        if (localtime_r(&t, &local) == nullptr) continue;
        // Newest first: the first backup met of a day is that day's newest.
        const int day = (local.tm_year + 1900) * 400 + local.tm_yday;
        // Example, newest first: three backups today, then two yesterday. Indexes 0 to 3 are the
        // newest four, index 3 is also yesterday's newest, and index 4, yesterday's second, is
        // dropped.
        if (day != lastDay) keep[i] = true;
        lastDay = day;
    }
}

void PruneBackups(int slot, int64_t now)
{
    BackupEntry entries[MaxListedFiles];
    // Only the MaxListedFiles newest are listed, so backups beyond that count are neither judged
    // nor removed.
    const int count = ListBackups(slot, entries, MaxListedFiles);
    int64_t times[MaxListedFiles];
    bool keep[MaxListedFiles];
    for (int i = 0; i < count; i++) times[i] = entries[i].Time;
    ChooseBackupsToKeep(times, count, now, keep);
    for (int i = 0; i < count; i++)
        if (!keep[i]) unlink(entries[i].Path.text);
}

// --- Shared worlds ---------------------------------------------------------------

GamePath SharedFolder()
{
    const char* home = getenv("HOME");
    std::string documents;
    // The environment variable wins; user-dirs.dirs is read only when it is unset or empty.
    if (const char* env = getenv("XDG_DOCUMENTS_DIR")) documents = env;
    if (documents.empty() && home != nullptr) {
        // user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents"
        const char* config = getenv("XDG_CONFIG_HOME");
        // XDG_CONFIG_HOME when set and not empty, else "$HOME/.config".
        const std::string file = (config != nullptr && *config != '\0' ? std::string(config) : std::string(home) + "/.config") +
                                 "/user-dirs.dirs";
        // The "e" mode asks glibc to open the file close-on-exec.
        if (FILE* f = fopen(file.c_str(), "re")) {
            char line[1024];
            while (fgets(line, sizeof line, f) != nullptr) {
                std::string text = line;
                const std::string key = "XDG_DOCUMENTS_DIR=\"";
                // Only lines beginning exactly with the key and its opening quote are used, and
                // the last such line wins.
                if (text.compare(0, key.size(), key) != 0) continue;
                text = text.substr(key.size());
                const size_t quote = text.find('"');
                if (quote == std::string::npos) continue;
                text.resize(quote);
                // A leading "$HOME" becomes the home path; nothing else is expanded.
                if (text.compare(0, 5, "$HOME") == 0) text = std::string(home) + text.substr(5);
                documents = text;
            }
            fclose(f);
        }
    }
    struct stat st;
    // The documents folder is used only if it is an absolute path to an existing directory;
    // otherwise home is used.
    if (!documents.empty() && documents[0] == '/' && stat(documents.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return MakePath("%s/", documents.c_str());
    if (home != nullptr && *home != '\0') return MakePath("%s/", home);
    return GamePath{"", false};
}

GamePath SharedFilePath(const char* name)
{
    std::string safe;
    for (const char* c = name; *c != '\0'; c++) {
        const unsigned char u = static_cast<unsigned char>(*c);
        // Control bytes, DEL, '/' and '\\' become '_', and so does a '.' while nothing has been
        // kept yet. For example, "../a" becomes "_._a", since only the first dot is at the start.
        // Bytes from 0x80 up pass through unchanged.
        safe += (u < 0x20 || u == 0x7F || u == '/' || u == '\\' || (safe.empty() && u == '.')) ? '_' : *c;
    }
    if (safe.empty()) safe = "World";
    const GamePath folder = SharedFolder();
    if (!folder.ok) return folder;
    return MakePath("%s%s.quarrow", folder.text, safe.c_str());
}

int ListSharedFiles(GamePath* out, int max)
{
    const GamePath folder = SharedFolder();
    if (!folder.ok) return 0;
    int count = 0;
    for (const std::string& name :
         Names(folder.text, [](const std::string& n) { return EndsWith(n, ".quarrow") && n.size() > 8; })) {
        if (count == max) break;
        out[count] = MakePath("%s%s", folder.text, name.c_str());
        if (out[count].ok) count++;
    }
    return count;
}
