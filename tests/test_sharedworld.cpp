// A shared world file: the seed, the card, the changed cells and the tail
// come back exactly; anything else (cut short, altered, a lie in a count,
// cells or items the game cannot play) is refused with the right reason
// and leaves the caller's world as it was; the files are written whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/blocks.h"
#include "core/state.h"
#include "save/journal.h"
#include "save/sharedworld.h"
#include "save/worldformat.h"
#include "tests/harness.h"
#include "worldgen/newgame.h"

namespace {

namespace H = sharedhead;

// The tail of a game with something in its pockets, two chests and the
// camera by the grid's seam, as the game writes it.
std::vector<uint8_t> PlayedTail()
{
    // Clearing the game state first means the tail depends only on the setters below and on
    // nothing an earlier test left behind.
    ResetGameState();
    SetNumOfChests(2);
    // Every cell of chest 1 holds cobble with a third field that differs per cell, 1 for cell 0 up
    // to ChestCells for the last, so a shifted or swapped cell shows in the bytes.
    for (int c = 0; c < ChestCells; c++) SetChestCell(1, c, _INVENTORY{ID_COBBLE, 0, static_cast<uint8_t>(c + 1)});
    SetCell(0, _INVENTORY{ID_DIRT, 0, 64});
    SetCell(35, _INVENTORY{ID_BRICKS, 3, 12});
    SetDayTime(200, 7);
    PlaceCamera(999.5f, 101.9f, 0.25f);
    TurnCamera(1.5f, -0.25f);
    // The buffer is sized for the largest tail; EncodeTail returns how many bytes it used, and
    // only those are copied out.
    uint8_t tail[MaxTailBytes];
    const size_t length = EncodeTail(tail);
    return std::vector<uint8_t>(tail, tail + length);
}

// A few cells mined and built, the grid's first and last among them.
SharedWorld SampleWorld()
{
    SharedWorld w;
    w.GeneratorVersion = WorldGeneratorVersion;
    w.Seed = -424242;
    // Formatting through "%s" copies the name and cuts it at the card's size, always ending with a
    // NUL.
    snprintf(w.Card.Name, sizeof w.Card.Name, "%s", "Citt\xC3\xA0 di rame");
    w.Card.Created = 1700000000;
    w.Card.LastPlayed = 1800000000;
    w.Card.PlaySeconds = 3723;
    w.Stamp = WorldFileStamp{2311234, 0xCAFEF00D};
    // Positions run strictly upward from 0 to WorldCells - 1, the first and last cells of the
    // grid. The refusal cases break exactly this order by repeating or swapping entries.
    w.Positions = {0,
                   CellIndex(500, 100, 500),
                   CellIndex(500, 100, 501),
                   CellIndex(500, 101, 500),
                   CellIndex(501, 100, 500),
                   static_cast<uint32_t>(WorldCells - 1)};
    // One cell per position, in the same order; index 3 is the one the unassigned-value case
    // overwrites.
    w.Cells = {{ID_COBBLE, 0}, {ID_AIR, 0}, {ID_AIR, 0}, {ID_BRICKS, 2}, {ID_DIRT, 0}, {ID_AIR, 0}};
    w.Tail = PlayedTail();
    return w;
}

// Only the fields the head carries are compared: generator, seed, card and stamp. Callers check
// positions, cells and tail themselves, so this also serves for head-only and summary reads.
void ExpectSameWorld(const SharedWorld& a, const SharedWorld& b)
{
    EXPECT_EQ(a.GeneratorVersion, b.GeneratorVersion);
    EXPECT_EQ(a.Seed, b.Seed);
    EXPECT_STREQ(a.Card.Name, b.Card.Name);
    EXPECT_EQ(a.Card.Created, b.Card.Created);
    EXPECT_EQ(a.Card.LastPlayed, b.Card.LastPlayed);
    EXPECT_EQ(a.Card.PlaySeconds, b.Card.PlaySeconds);
    EXPECT_EQ(a.Stamp.Size, b.Stamp.Size);
    EXPECT_EQ(a.Stamp.Checksum, b.Stamp.Checksum);
}

// What the readers must leave alone when they refuse.
SharedWorld Untouched()
{
    // Values no decode of SampleWorld would give, so any field a refusing reader writes to shows
    // up in IsUntouched.
    SharedWorld w;
    w.Seed = 777;
    w.CellCount = 3;
    w.Positions = {1, 2, 3};
    w.Cells = {{ID_DIRT, 1}, {ID_DIRT, 2}, {ID_DIRT, 3}};
    w.Tail = {9, 9, 9};
    return w;
}

bool IsUntouched(const SharedWorld& w)
{
    const SharedWorld u = Untouched();
    // Cells are checked by their count and the last cell's options, and the name by its first byte
    // only.
    return w.Seed == u.Seed && w.CellCount == u.CellCount && w.Positions == u.Positions && w.Tail == u.Tail &&
           w.Cells.size() == 3 && w.Cells[2].BlockOptions == 3 && w.Card.Name[0] == '\0';
}

std::vector<uint8_t> Encode(const SharedWorld& w)
{
    std::vector<uint8_t> bytes;
    EncodeSharedWorld(w, bytes);
    return bytes;
}

SharedWorldResult Decode(const std::vector<uint8_t>& bytes, SharedWorld& w)
{
    // The current WorldGeneratorVersion is always passed, so bytes naming any other generator are
    // refused as such.
    return DecodeSharedWorld(bytes.data(), bytes.size(), WorldGeneratorVersion, w);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
    // Writes v low byte first: 0x01020304 at offset 10 leaves 04 03 02 01 in bytes 10 to 13. The
    // vector must already hold at + 4 bytes.
    for (int i = 0; i < 4; i++) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The head's checksum made right again after a change, so that the reader
// gets past it to the change itself.
void Reseal(std::vector<uint8_t>& bytes)
{
    // The head checksum covers every byte before the checksum field, chained with the name that
    // follows the fixed head; the body is not in it.
    const size_t nameLength = bytes[H::NameLength];
    Put32(bytes, H::HeadChecksum,
          Checksum32(Checksum32(0, bytes.data(), H::HeadChecksum), bytes.data() + H::Bytes, nameLength));
}

// A head field changed and the head resealed.
void Lie(std::vector<uint8_t>& bytes, size_t field, uint32_t value)
{
    // Without the reseal the head checksum would refuse the file before the changed field is ever
    // read.
    Put32(bytes, field, value);
    Reseal(bytes);
}

// The body replaced by `body`, deflated, with lengths and checksums that
// match it: what reaches the body's own checks.
void Repack(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& body)
{
    // The body starts right after the fixed head and the name, whose length is the NameLength
    // byte.
    const size_t bodyAt = H::Bytes + bytes[H::NameLength];
    // compressBound gives the worst-case size; compress2 then sets deflated to the real size, and
    // only that many bytes are appended.
    uLongf deflated = compressBound(body.size());
    std::vector<uint8_t> packed(deflated);
    ASSERT_EQ(compress2(packed.data(), &deflated, body.data(), body.size(), 9), Z_OK);
    // Dropping everything past the name removes the old body before the new one goes in.
    bytes.resize(bodyAt);
    bytes.insert(bytes.end(), packed.begin(), packed.begin() + static_cast<long>(deflated));
    Put32(bytes, H::BodyLength, static_cast<uint32_t>(body.size()));
    Put32(bytes, H::DeflatedLength, static_cast<uint32_t>(deflated));
    // The body checksum is over the deflated bytes, not the inflated body. Reseal comes last
    // because the three fields just written are inside the head checksum.
    Put32(bytes, H::BodyChecksum, Checksum32(0, packed.data(), deflated));
    Reseal(bytes);
}

uint8_t UnassignedValue()
{
    // The first value from 1 to 255 that no block is assigned; 0 is never returned as a find, so
    // it means none was found.
    for (int v = 1; v < 256; v++)
        if (!IsAssignedValue(static_cast<uint8_t>(v))) return static_cast<uint8_t>(v);
    return 0;
}

class SharedWorldBytes : public ::testing::Test {
protected:
    // A fresh sample for each test, so a test may change world_ freely.
    void SetUp() override { world_ = SampleWorld(); }
    SharedWorld world_;
};

TEST_F(SharedWorldBytes, AWorldComesBackExactly)
{
    // The same world with no changed cells and an empty name checks that the zero case comes back
    // too.
    SharedWorld empty = world_;
    empty.Positions.clear();
    empty.Cells.clear();
    empty.Card.Name[0] = '\0';
    for (const SharedWorld* w : {&world_, &empty}) {
        const std::vector<uint8_t> bytes = Encode(*w);
        SharedWorld back;
        ASSERT_EQ(Decode(bytes, back), SHARED_OK);
        ExpectSameWorld(back, *w);
        EXPECT_EQ(back.Card.Seed, w->Seed);
        EXPECT_EQ(back.Card.GeneratorVersion, w->GeneratorVersion);
        // CellCount is not set in the source; the encoder takes it from the number of positions.
        EXPECT_EQ(back.CellCount, w->Positions.size());
        EXPECT_EQ(back.Positions, w->Positions);
        ASSERT_EQ(back.Cells.size(), w->Cells.size());
        for (size_t i = 0; i < w->Cells.size(); i++) {
            EXPECT_EQ(back.Cells[i].BlockValue, w->Cells[i].BlockValue) << i;
            EXPECT_EQ(back.Cells[i].BlockOptions, w->Cells[i].BlockOptions) << i;
        }
        EXPECT_EQ(back.Tail, w->Tail);

        // The head alone says the same of the world, and of no more bytes
        // than the head and the name.
        SharedWorld head = Untouched();
        // Handing only the head and name as the bytes to read shows the head decode needs nothing
        // past the name.
        ASSERT_EQ(DecodeSharedWorldHead(bytes.data(), H::Bytes + bytes[H::NameLength], bytes.size(),
                                        WorldGeneratorVersion, head),
                  SHARED_OK);
        ExpectSameWorld(head, *w);
        EXPECT_EQ(head.CellCount, w->Positions.size());
        // On success the head decode empties the lists the Untouched world came with, rather than
        // leaving them.
        EXPECT_TRUE(head.Positions.empty() && head.Cells.empty() && head.Tail.empty());
    }
}

TEST_F(SharedWorldBytes, NoCutAndNoAlteredByteIsTakenForAWorld)
{
    const std::vector<uint8_t> bytes = Encode(world_);
    // Every prefix shorter than the whole file, the empty one included, must be refused as damaged
    // and leave the world alone.
    for (size_t cut = 0; cut < bytes.size(); cut++) {
        SharedWorld w = Untouched();
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        EXPECT_EQ(DecodeSharedWorld(part.data(), part.size(), WorldGeneratorVersion, w), SHARED_DAMAGED) << cut;
        EXPECT_TRUE(IsUntouched(w)) << cut;
    }
    // Every byte is covered by a checksum but the magic (then it is no
    // world) and the format (a later game's head cannot be checked).
    for (size_t at = 0; at < bytes.size(); at++)
        for (uint8_t flip : {0x01, 0x80}) {
            // Each byte is tried with its lowest and its highest bit flipped.
            std::vector<uint8_t> altered = bytes;
            altered[at] ^= flip;
            SharedWorld w = Untouched();
            const SharedWorldResult result = Decode(altered, w);
            SharedWorldResult expected = SHARED_DAMAGED;
            // The bytes before H::Format are the magic.
            if (at < H::Format) expected = SHARED_NOT_A_WORLD;
            else if (at < H::Generator && altered[H::Format] + 256 * altered[H::Format + 1] > SharedWorldFormat)
                expected = SHARED_NEWER_FORMAT;
            EXPECT_EQ(result, expected) << "byte " << at << " ^ " << int{flip};
            EXPECT_TRUE(IsUntouched(w)) << at;
        }
}

TEST_F(SharedWorldBytes, WhatCannotBePlayedIsRefusedWithItsReason)
{
    using Bytes = std::vector<uint8_t>;
    const uint8_t unassigned = UnassignedValue();
    ASSERT_NE(unassigned, 0);
    struct Case {
        const char* what;
        void (*world)(SharedWorld&); // changed before encoding
        void (*bytes)(Bytes&);       // changed after
        SharedWorldResult expected;
    };
    // Kept static so the captureless lambdas, which must convert to function pointers, can reach
    // it.
    static uint8_t badValue;
    badValue = unassigned;
    const Case cases[] = {
        // Not ours, or not this game's.
        {"another file's magic", nullptr, [](Bytes& b) { b[7] = 0x1B; }, SHARED_NOT_A_WORLD},
        {"a text file", nullptr, [](Bytes& b) { b.assign({'s', 'e', 'e', 'd', '=', '4', '2', '\n'}); },
         SHARED_NOT_A_WORLD},
        {"a later format", nullptr, [](Bytes& b) { b[H::Format] = SharedWorldFormat + 1; }, SHARED_NEWER_FORMAT},
        {"format 0", nullptr, [](Bytes& b) { b[H::Format] = 0; }, SHARED_DAMAGED},
        {"generator 0", nullptr, [](Bytes& b) { Lie(b, H::Generator, 0); }, SHARED_OTHER_GENERATOR},
        {"a later generator", nullptr, [](Bytes& b) { Lie(b, H::Generator, WorldGeneratorVersion + 1); },
         SHARED_OTHER_GENERATOR},
        {"a later generator, head damaged", nullptr,
         [](Bytes& b) {
             // The reseal happens before the seed flip, so the head checksum fails; damage is
             // reported ahead of the other generator.
             Lie(b, H::Generator, WorldGeneratorVersion + 1);
             b[H::Seed] ^= 1;
         },
         SHARED_DAMAGED},
        // Cells the game could not have left.
        {"two cells at one place", [](SharedWorld& w) { w.Positions[2] = w.Positions[1]; }, nullptr, SHARED_DAMAGED},
        {"positions going back", [](SharedWorld& w) { std::swap(w.Positions[1], w.Positions[2]); }, nullptr,
         SHARED_DAMAGED},
        {"a position past the grid", [](SharedWorld& w) { w.Positions.back() = static_cast<uint32_t>(WorldCells); },
         nullptr, SHARED_DAMAGED},
        {"a block value no block has", [](SharedWorld& w) { w.Cells[3].BlockValue = badValue; }, nullptr,
         SHARED_DAMAGED},
        // Tails the game could not play.
        {"a tail a byte short", [](SharedWorld& w) { w.Tail.pop_back(); }, nullptr, SHARED_DAMAGED},
        {"no tail", [](SharedWorld& w) { w.Tail.clear(); }, nullptr, SHARED_DAMAGED},
        {"an item no block has", [](SharedWorld& w) { w.Tail[TailInventoryOffset] = badValue; }, nullptr,
         SHARED_DAMAGED},
        {"the camera outside the world",
         [](SharedWorld& w) { PutFloatLE(&w.Tail[TailCameraOffset(w.Tail[TailChestCountOffset])], -5.0f); }, nullptr,
         SHARED_DAMAGED},
        // A card no card keeps.
        {"a control character in the name", nullptr,
         [](Bytes& b) {
             // The second byte of the name becomes a tab; the reseal leaves only the name rule to
             // refuse it.
             b[H::Bytes + 1] = '\t';
             Reseal(b);
         },
         SHARED_DAMAGED},
        {"a name cut inside a character", nullptr,
         [](Bytes& b) {
             // The name loses its last byte and its length shrinks to match.
             b.erase(b.begin() + static_cast<long>(H::Bytes + b[H::NameLength] - 1));
             b[H::NameLength] -= 1;
             // The new last byte is, in UTF-8, a lead byte that needs one more byte after it.
             b[H::Bytes + b[H::NameLength] - 1] = 0xC3;
             Reseal(b);
         },
         SHARED_DAMAGED},
        {"a name longer than a card's", nullptr,
         [](Bytes& b) {
             // The length byte goes one past MaxWorldNameBytes without any bytes being added.
             b[H::NameLength] = MaxWorldNameBytes + 1;
             Reseal(b);
         },
         SHARED_DAMAGED},
        {"made before 1970", nullptr,
         [](Bytes& b) {
             // Sets the top bit of Created's upper four bytes, so that read as a signed 64-bit
             // value the time is negative.
             Put32(b, H::Created + 4, 0x80000000u);
             Reseal(b);
         },
         SHARED_DAMAGED},
        // Counts and lengths that lie.
        {"one cell more than there are", nullptr, [](Bytes& b) { Lie(b, H::Cells, 7); }, SHARED_DAMAGED},
        {"one cell fewer", nullptr, [](Bytes& b) { Lie(b, H::Cells, 5); }, SHARED_DAMAGED},
        {"every cell of the grid", nullptr, [](Bytes& b) { Lie(b, H::Cells, static_cast<uint32_t>(WorldCells)); },
         SHARED_DAMAGED},
        {"more cells than the grid has", nullptr, [](Bytes& b) { Lie(b, H::Cells, 0xFFFFFFFFu); }, SHARED_DAMAGED},
        {"a tail a byte longer", nullptr,
         [](Bytes& b) { Lie(b, H::TailLength, b[H::TailLength] + 256u * b[H::TailLength + 1] + 1); },
         SHARED_DAMAGED},
        {"a huge tail", nullptr, [](Bytes& b) { Lie(b, H::TailLength, 0xFFFFFFFFu); }, SHARED_DAMAGED},
        {"a body a byte longer than it inflates to", nullptr,
         [](Bytes& b) { Lie(b, H::BodyLength, b[H::BodyLength] + 256u * b[H::BodyLength + 1] + 1); },
         SHARED_DAMAGED},
        {"a body a byte shorter", nullptr,
         [](Bytes& b) { Lie(b, H::BodyLength, b[H::BodyLength] + 256u * b[H::BodyLength + 1] - 1); },
         SHARED_DAMAGED},
        {"a huge body", nullptr, [](Bytes& b) { Lie(b, H::BodyLength, 0xFFFFFFFFu); }, SHARED_DAMAGED},
        {"a deflated length past the end", nullptr,
         [](Bytes& b) { Lie(b, H::DeflatedLength, b[H::DeflatedLength] + 256u * b[H::DeflatedLength + 1] + 1); },
         SHARED_DAMAGED},
        {"a huge deflated length", nullptr, [](Bytes& b) { Lie(b, H::DeflatedLength, 0xFFFFFFFFu); }, SHARED_DAMAGED},
        {"a byte after the body", nullptr, [](Bytes& b) { b.push_back(0); }, SHARED_DAMAGED},
        {"the body's stream cut, its length with it", nullptr,
         [](Bytes& b) {
             // The stream loses its last byte and the deflated length agrees with the cut, so only
             // the inflation and the body checksum can catch it.
             b.pop_back();
             Lie(b, H::DeflatedLength, b[H::DeflatedLength] + 256u * b[H::DeflatedLength + 1] - 1);
         },
         SHARED_DAMAGED},
        // Bodies whose own checksum matches.
        {"a position written longer than it needs", nullptr,
         [](Bytes& b) {
             // The body is built by hand and repacked, so lengths and checksums all agree and only
             // the body's own parse can refuse it.
             std::vector<uint8_t> body = {0x85, 0x00, ID_DIRT, 0}; // 5 in two bytes
             const std::vector<uint8_t> tail = PlayedTail();
             body.insert(body.end(), tail.begin(), tail.end());
             Lie(b, H::Cells, 1);
             Repack(b, body);
         },
         SHARED_DAMAGED},
        {"a body a byte longer than its counts", nullptr,
         [](Bytes& b) {
             // The head is told two cells to match the two in the body; the zero pushed after the
             // tail is the one byte too many.
             std::vector<uint8_t> body = {0x05, 0x01, ID_DIRT, ID_DIRT, 0, 0};
             const std::vector<uint8_t> tail = PlayedTail();
             body.insert(body.end(), tail.begin(), tail.end());
             body.push_back(0);
             Lie(b, H::Cells, 2);
             Repack(b, body);
         },
         SHARED_DAMAGED},
    };
    // Each case changes the world before encoding, the bytes after, or both, and decodes into a
    // world that must stay untouched.
    for (const Case& c : cases) {
        SharedWorld source = SampleWorld();
        if (c.world != nullptr) c.world(source);
        std::vector<uint8_t> bytes = Encode(source);
        if (c.bytes != nullptr) c.bytes(bytes);
        SharedWorld w = Untouched();
        EXPECT_EQ(Decode(bytes, w), c.expected) << c.what;
        EXPECT_TRUE(IsUntouched(w)) << c.what;
        // What the head alone refuses, the whole file is refused for.
        SharedWorld head = Untouched();
        // The head decode gets the whole file. If it refuses, it must give the same reason; if it
        // accepts, the fault can only be in the body, which is always reported as damaged.
        const SharedWorldResult headResult =
            DecodeSharedWorldHead(bytes.data(), bytes.size(), bytes.size(), WorldGeneratorVersion, head);
        if (headResult != SHARED_OK) EXPECT_EQ(headResult, c.expected) << c.what;
        else EXPECT_EQ(c.expected, SHARED_DAMAGED) << c.what;
    }
}

class SharedWorldFiles : public SharedWorldBytes {
protected:
    TempDir dir_;
};

TEST_F(SharedWorldFiles, AFileIsWrittenWholeAndReadBackOrSummed)
{
    const std::string path = dir_.File("Casa.quarrow");
    int error = 0;
    // The file must equal the encoding exactly, and its temporary must be gone.
    ASSERT_TRUE(WriteSharedWorldFile(path.c_str(), world_, error)) << strerror(error);
    EXPECT_EQ(dir_.Read("Casa.quarrow"), Encode(world_));
    EXPECT_FALSE(dir_.Exists("Casa.quarrow.tmp"));

    SharedWorld back;
    ASSERT_EQ(ReadSharedWorldFile(path.c_str(), WorldGeneratorVersion, back, error), SHARED_OK);
    ExpectSameWorld(back, world_);
    EXPECT_EQ(back.Positions, world_.Positions);
    EXPECT_EQ(back.Tail, world_.Tail);

    SharedWorld summary = Untouched();
    // The summary takes no generator version, so it reads heads of worlds this game cannot make.
    ASSERT_EQ(ReadSharedWorldSummary(path.c_str(), summary, error), SHARED_OK);
    ExpectSameWorld(summary, world_);
    EXPECT_EQ(summary.CellCount, world_.Positions.size());
    EXPECT_TRUE(summary.Positions.empty() && summary.Cells.empty() && summary.Tail.empty());

    // A second write replaces the first whole.
    world_.Seed = 99;
    // The seed changed to 99 and read back shows the second file replaced the first.
    ASSERT_TRUE(WriteSharedWorldFile(path.c_str(), world_, error));
    ASSERT_EQ(ReadSharedWorldFile(path.c_str(), WorldGeneratorVersion, back, error), SHARED_OK);
    EXPECT_EQ(back.Seed, 99);
}

TEST_F(SharedWorldFiles, AFolderThatIsNotThereGetsNothing)
{
    // The missing folder makes the write fail with ENOENT and is not created by it.
    const std::string path = dir_.File("gone/Casa.quarrow");
    int error = 0;
    EXPECT_FALSE(WriteSharedWorldFile(path.c_str(), world_, error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(dir_.Exists("gone"));

    SharedWorld w = Untouched();
    error = 0;
    EXPECT_EQ(ReadSharedWorldFile(path.c_str(), WorldGeneratorVersion, w, error), SHARED_UNREADABLE);
    EXPECT_EQ(error, ENOENT);
    error = 0;
    EXPECT_EQ(ReadSharedWorldSummary(path.c_str(), w, error), SHARED_UNREADABLE);
    EXPECT_EQ(error, ENOENT);
    error = 0;
    // Reading a folder as a world fails with EISDIR, and the world is left alone.
    EXPECT_EQ(ReadSharedWorldFile(dir_.Path().c_str(), WorldGeneratorVersion, w, error), SHARED_UNREADABLE);
    EXPECT_EQ(error, EISDIR);
    EXPECT_TRUE(IsUntouched(w));
}

TEST_F(SharedWorldFiles, TheSummaryReadsTheHeadAloneAndTheFileItsWhole)
{
    const std::vector<uint8_t> bytes = Encode(world_);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        SharedWorldResult summary, whole;
    };
    std::vector<uint8_t> damagedBody = bytes, cut = bytes, later = bytes;
    // A byte five from the end lies in the deflated body, so the head still checks out: the
    // summary accepts and the whole read refuses.
    damagedBody[bytes.size() - 5] ^= 0x10;
    cut.pop_back();
    // A later generator fails only the whole read, which is the one given this game's version.
    Lie(later, H::Generator, WorldGeneratorVersion + 1);
    const Case cases[] = {
        {"a body damaged past the head", damagedBody, SHARED_OK, SHARED_DAMAGED},
        {"a file cut short", cut, SHARED_DAMAGED, SHARED_DAMAGED},
        // The list shows it; only this game cannot make it.
        {"a later generator", later, SHARED_OK, SHARED_OTHER_GENERATOR},
        {"an empty file", {}, SHARED_DAMAGED, SHARED_DAMAGED},
    };
    for (const Case& c : cases) {
        dir_.Write("f.quarrow", c.bytes);
        const std::string path = dir_.File("f.quarrow");
        int error = 0;
        SharedWorld summary;
        EXPECT_EQ(ReadSharedWorldSummary(path.c_str(), summary, error), c.summary) << c.what;
        SharedWorld whole = Untouched();
        EXPECT_EQ(ReadSharedWorldFile(path.c_str(), WorldGeneratorVersion, whole, error), c.whole) << c.what;
    }

    // Far too large: refused by its size, unread (a sparse file).
    const std::string large = dir_.File("large.quarrow");
    dir_.Write("large.quarrow", bytes);
    // Truncating upward makes a sparse file one byte over the limit; both reads refuse it by its
    // size.
    ASSERT_EQ(truncate(large.c_str(), static_cast<off_t>(MaxSharedWorldBytes + 1)), 0);
    int error = 0;
    SharedWorld w = Untouched();
    EXPECT_EQ(ReadSharedWorldSummary(large.c_str(), w, error), SHARED_TOO_LARGE);
    EXPECT_EQ(ReadSharedWorldFile(large.c_str(), WorldGeneratorVersion, w, error), SHARED_TOO_LARGE);
    EXPECT_TRUE(IsUntouched(w));
}

} // namespace
