// Writes the shared world fuzzer's seed corpus into a folder: files made by
// the game's own writer, from a world with no changed cell to a few
// thousand cells dug and built in clusters, tails from no chest to many;
// each also cut short, with a byte flipped, and "open" (the body inflated
// in place), which the fuzzer seals again so that its mutations reach the
// body's own checks.
#include <zlib.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/state.h"
#include "save/sharedworld.h"
#include "save/worldformat.h"

namespace {

namespace H = sharedhead;

struct Play {
    const char* name;
    int cells;
    int chests;
    const char* worldName;
};

// The n-th value the block table assigns (counting round).
uint8_t AssignedValue(unsigned n)
{
    static std::vector<uint8_t> values;
    if (values.empty())
        for (int v = 0; v < 256; v++)
            if (IsAssignedValue(static_cast<uint8_t>(v))) values.push_back(static_cast<uint8_t>(v));
    return values[n % values.size()];
}

SharedWorld MakeWorld(const Play& play, std::mt19937& random)
{
    SharedWorld w;
    w.GeneratorVersion = 1 + random() % 3;
    w.Seed = static_cast<int32_t>(random());
    snprintf(w.Card.Name, sizeof w.Card.Name, "%s", play.worldName);
    w.Card.Created = 1700000000;
    w.Card.LastPlayed = 1700000000 + play.cells;
    w.Card.PlaySeconds = static_cast<uint64_t>(play.cells) * 3;
    w.Stamp = WorldFileStamp{random() % 2 ? 2311234u : 0u, static_cast<uint32_t>(random())};
    // Runs of neighbouring cells, mostly dug out, the grid's corners among them.
    std::map<uint32_t, _WORLD> changed;
    if (play.cells > 1) {
        changed[0] = _WORLD{ID_COBBLE, 0};
        changed[static_cast<uint32_t>(WorldCells - 1)] = _WORLD{ID_AIR, 0};
    }
    while (static_cast<int>(changed.size()) < play.cells) {
        uint32_t at = CellIndex(400 + static_cast<int>(random() % 200), 50 + static_cast<int>(random() % 100),
                                400 + static_cast<int>(random() % 200));
        const uint32_t step = random() % 2 ? 1 : WorldSizeZ;
        for (int n = 1 + static_cast<int>(random() % 12); n > 0 && static_cast<int>(changed.size()) < play.cells;
             n--, at += step)
            changed[at] = random() % 4 ? _WORLD{ID_AIR, 0}
                                       : _WORLD{AssignedValue(static_cast<unsigned>(random())),
                                                static_cast<uint8_t>(random() % 6)};
    }
    for (const auto& cell : changed) {
        w.Positions.push_back(cell.first);
        w.Cells.push_back(cell.second);
    }
    SetNumOfChests(static_cast<uint8_t>(play.chests));
    for (int r = 0; r < play.chests; r++)
        for (int c = 0; c < ChestCells; c++)
            SetChestCell(r, c, _INVENTORY{AssignedValue(static_cast<unsigned>(r + c)), 0, static_cast<uint8_t>(c)});
    for (int i = 0; i < 36; i++) SetCell(i, _INVENTORY{AssignedValue(static_cast<unsigned>(i)), 0, 1});
    PlaceCamera(999.5f, 101.9f, 0.5f);
    uint8_t tail[MaxTailBytes];
    w.Tail.assign(tail, tail + EncodeTail(tail));
    return w;
}

// The file with its body inflated in place.
std::vector<uint8_t> Open(const std::vector<uint8_t>& file)
{
    const size_t bodyAt = H::Bytes + file[H::NameLength];
    const uLong length = file[H::BodyLength] | (uLong{file[H::BodyLength + 1]} << 8) |
                         (uLong{file[H::BodyLength + 2]} << 16) | (uLong{file[H::BodyLength + 3]} << 24);
    std::vector<uint8_t> out(file.begin(), file.begin() + static_cast<long>(bodyAt));
    out.resize(bodyAt + length);
    uLongf got = length;
    if (uncompress(out.data() + bodyAt, &got, file.data() + bodyAt, file.size() - bodyAt) != Z_OK) return {};
    return out;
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
    std::mt19937 random(20240612);
    const Play plays[] = {
        {"fresh", 0, 0, ""},
        {"one-cell", 1, 0, "Casa"},
        {"an-afternoon", 300, 2, "Citt\xC3\xA0 di rame"},
        {"an-hour", 1200, 5, "La cava"},
        {"a-week", 4000, 30, "Il monte \xE2\x9B\xB0"},
        {"every-chest", 20, 255, "Forzieri"},
    };
    bool ok = true;
    for (const Play& play : plays) {
        std::vector<uint8_t> file;
        EncodeSharedWorld(MakeWorld(play, random), file);
        ok &= Write(folder, play.name, file);
        const std::vector<uint8_t> open = Open(file);
        ok &= !open.empty() && Write(folder, std::string(play.name) + "-open", open);
        for (int t = 0; t < 2; t++) {
            const size_t cut = 1 + random() % (file.size() - 1);
            ok &= Write(folder, std::string(play.name) + "-cut" + std::to_string(t),
                        std::vector<uint8_t>(file.begin(), file.begin() + static_cast<long>(cut)));
        }
        std::vector<uint8_t> flipped = file;
        flipped[random() % file.size()] ^= 0x08;
        ok &= Write(folder, std::string(play.name) + "-flipped", flipped);
    }
    return ok ? 0 : 1;
}
