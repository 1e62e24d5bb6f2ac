// Writes the fuzzer's seed corpus into a folder: real world files made by
// the game's own encoder (an empty world, and one with ground, chests and
// options), the latter without its options, cut short at each part of the
// file, and with single fields altered.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/progress.h"
#include "core/state.h"
#include "core/world.h"
#include "save/worldformat.h"

namespace {

bool PutBytes(void* out, const uint8_t* bytes, size_t size)
{
    auto* file = static_cast<std::vector<uint8_t>*>(out);
    file->insert(file->end(), bytes, bytes + size);
    return true;
}

bool Restart(void* out)
{
    static_cast<std::vector<uint8_t>*>(out)->clear();
    return true;
}

std::vector<uint8_t> EncodeFile(size_t& worldBytes)
{
    std::vector<uint8_t> file;
    const ByteSink sink = {PutBytes, Restart, &file};
    Progress progress = MakeProgress(nullptr, 0);
    bool raw = false;
    EncodeWorld(sink, progress, raw);
    worldBytes = file.size();
    uint8_t tail[MaxTailBytes];
    file.insert(file.end(), tail, tail + EncodeTail(tail));
    return file;
}

bool Write(const std::string& folder, const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder + "/" + name;
    FILE* out = fopen(path.c_str(), "wb");
    if (out == nullptr) return false;
    const bool ok = bytes.empty() || fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return fclose(out) == 0 && ok;
}

// Rock up to layer 99 with a few ores and three chests standing on it.
void BuildWorld()
{
    for (int x = 0; x < WorldSizeX; x++)
        for (int y = 0; y < 100; y++)
            for (int z = 0; z < WorldSizeZ; z++) World[x][y][z] = _WORLD{7, 0};
    for (int i = 0; i < 50; i++) World[i * 20][50][i * 13] = _WORLD{static_cast<uint8_t>(11 + i % 12), 1};
    SetNumOfChests(3);
    for (int r = 0; r < 3; r++) {
        World[500 + r][100][500] = _WORLD{static_cast<uint8_t>(67 + r), static_cast<uint8_t>(r)};
        for (int c = 0; c < ChestCells; c++)
            SetChestCell(r, c, _INVENTORY{static_cast<uint8_t>(1 + c), static_cast<uint8_t>(c % 2), 5});
    }
    for (int i = 0; i < 36; i++) SetCell(i, _INVENTORY{static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i % 4), 1});
    SetDayTime(12, SubDayTime);
    PlaceCamera(500.0f, 101.9f, 500.0f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !AllocWorld()) {
        fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    size_t w = 0;
    PlaceCamera(500.0f, yTransCamera, 500.0f);
    ok &= Write(folder, "empty-world", EncodeFile(w));

    BuildWorld();
    const std::vector<uint8_t> world = EncodeFile(w);
    const int n = NumOfChests;
    ok &= Write(folder, "world", world);
    ok &= Write(folder, "world-no-options", std::vector<uint8_t>(world.begin(), world.end() - 36 - 27 * n));

    struct Cut {
        const char* name;
        size_t at;
    };
    const Cut cuts[] = {{"cut-first-run", 2}, {"cut-grid", w / 2 + 1}, {"cut-after-grid", w}, {"cut-vitals", w + 5},
                        {"cut-chest-count", w + 81}, {"cut-chests", w + 82 + 54 * n - 7}, {"cut-camera", w + 90 + 54 * n},
                        {"cut-options", world.size() - 10}};
    for (const Cut& cut : cuts) ok &= Write(folder, cut.name, std::vector<uint8_t>(world.begin(), world.begin() + cut.at));

    std::vector<uint8_t> altered = world;
    altered.insert(altered.begin(), {0, 0, 0}); // the last run overruns the grid
    ok &= Write(folder, "overrun", altered);
    altered = world;
    altered[w + 81] = 255; // more chests than the tail holds
    ok &= Write(folder, "chest-count", altered);
    altered = world;
    PutFloatLE(&altered[w + 84 + 54 * n], 1e30f); // camera far outside
    ok &= Write(folder, "camera", altered);
    altered = world;
    altered.push_back(0);
    ok &= Write(folder, "extra-byte", altered);
    return ok ? 0 : 1;
}
