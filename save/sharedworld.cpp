#include "save/sharedworld.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/blocks.h"
#include "save/journal.h"
#include "save/replacefile.h"

namespace {

namespace H = sharedhead;

// A position is below WorldCells < 2^28: four LEB128 bytes at most.
constexpr size_t MaxPositionBytes = 4;
static_assert(WorldCells < (int64_t{1} << (7 * MaxPositionBytes)), "a position fits four LEB128 bytes");
// Deflate cannot shrink anything more than 1032 to 1: a body said to be
// longer than that is a lie, found before anything is inflated.
constexpr uint64_t MaxDeflateRatio = 1032;

void Put16(uint8_t* out, uint16_t v)
{
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* out, uint32_t v)
{
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put64(uint8_t* out, uint64_t v)
{
    for (int i = 0; i < 8; i++) out[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t Get16(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }
uint32_t Get32(const uint8_t* in)
{
    return in[0] | (uint32_t{in[1]} << 8) | (uint32_t{in[2]} << 16) | (uint32_t{in[3]} << 24);
}
uint64_t Get64(const uint8_t* in) { return Get32(in) | (uint64_t{Get32(in + 4)} << 32); }

uint32_t HeadChecksum(const uint8_t* head, const uint8_t* name, size_t nameLength)
{
    return Checksum32(Checksum32(0, head, H::HeadChecksum), name, nameLength);
}

void PutPosition(std::vector<uint8_t>& out, uint32_t v)
{
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

// Inflates exactly `length` bytes from `size` deflated ones, growing the
// output only as real bytes arrive, so a lying length costs nothing.
bool Inflate(const uint8_t* in, size_t size, size_t length, std::vector<uint8_t>& out)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(size);
    // One byte more than said shows a body longer than said.
    const size_t limit = length + 1;
    out.resize(std::min<size_t>(limit, 64 * 1024));
    size_t have = 0;
    bool ended = false;
    for (;;) {
        stream.next_out = out.data() + have;
        stream.avail_out = static_cast<uInt>(out.size() - have);
        const int status = inflate(&stream, Z_NO_FLUSH);
        have = out.size() - stream.avail_out;
        if (status == Z_STREAM_END) {
            ended = true;
            break;
        }
        if (status != Z_OK || stream.avail_out != 0 || out.size() == limit) break;
        out.resize(std::min(limit, out.size() * 2));
    }
    const bool whole = ended && have == length && stream.avail_in == 0;
    inflateEnd(&stream);
    out.resize(have);
    return whole;
}

} // namespace

void EncodeSharedWorld(const SharedWorld& world, std::vector<uint8_t>& out)
{
    const size_t cells = std::min(world.Positions.size(), world.Cells.size());
    std::vector<uint8_t> body;
    body.reserve(cells * 4 + world.Tail.size());
    uint32_t last = 0;
    for (size_t i = 0; i < cells; i++) {
        PutPosition(body, world.Positions[i] - last);
        last = world.Positions[i];
    }
    // Values, then options: each list on its own compresses far better
    // than the pairs (mining leaves long stretches of air with options 0).
    for (size_t i = 0; i < cells; i++) body.push_back(world.Cells[i].BlockValue);
    for (size_t i = 0; i < cells; i++) body.push_back(world.Cells[i].BlockOptions);
    body.insert(body.end(), world.Tail.begin(), world.Tail.end());

    uLongf deflated = compressBound(static_cast<uLong>(body.size()));
    std::vector<uint8_t> packed(deflated);
    if (compress2(packed.data(), &deflated, body.data(), static_cast<uLong>(body.size()), 9) != Z_OK) deflated = 0;

    const char* name = IsWorldName(world.Card.Name) ? world.Card.Name : "";
    const size_t nameLength = strlen(name);
    uint8_t head[H::Bytes];
    memcpy(head + H::Magic, SharedWorldMagic, sizeof SharedWorldMagic);
    Put16(head + H::Format, SharedWorldFormat);
    Put32(head + H::Generator, world.GeneratorVersion);
    Put32(head + H::Seed, static_cast<uint32_t>(world.Seed));
    Put64(head + H::Created, static_cast<uint64_t>(world.Card.Created));
    Put64(head + H::LastPlayed, static_cast<uint64_t>(world.Card.LastPlayed));
    Put64(head + H::PlaySeconds, world.Card.PlaySeconds);
    Put64(head + H::StampSize, world.Stamp.Size);
    Put32(head + H::StampChecksum, world.Stamp.Checksum);
    Put32(head + H::Cells, static_cast<uint32_t>(cells));
    Put32(head + H::TailLength, static_cast<uint32_t>(world.Tail.size()));
    head[H::NameLength] = static_cast<uint8_t>(nameLength);
    Put32(head + H::BodyLength, static_cast<uint32_t>(body.size()));
    Put32(head + H::DeflatedLength, static_cast<uint32_t>(deflated));
    Put32(head + H::BodyChecksum, Checksum32(0, packed.data(), deflated));
    Put32(head + H::HeadChecksum, HeadChecksum(head, reinterpret_cast<const uint8_t*>(name), nameLength));

    out.insert(out.end(), head, head + H::Bytes);
    out.insert(out.end(), name, name + nameLength);
    out.insert(out.end(), packed.data(), packed.data() + deflated);
}

SharedWorldResult DecodeSharedWorldHead(const uint8_t* bytes, size_t available, uint64_t fileSize,
                                        uint32_t newestGenerator, SharedWorld& world)
{
    if (fileSize > MaxSharedWorldBytes) return SHARED_TOO_LARGE;
    available = static_cast<size_t>(std::min<uint64_t>(available, fileSize));
    // A file cut inside the magic is a world cut short; anything else
    // without it is not a world.
    if (available == 0) return SHARED_DAMAGED;
    const size_t magic = std::min(available, sizeof SharedWorldMagic);
    if (memcmp(bytes, SharedWorldMagic, magic) != 0) return SHARED_NOT_A_WORLD;
    if (available < H::Format + 2) return SHARED_DAMAGED;
    // A later format may lay out everything after its version differently.
    const uint16_t format = Get16(bytes + H::Format);
    if (format == 0) return SHARED_DAMAGED;
    if (format > SharedWorldFormat) return SHARED_NEWER_FORMAT;
    if (available < H::Bytes) return SHARED_DAMAGED;
    const size_t nameLength = bytes[H::NameLength];
    if (nameLength > MaxWorldNameBytes || available < H::Bytes + nameLength) return SHARED_DAMAGED;
    const uint8_t* name = bytes + H::Bytes;
    if (HeadChecksum(bytes, name, nameLength) != Get32(bytes + H::HeadChecksum)) return SHARED_DAMAGED;

    // Only a head that checks can say which generator made the world.
    const uint32_t generator = Get32(bytes + H::Generator);
    if (generator == 0 || generator > newestGenerator) return SHARED_OTHER_GENERATOR;

    SharedWorld read;
    read.GeneratorVersion = generator;
    read.Seed = static_cast<int32_t>(Get32(bytes + H::Seed));
    read.Card.Seed = read.Seed;
    read.Card.GeneratorVersion = generator;
    // What a card keeps: times since 1970 that fit its signed numbers.
    read.Card.Created = static_cast<int64_t>(Get64(bytes + H::Created));
    read.Card.LastPlayed = static_cast<int64_t>(Get64(bytes + H::LastPlayed));
    read.Card.PlaySeconds = Get64(bytes + H::PlaySeconds);
    if (read.Card.Created < 0 || read.Card.LastPlayed < 0 || read.Card.PlaySeconds > INT64_MAX)
        return SHARED_DAMAGED;
    if (memchr(name, 0, nameLength) != nullptr) return SHARED_DAMAGED;
    memcpy(read.Card.Name, name, nameLength);
    read.Card.Name[nameLength] = '\0';
    if (nameLength > 0 && !IsWorldName(read.Card.Name)) return SHARED_DAMAGED;
    read.Stamp.Size = Get64(bytes + H::StampSize);
    read.Stamp.Checksum = Get32(bytes + H::StampChecksum);

    // The counts and lengths must agree with each other and with the
    // file's size before anything is allocated for them.
    const uint64_t cells = Get32(bytes + H::Cells);
    const uint64_t tail = Get32(bytes + H::TailLength);
    const uint64_t body = Get32(bytes + H::BodyLength);
    const uint64_t deflated = Get32(bytes + H::DeflatedLength);
    if (cells > static_cast<uint64_t>(WorldCells) || tail < TailBytes(0) || tail > MaxTailBytes) return SHARED_DAMAGED;
    const uint64_t fixedPart = 2 * cells + tail;
    if (body < fixedPart + cells || body > fixedPart + MaxPositionBytes * cells) return SHARED_DAMAGED;
    if (fileSize != H::Bytes + nameLength + deflated || body > deflated * MaxDeflateRatio) return SHARED_DAMAGED;
    read.CellCount = static_cast<uint32_t>(cells);
    world = std::move(read);
    return SHARED_OK;
}

SharedWorldResult DecodeSharedWorld(const uint8_t* bytes, size_t size, uint32_t newestGenerator, SharedWorld& world)
{
    SharedWorld read;
    const SharedWorldResult head = DecodeSharedWorldHead(bytes, size, size, newestGenerator, read);
    if (head != SHARED_OK) return head;
    const size_t bodyAt = H::Bytes + bytes[H::NameLength];
    const size_t cells = read.CellCount;
    const size_t tailLength = Get32(bytes + H::TailLength);
    const size_t bodyLength = Get32(bytes + H::BodyLength);
    // The checksum is of the bytes as stored: inflating passes over the
    // spare bits of the last byte, which must not change unseen either.
    if (Checksum32(0, bytes + bodyAt, size - bodyAt) != Get32(bytes + H::BodyChecksum)) return SHARED_DAMAGED;
    std::vector<uint8_t> body;
    if (!Inflate(bytes + bodyAt, size - bodyAt, bodyLength, body)) return SHARED_DAMAGED;

    // The positions fill what the values, options and tail leave.
    const size_t positionsEnd = bodyLength - 2 * cells - tailLength;
    read.Positions.resize(cells);
    size_t at = 0;
    uint32_t position = 0;
    for (size_t i = 0; i < cells; i++) {
        uint32_t step = 0;
        for (size_t k = 0;; k++) {
            if (at == positionsEnd || k == MaxPositionBytes) return SHARED_DAMAGED;
            const uint8_t b = body[at++];
            step |= uint32_t{b & 0x7Fu} << (7 * k);
            if ((b & 0x80) == 0) {
                if (b == 0 && k > 0) return SHARED_DAMAGED; // a longer form than the number needs
                break;
            }
        }
        // Strictly increasing: only the first may be 0 (the grid's first cell).
        if ((i > 0 && step == 0) || uint64_t{position} + step >= static_cast<uint64_t>(WorldCells))
            return SHARED_DAMAGED;
        position += step;
        read.Positions[i] = position;
    }
    if (at != positionsEnd) return SHARED_DAMAGED;
    const uint8_t* values = body.data() + positionsEnd;
    const uint8_t* options = values + cells;
    read.Cells.resize(cells);
    for (size_t i = 0; i < cells; i++) {
        if (!IsAssignedValue(values[i])) return SHARED_DAMAGED;
        read.Cells[i] = _WORLD{values[i], options[i]};
    }
    const uint8_t* tail = options + cells;
    if (!TailValuesAssigned(tail, tailLength)) return SHARED_DAMAGED;
    read.Tail.assign(tail, tail + tailLength);
    world = std::move(read);
    return SHARED_OK;
}

bool WriteSharedWorldFile(const char* path, const SharedWorld& world, int& error)
{
    std::vector<uint8_t> bytes;
    EncodeSharedWorld(world, bytes);
    if (bytes.size() > MaxSharedWorldBytes) {
        error = EFBIG;
        return false;
    }
    ReplacementFile file{};
    if (!BeginReplacement(file, path) || !WriteReplacement(file, bytes.data(), bytes.size()) ||
        !FinishReplacement(file) || !CommitReplacement(file)) {
        error = file.Error != 0 ? file.Error : EIO;
        AbandonReplacement(file);
        return false;
    }
    return SyncFolderOf(path, error);
}

namespace {

// Opens `path` and says how long it is; SHARED_OK with `fd` open.
SharedWorldResult OpenShared(const char* path, int& fd, uint64_t& size, int& error)
{
    fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return SHARED_UNREADABLE;
    }
    struct stat info {};
    const bool known = fstat(fd, &info) == 0;
    if (!known || !S_ISREG(info.st_mode)) {
        error = !known ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        close(fd);
        return SHARED_UNREADABLE;
    }
    size = static_cast<uint64_t>(info.st_size);
    if (size > MaxSharedWorldBytes) {
        error = EFBIG;
        close(fd);
        return SHARED_TOO_LARGE;
    }
    return SHARED_OK;
}

// Reads up to `size` bytes from the start; how many came, or -1.
ssize_t ReadUpTo(int fd, uint8_t* out, size_t size, int& error)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = read(fd, out + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

} // namespace

SharedWorldResult ReadSharedWorldFile(const char* path, uint32_t newestGenerator, SharedWorld& world, int& error)
{
    int fd = -1;
    uint64_t size = 0;
    const SharedWorldResult opened = OpenShared(path, fd, size, error);
    if (opened != SHARED_OK) return opened;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    const ssize_t got = ReadUpTo(fd, bytes.data(), bytes.size(), error);
    close(fd);
    if (got < 0) return SHARED_UNREADABLE;
    // A file that changed length while read is judged by what was read.
    return DecodeSharedWorld(bytes.data(), static_cast<size_t>(got), newestGenerator, world);
}

SharedWorldResult ReadSharedWorldSummary(const char* path, SharedWorld& world, int& error)
{
    int fd = -1;
    uint64_t size = 0;
    const SharedWorldResult opened = OpenShared(path, fd, size, error);
    if (opened != SHARED_OK) return opened;
    uint8_t head[H::Bytes + MaxWorldNameBytes];
    const ssize_t got = ReadUpTo(fd, head, sizeof head, error);
    close(fd);
    if (got < 0) return SHARED_UNREADABLE;
    return DecodeSharedWorldHead(head, static_cast<size_t>(got), size, UINT32_MAX, world);
}
