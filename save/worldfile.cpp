/*
 * Writes, checks and reads a slot's world file and seed file. WriteWorldFiles streams the encoded
 * world into a replacement file through a sink that keeps a running size and checksum, and writes
 * the seed into a second replacement. Only after both are finished does it commit the world, then
 * the seed, then sync the folder; the two replacements are file-level globals reset at the start
 * of each save. The resulting WorldFileStamp is what WorldFileHasStamp compares against the file
 * on disk and what OpenWorldFile computes for the bytes it loads. OpenWorldFile returns a malloc'd
 * buffer that CloseWorldFile frees.
 */
#include "save/worldfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/state.h"
#include "core/world.h"
#include "save/paths.h"
#include "save/journal.h"
#include "save/replacefile.h"

GamePath SlotFilePath(const char* format, int slot)
{
    // Slots 1 to 4 only; `format` takes the slot number through one %d.
    if (slot < 1 || slot > 4) return GamePath{"", false};
    char name[32];
    snprintf(name, sizeof name, format, slot);
    return ExePath(name);
}

GamePath WorldFilePath(int slot) { return SlotFilePath("Mondo%d.data", slot); }
GamePath SeedFilePath(int slot) { return SlotFilePath("SemeM%d.data", slot); }

bool WorldFileExists(int slot)
{
    const GamePath path = WorldFilePath(slot);
    struct stat info;
    // lstat: a link that cannot be followed still names the player's world.
    return path.ok && lstat(path.text, &info) == 0;
}

// Replacement files of the save in progress (kept out of the stack: each
// holds two paths).
static ReplacementFile WorldOut;
static ReplacementFile SeedOut;

// Both temporary files go; the old files stay.
static WorldFileResult Abandon(WorldFileResult result, int& error)
{
    // Only a write failure with no error set yet picks one: the world's, then the seed's, else
    // EIO.
    if (result == WORLD_WRITE_FAILED && error == 0)
        error = WorldOut.Error != 0 ? WorldOut.Error : (SeedOut.Error != 0 ? SeedOut.Error : EIO);
    AbandonReplacement(WorldOut);
    AbandonReplacement(SeedOut);
    return result;
}

// The world's temporary file, stamped as its bytes go by.
struct StampingSink {
    ReplacementFile* File;
    WorldFileStamp Stamp;
};

static bool PutStamped(void* context, const uint8_t* bytes, size_t size)
{
    StampingSink& sink = *static_cast<StampingSink*>(context);
    // Every byte is counted into the stamp as it passes to the file, so the stamp matches the file
    // without reading it back.
    sink.Stamp.Checksum = Checksum32(sink.Stamp.Checksum, bytes, size);
    sink.Stamp.Size += size;
    return WriteReplacement(*sink.File, bytes, size);
}

static bool RestartStamped(void* context)
{
    StampingSink& sink = *static_cast<StampingSink*>(context);
    // When the encoder starts over, the stamp restarts with the file, so it covers only the final
    // bytes.
    sink.Stamp = WorldFileStamp{0, 0};
    return RestartReplacement(*sink.File);
}

// The grid and the tail into the world's temporary file, flushed to disk.
static WorldFileResult WriteWorldTemp(Progress& progress, WorldFileStamp& stamp)
{
    StampingSink stamped = {&WorldOut, WorldFileStamp{0, 0}};
    const ByteSink sink = {PutStamped, RestartStamped, &stamped};
    bool raw = false;
    const int32_t status = EncodeWorld(sink, progress, raw);
    // ENCODE_QUIT means the save was stopped; negative statuses are drawing failures; any other
    // status that is not done is a write failure.
    if (status == ENCODE_QUIT) return WORLD_ABANDONED;
    if (status < 0) return WORLD_REDRAW_FAILED;
    if (status != ENCODE_DONE) return WORLD_WRITE_FAILED;
    static uint8_t tail[MaxTailBytes];
    const size_t length = EncodeTail(tail);
    // The tail also goes through PutStamped, so the stamp covers grid and tail; `stamp` is set
    // only on success.
    if (!PutStamped(&stamped, tail, length) || !FinishReplacement(WorldOut)) return WORLD_WRITE_FAILED;
    stamp = stamped.Stamp;
    return WORLD_DONE;
}

// The first ten characters of the seed's decimal form.
static bool WriteSeedTemp()
{
    char digits[16];
    // A negative seed keeps its '-', which counts among the SeedDigits characters.
    int length = snprintf(digits, sizeof digits, "%d", Seed);
    if (length > SeedDigits) length = SeedDigits;
    return WriteReplacement(SeedOut, reinterpret_cast<const uint8_t*>(digits), static_cast<size_t>(length)) &&
           FinishReplacement(SeedOut);
}

WorldFileResult WriteWorldFiles(int slot, Progress& progress, int& error, WorldFileStamp* stamp,
                                WorldFileCommitting committing)
{
    error = 0;
    // Reset first, so Abandon never acts on a previous save's files.
    WorldOut = ReplacementFile{-1, 0, {"", false}, {"", false}};
    SeedOut = ReplacementFile{-1, 0, {"", false}, {"", false}};
    const GamePath worldPath = WorldFilePath(slot), seedPath = SeedFilePath(slot);
    // No world loaded, or a slot outside 1 to 4.
    if (World == nullptr || !worldPath.ok || !seedPath.ok) return WORLD_BAD_SLOT;
    if (!BeginReplacement(WorldOut, worldPath.text)) return Abandon(WORLD_WRITE_FAILED, error);
    WorldFileStamp written{0, 0};
    WorldFileResult result = WriteWorldTemp(progress, written);
    if (result != WORLD_DONE) return Abandon(result, error);
    // The stamp is handed out before the seed is written, so the caller has it even if a later
    // step fails.
    if (stamp != nullptr) *stamp = written;
    if (!BeginReplacement(SeedOut, seedPath.text) || !WriteSeedTemp()) return Abandon(WORLD_WRITE_FAILED, error);
    // Both new files are on disk: only now do they take the old names.
    struct stat made;
    // The callback gets the stamp and the temporary file's inode before the world takes its name;
    // it is skipped if stat fails.
    if (committing != nullptr && stat(WorldOut.TempPath.text, &made) == 0)
        committing(written, static_cast<uint64_t>(made.st_ino));
    // If the world cannot take its name, both temporary files go and the old world and seed stay.
    if (!CommitReplacement(WorldOut)) return Abandon(WORLD_WRITE_FAILED, error);
    // From here on the world on disk is the new one, whatever else fails.
    const bool seedCommitted = CommitReplacement(SeedOut);
    const int seedError = SeedOut.Error;
    // The world is already committed, so only the seed's temporary file is dropped.
    if (!seedCommitted) AbandonReplacement(SeedOut);
    int syncError = 0;
    const bool synced = SyncFolderOf(worldPath.text, syncError);
    // A seed failure is reported ahead of a sync failure; in both cases the new world is in place.
    if (!seedCommitted) {
        error = seedError;
        return WORLD_SEED_NOT_SAVED;
    }
    if (!synced) {
        error = syncError;
        return WORLD_NOT_SYNCED;
    }
    return WORLD_DONE;
}

bool WorldFileHasStamp(int slot, const WorldFileStamp& stamp)
{
    const GamePath path = WorldFilePath(slot);
    if (!path.ok) return false;
    const int fd = open(path.text, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info;
    // A size that differs from the stamp settles it without reading, and a file that is not
    // regular never matches.
    bool same = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) == stamp.Size;
    // The static 1 MiB buffer keeps the piece off the stack.
    static uint8_t piece[1 << 20];
    uint32_t checksum = 0;
    uint64_t total = 0;
    while (same) {
        const ssize_t got = read(fd, piece, sizeof piece);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            same = got == 0;
            break;
        }
        checksum = Checksum32(checksum, piece, static_cast<size_t>(got));
        total += static_cast<uint64_t>(got);
    }
    close(fd);
    // `total` is checked too, so a file that grew while being read does not match.
    return same && total == stamp.Size && checksum == stamp.Checksum;
}

// Reads the whole of an open file into `bytes`.
static bool ReadAll(int fd, uint8_t* bytes, size_t size)
{
    while (size > 0) {
        ssize_t done = read(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            // EOF before `size` bytes sets errno to EIO, giving the caller a reason.
            if (done == 0) errno = EIO; // shorter than when it was measured
            return false;
        }
        bytes += done;
        size -= static_cast<size_t>(done);
    }
    return true;
}

WorldFileResult OpenWorldFile(int slot, WorldFileData& file, int& error)
{
    file = WorldFileData{};
    error = 0;
    const GamePath path = WorldFilePath(slot);
    if (!path.ok) return WORLD_BAD_SLOT;
    // O_NONBLOCK: a pipe of that name must not hold the game up.
    int fd = open(path.text, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        error = errno;
        if (fd >= 0) close(fd);
        return WORLD_UNREADABLE;
    }
    // Larger than any world file: not read at all.
    if (!S_ISREG(info.st_mode)) {
        // A directory reports EISDIR; a pipe, device or other non-regular file reports EINVAL.
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        close(fd);
        return WORLD_UNREADABLE;
    }
    // An empty file, or one over MaxWorldFileBytes, is reported damaged with `error` left 0 and is
    // never read.
    if (info.st_size <= 0 || info.st_size > MaxWorldFileBytes) {
        close(fd);
        return WORLD_DAMAGED;
    }
    file.Size = static_cast<size_t>(info.st_size);
    file.Bytes = static_cast<uint8_t*>(malloc(file.Size));
    if (file.Bytes == nullptr) {
        error = ENOMEM;
        close(fd);
        return WORLD_UNREADABLE;
    }
    const bool read = ReadAll(fd, file.Bytes, file.Size);
    if (!read) error = errno;
    close(fd);
    if (!read) {
        // On a read or scan failure the buffer is freed here, so the caller needs CloseWorldFile
        // only after WORLD_DONE.
        CloseWorldFile(file);
        return WORLD_UNREADABLE;
    }
    // ScanWorldFile fills file.Layout; bytes it rejects make the file damaged.
    if (!ScanWorldFile(file.Bytes, file.Size, file.Layout)) {
        CloseWorldFile(file);
        return WORLD_DAMAGED;
    }
    // The stamp of the loaded bytes, in the same form WriteWorldFiles produces.
    file.Stamp = WorldFileStamp{file.Size, Checksum32(0, file.Bytes, file.Size)};
    return WORLD_DONE;
}

void CloseWorldFile(WorldFileData& file)
{
    free(file.Bytes);
    // Reset to empty, so a second call frees a null pointer, which does nothing.
    file = WorldFileData{};
}

bool ReadSeedFile(int slot, int32_t& seed)
{
    const GamePath path = SeedFilePath(slot);
    if (!path.ok) return false;
    FILE* in = fopen(path.text, "rb");
    if (in == nullptr) return false;
    // Two bytes more than SeedDigits are read, so an over-long file shows as longer than
    // SeedDigits and is rejected.
    char text[SeedDigits + 2];
    const size_t length = fread(text, 1, sizeof text, in);
    fclose(in);
    if (length == 0 || length > SeedDigits) return false;
    int64_t value = 0;
    for (size_t i = 0; i < length; i++) {
        // Only decimal digits are accepted, so no sign and no trailing newline.
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value > INT32_MAX) return false;
    seed = static_cast<int32_t>(value);
    return true;
}
