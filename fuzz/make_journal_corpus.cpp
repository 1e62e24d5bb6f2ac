// Writes the journal fuzzer's seed corpus into a folder: journals made by
// the game's own batch writer, as play would leave them (cells changed,
// chests made and emptied, the camera walking), from a bare header to the
// whole chest store; then each torn at random points, as a power cut
// leaves it, and with a byte flipped.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/state.h"
#include "core/world.h"
#include "save/journal.h"
#include "save/worldformat.h"

namespace {

struct Play {
    const char* name;
    uint8_t baseKind;
    int batches;
    int editsPerBatch;
    int maxChests; // reached halfway; then half of the records are removed
};

// The n-th value the block table assigns (counting round): play leaves no
// other in the world, the inventory or a chest, and the journal refuses one.
uint8_t AssignedValue(unsigned n)
{
    static std::vector<uint8_t> values;
    if (values.empty())
        for (int v = 0; v < 256; v++)
            if (IsAssignedValue(static_cast<uint8_t>(v))) values.push_back(static_cast<uint8_t>(v));
    return values[n % values.size()];
}

// A game state for batch `b` of `play`, with the camera inside the world.
void SetState(const Play& play, int b)
{
    const int half = (play.batches + 1) / 2;
    SetNumOfChests(static_cast<uint8_t>(b < half ? play.maxChests * (b + 1) / half : play.maxChests / 2));
    for (int r = 0; r < NumOfChests; r++)
        for (int c = 0; c < ChestCells; c++)
            SetChestCell(r, c, _INVENTORY{AssignedValue(1 + static_cast<unsigned>(r + c)), static_cast<uint8_t>(c % 3),
                                          static_cast<uint8_t>((r + b) % 64)});
    for (int i = 0; i < 36; i++)
        SetCell(i, _INVENTORY{AssignedValue(static_cast<unsigned>(i + b)), static_cast<uint8_t>(i % 4), 1});
    SetVitals({static_cast<uint8_t>(20 - b % 20), MaxHP, FP, MaxFP, BP, MaxBP, SP, Stars, Coins});
    SetDayTime(static_cast<uint8_t>((180 + b) % 240), SubDayTime);
    PlaceCamera(500.0f + static_cast<float>(b), 101.9f, 999.5f); // by the seam
    TurnCamera(0.1f * static_cast<float>(b), yRotCamera);
}

std::vector<uint8_t> MakeJournal(const Play& play, std::mt19937& random)
{
    std::vector<uint8_t> bytes(JournalHeaderBytes);
    const JournalBase base = {play.baseKind, play.baseKind == JOURNAL_BASE_FILE ? 2311234u : 0u,
                              play.baseKind == JOURNAL_BASE_FILE ? 0x1234ABCDu : 0u, 1700000000};
    EncodeJournalHeader(base, 1800000000, bytes.data());
    uint8_t last[MaxTailBytes], now[MaxTailBytes];
    size_t lastLength = 0;
    JournalBatch batch{};
    for (int b = 0; b < play.batches; b++) {
        SetState(play, b);
        BeginJournalBatch(batch, 1000u * static_cast<uint32_t>(b + 1), 1800000000 + b, static_cast<uint8_t>(b % 9));
        for (int e = 0; e < play.editsPerBatch; e++) {
            // The grid's far corners among them.
            const int x = e == 0 ? WorldSizeX - 1 : static_cast<int>(random() % WorldSizeX);
            const int y = e == 0 ? WorldSizeY - 1 : static_cast<int>(random() % WorldSizeY);
            const int z = e == 0 ? WorldSizeZ - 1 : static_cast<int>(random() % WorldSizeZ);
            const uint8_t value = AssignedValue(static_cast<unsigned>(random()));
            AddJournalEdit(batch, x, y, z, _WORLD{value, static_cast<uint8_t>(random())});
        }
        const size_t length = EncodeTail(now);
        // As the game does: a flush with nothing new writes no batch.
        if (!AddJournalTail(batch, now, length, last, lastLength) && batch.Edits == 0) continue;
        FinishJournalBatch(batch);
        bytes.insert(bytes.end(), batch.Bytes, batch.Bytes + batch.Size);
    }
    FreeJournalBatch(batch);
    return bytes;
}

bool Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder + "/" + name;
    FILE* out = fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return fclose(out) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    std::mt19937 random(20240611);
    const Play plays[] = {
        {"header-only", JOURNAL_BASE_FILE, 0, 0, 0},
        {"seed-one-batch", JOURNAL_BASE_SEED, 1, 3, 0},
        {"chests-come-and-go", JOURNAL_BASE_FILE, 12, 4, 5},
        {"tail-only", JOURNAL_BASE_SEED, 6, 0, 1},
        {"many-cells", JOURNAL_BASE_FILE, 3, 400, 2},
        {"every-chest", JOURNAL_BASE_FILE, 3, 2, 255},
    };
    bool ok = true;
    for (const Play& play : plays) {
        const std::vector<uint8_t> journal = MakeJournal(play, random);
        ok &= Write(folder, play.name, journal);
        if (journal.size() <= JournalHeaderBytes) continue;
        for (int t = 0; t < 3; t++) {
            const size_t cut = 1 + random() % (journal.size() - 1);
            ok &= Write(folder, std::string(play.name) + "-torn" + std::to_string(t),
                        std::vector<uint8_t>(journal.begin(), journal.begin() + static_cast<long>(cut)));
        }
        std::vector<uint8_t> damaged = journal;
        damaged[JournalHeaderBytes + random() % (journal.size() - JournalHeaderBytes)] ^= 0x20;
        ok &= Write(folder, std::string(play.name) + "-flipped", damaged);
    }
    return ok ? 0 : 1;
}
