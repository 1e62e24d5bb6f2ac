#include "save/worldformat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/blocks.h"

namespace {

// Run records gathered here and handed to the sink a chunk at a time.
constexpr size_t ChunkBytes = size_t{1} << 20;
uint8_t Chunk[ChunkBytes];

const uint8_t* const Vitals[TailVitalBytes] = {&HP, &MaxHP, &FP, &MaxFP, &BP, &MaxBP, &SP, &Stars, &Coins};
static_assert(TailVitalBytes == NumVitals, "the tail holds every vital, in SetVitals' order");

// The grid as it lies in memory is the raw form: x, then y, then z, two
// bytes a cell. One slab of 200 rows at a time, with progress per cell.
int32_t EncodeRaw(const ByteSink& sink, Progress& progress)
{
    if (!sink.Restart(sink.Context)) return ENCODE_SINK_FAILED;
    for (int x = 0; x < WorldSizeX; x++) {
        if (int32_t status = RefreshProgressBy(progress, WorldSizeY * WorldSizeZ)) return status;
        if (!sink.Put(sink.Context, reinterpret_cast<const uint8_t*>(World[x]), sizeof *World))
            return ENCODE_SINK_FAILED;
    }
    return ENCODE_DONE;
}

// A camera the game can stand in: finite, x and z inside the world, y near
// enough for the renderer to turn into layer numbers.
bool CameraUsable(const uint8_t* camera)
{
    float v[5];
    for (int i = 0; i < 5; i++) {
        v[i] = GetFloatLE(camera + 4 * i);
        if (!std::isfinite(v[i])) return false;
    }
    const float horizontal = static_cast<float>(WorldSizeX);
    return v[0] >= 0.0f && v[0] <= horizontal && v[2] >= 0.0f && v[2] <= horizontal && v[1] >= -10000.0f &&
           v[1] <= 10000.0f;
}

// Whether the `rest` bytes after a grid section of `worldBytes` are a whole
// tail for the chest count they hold; fills `layout` when they are.
bool TailFits(const uint8_t* data, size_t size, size_t worldBytes, bool raw, WorldFileLayout& layout)
{
    if (size <= worldBytes + TailChestCountOffset) return false;
    const size_t rest = size - worldBytes;
    const uint8_t n = data[worldBytes + TailChestCountOffset];
    if (rest != TailBytes(n) && rest != ShortTailBytes(n)) return false;
    if (!CameraUsable(data + worldBytes + TailCameraOffset(n))) return false;
    layout.Raw = raw;
    layout.HasOptions = rest == TailBytes(n);
    layout.NumOfChests = n;
    layout.WorldBytes = worldBytes;
    return true;
}

// Appends one run record of `cells` cells to the chunk, handing the chunk
// to the sink first when it is full; false when the sink refuses it.
bool PutRun(const ByteSink& sink, size_t& used, int cells, uint8_t value, uint8_t options)
{
    if (used + RunRecordBytes > ChunkBytes) {
        if (!sink.Put(sink.Context, Chunk, used)) return false;
        used = 0;
    }
    Chunk[used++] = static_cast<uint8_t>(cells - 1);
    Chunk[used++] = value;
    Chunk[used++] = options;
    return true;
}

} // namespace

void PutFloatLE(uint8_t* out, float value)
{
    uint32_t bits;
    memcpy(&bits, &value, 4);
    for (int i = 0; i < 4; i++) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

float GetFloatLE(const uint8_t* in)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; i++) bits |= static_cast<uint32_t>(in[i]) << (8 * i);
    float value;
    memcpy(&value, &bits, 4);
    return value;
}

int32_t EncodeWorld(const ByteSink& sink, Progress& progress, bool& raw)
{
    raw = false;
    size_t used = 0;
    int64_t total = 0;
    // The open run: its cell and how many cells it holds so far.
    uint8_t value = World[0][0][0].BlockValue;
    uint8_t options = World[0][0][0].BlockOptions;
    int cells = 0;
    for (int y = 0; y < WorldSizeY; y++) {
        for (int x = 0; x < WorldSizeX; x++) {
            if (int32_t status = RefreshProgressBy(progress, WorldSizeZ)) return status;
            const _WORLD* row = World[x][y];
            for (int z = 0; z < WorldSizeZ; z++) {
                if (row[z].BlockValue == value && row[z].BlockOptions == options && cells < MaxRunCells) {
                    cells++;
                    continue;
                }
                if (!PutRun(sink, used, cells, value, options)) return ENCODE_SINK_FAILED;
                total += RunRecordBytes;
                // Runs averaging under 1.5 cells: cell by cell is smaller.
                if (total > MaxRunBytes) {
                    raw = true;
                    return EncodeRaw(sink, progress);
                }
                value = row[z].BlockValue;
                options = row[z].BlockOptions;
                cells = 1;
            }
        }
    }
    if (total + RunRecordBytes > MaxRunBytes) {
        raw = true;
        return EncodeRaw(sink, progress);
    }
    if (!PutRun(sink, used, cells, value, options)) return ENCODE_SINK_FAILED;
    if (!sink.Put(sink.Context, Chunk, used)) return ENCODE_SINK_FAILED;
    return ENCODE_DONE;
}

size_t EncodeTail(uint8_t* out)
{
    const int n = NumOfChests;
    for (size_t i = 0; i < TailVitalBytes; i++) out[TailVitalsOffset + i] = *Vitals[i];
    for (int i = 0; i < SavedInventoryCells; i++) {
        out[TailInventoryOffset + TailCellPairBytes * i] = Cells[i].BlockValue;
        out[TailInventoryOffset + TailCellPairBytes * i + 1] = Cells[i].Quantity;
        out[TailInventoryOptionsOffset(n) + i] = Cells[i].BlockOptions;
    }
    out[TailChestCountOffset] = NumOfChests;
    for (int r = 0; r < n; r++)
        for (int c = 0; c < ChestCells; c++) {
            out[TailChestsOffset + TailChestRecordBytes * r + TailCellPairBytes * c] = Chests[r][c].BlockValue;
            out[TailChestsOffset + TailChestRecordBytes * r + TailCellPairBytes * c + 1] = Chests[r][c].Quantity;
            out[TailChestOptionsOffset(n) + ChestCells * r + c] = Chests[r][c].BlockOptions;
        }
    out[TailDayOffset(n)] = DayTime;
    out[TailDayOffset(n) + 1] = SubDayTime;
    const float camera[5] = {xTransCamera, yTransCamera, zTransCamera, xzRotCamera, yRotCamera};
    for (int i = 0; i < 5; i++) PutFloatLE(out + TailCameraOffset(n) + 4 * i, camera[i]);
    return TailBytes(n);
}

bool IsWholeTail(const uint8_t* tail, size_t length)
{
    if (length <= TailChestCountOffset) return false;
    const uint8_t n = tail[TailChestCountOffset];
    return length == TailBytes(n) && CameraUsable(tail + TailCameraOffset(n));
}

bool TailValuesAssigned(const uint8_t* tail, size_t length)
{
    if (!IsWholeTail(tail, length)) return false;
    const size_t cells = SavedInventoryCells + static_cast<size_t>(ChestCells) * tail[TailChestCountOffset];
    for (size_t c = 0; c < cells; c++) {
        // The inventory's pairs, then the chests' right after the count byte.
        const size_t at = c < SavedInventoryCells ? TailInventoryOffset + TailCellPairBytes * c
                                                  : TailChestsOffset + TailCellPairBytes * (c - SavedInventoryCells);
        if (!IsAssignedValue(tail[at])) return false;
    }
    return true;
}

bool ScanWorldFile(const uint8_t* data, size_t size, WorldFileLayout& layout)
{
    layout = WorldFileLayout{};
    if (data == nullptr) return false;
    // Cell by cell when the grid's 400,000,000 bytes leave exactly a tail.
    // A run file never looks like that: its grid section is a multiple of 3
    // bytes and every tail length leaves 2 over a multiple of 3, so a run
    // file's size leaves 2 and a raw file's size (4e8 leaves 1) leaves 0.
    if (size >= static_cast<uint64_t>(RawWorldBytes) && TailFits(data, size, RawWorldBytes, true, layout))
        return true;
    int64_t cells = 0;
    size_t pos = 0;
    while (cells < WorldCells) {
        if (size - pos < RunRecordBytes) return false; // cut short inside the grid
        cells += data[pos] + 1;
        pos += RunRecordBytes;
    }
    if (cells != WorldCells) return false; // the last run overruns the grid
    return TailFits(data, size, pos, false, layout);
}

int32_t DecodeWorld(const uint8_t* data, const WorldFileLayout& layout, Progress& progress)
{
    if (layout.Raw) {
        for (int x = 0; x < WorldSizeX; x++)
            for (int y = 0; y < WorldSizeY; y++) {
                if (int32_t status = RefreshProgressBy(progress, WorldSizeZ)) return status;
                memcpy(World[x][y], data + (static_cast<size_t>(x) * WorldSizeY + y) * sizeof World[0][0],
                       sizeof World[0][0]);
            }
        return PROGRESS_GO_ON;
    }
    // Each run fills cells onward from the cursor, z fastest, then x, then y.
    int x = 0, y = 0, z = 0;
    _WORLD* row = World[0][0];
    for (size_t pos = 0; y < WorldSizeY && pos + RunRecordBytes <= layout.WorldBytes; pos += RunRecordBytes) {
        if (int32_t status = RefreshProgress(progress)) return status;
        int left = data[pos] + 1;
        const _WORLD cell = {data[pos + 1], data[pos + 2]};
        while (left > 0) {
            const int k = std::min(left, WorldSizeZ - z);
            std::fill_n(row + z, k, cell);
            z += k;
            left -= k;
            if (z < WorldSizeZ) continue;
            z = 0;
            if (++x == WorldSizeX) {
                x = 0;
                if (++y == WorldSizeY) break; // never past the grid, whatever the runs say
            }
            row = World[x][y];
        }
    }
    return PROGRESS_GO_ON;
}

bool ListChangedCells(const uint8_t* data, const WorldFileLayout& layout, size_t most, std::vector<uint32_t>& positions)
{
    const size_t start = positions.size();
    auto tooMany = [&]() {
        if (positions.size() - start <= most) return false;
        positions.clear();
        return true;
    };
    auto differs = [](const _WORLD& a, const _WORLD& b) {
        return a.BlockValue != b.BlockValue || a.BlockOptions != b.BlockOptions;
    };
    auto index = [](int x, int y, int z) {
        return (static_cast<uint32_t>(x) * WorldSizeY + static_cast<uint32_t>(y)) * WorldSizeZ + static_cast<uint32_t>(z);
    };
    if (layout.Raw) {
        for (int x = 0; x < WorldSizeX; x++)
            for (int y = 0; y < WorldSizeY; y++) {
                const uint8_t* row = data + (static_cast<size_t>(x) * WorldSizeY + y) * sizeof World[0][0];
                if (memcmp(row, World[x][y], sizeof World[0][0]) == 0) continue;
                for (int z = 0; z < WorldSizeZ; z++)
                    if (differs({row[2 * z], row[2 * z + 1]}, World[x][y][z])) positions.push_back(index(x, y, z));
                if (tooMany()) return false;
            }
        return true;
    }
    // The walk of DecodeWorld, comparing instead of filling.
    int x = 0, y = 0, z = 0;
    for (size_t pos = 0; y < WorldSizeY && pos + RunRecordBytes <= layout.WorldBytes; pos += RunRecordBytes) {
        int left = data[pos] + 1;
        const _WORLD cell = {data[pos + 1], data[pos + 2]};
        while (left > 0) {
            const int k = std::min(left, WorldSizeZ - z);
            const _WORLD* row = World[x][y];
            for (int i = z; i < z + k; i++)
                if (differs(row[i], cell)) positions.push_back(index(x, y, i));
            if (tooMany()) return false;
            z += k;
            left -= k;
            if (z < WorldSizeZ) continue;
            z = 0;
            if (++x == WorldSizeX) {
                x = 0;
                if (++y == WorldSizeY) break;
            }
        }
    }
    return true;
}

void ApplyTail(const uint8_t* data, const WorldFileLayout& layout)
{
    const uint8_t* t = data + layout.WorldBytes;
    const int n = layout.NumOfChests;
    uint8_t vitals[NumVitals];
    for (int i = 0; i < NumVitals; i++) vitals[i] = t[TailVitalsOffset + i];
    SetVitals(vitals);
    for (int i = 0; i < SavedInventoryCells; i++) {
        const uint8_t* pair = t + TailInventoryOffset + TailCellPairBytes * i;
        SetCell(i, {pair[0], layout.HasOptions ? t[TailInventoryOptionsOffset(n) + i] : uint8_t{0}, pair[1]});
    }
    SetNumOfChests(layout.NumOfChests);
    for (int r = 0; r < n; r++)
        for (int c = 0; c < ChestCells; c++) {
            const uint8_t* pair = t + TailChestsOffset + TailChestRecordBytes * r + TailCellPairBytes * c;
            SetChestCell(r, c, {pair[0], layout.HasOptions ? t[TailChestOptionsOffset(n) + ChestCells * r + c] : uint8_t{0},
                                pair[1]});
        }
    SetDayTime(t[TailDayOffset(n)], t[TailDayOffset(n) + 1]);
    float camera[5];
    for (int i = 0; i < 5; i++) camera[i] = GetFloatLE(t + TailCameraOffset(n) + 4 * i);
    PlaceCamera(camera[0], camera[1], camera[2]);
    TurnCamera(camera[3], camera[4]);
}
