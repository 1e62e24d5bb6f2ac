// The committed picture set: every image at the size and with the alpha the
// game relies on, byte for byte what the picture tool paints, and the few
// pixels the drawing rules depend on (crack stages under a minimum blend,
// transparent ore overlays, the frames' colours).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/textures.h"

namespace {

namespace fs = std::filesystem;

// Every check reads the committed files under this root, which is built from the source-directory
// macro the build defines.
const std::string Assets = std::string(QUARROW_SOURCE_DIR) + "/assets";

// Pads the id to three digits, so id 7 gives "dir/images/007.png". With an empty dir, as in the
// tool test, it gives "/images/007.png", a suffix that is appended to both the fresh and the
// committed tree.
std::string ImagePath(const std::string& dir, int id)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", id);
    return dir + "/images/" + name;
}

// A missing or unreadable file leaves the stream failed, so the result is an empty vector.
// ReadHeader then rejects it on size, and the tool test's empty check catches it.
std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ok is set only when the signature and the IHDR type both match. Otherwise width, height and the
// two ints stay zero.
struct Header {
    bool ok = false;
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
};

// Reads the IHDR chunk, which a PNG file must start with.
Header ReadHeader(const std::vector<unsigned char>& b)
{
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Header h;
    // 33 bytes is the shortest file that can hold a whole IHDR chunk: 8 signature, 4 length, 4
    // type, 13 data and 4 CRC. Anything shorter or unsigned is refused before any index is read.
    if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin())) return h;
    // The chunk type follows the 4-byte length at offset 8, so it fills bytes 12 to 15.
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return h;
    auto be32 = [&](size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
    };
    // Width and height are big-endian words at offsets 16 and 20. Bit depth and colour type are
    // single bytes at 24 and 25.
    h = {true, be32(16), be32(20), b[24], b[25]};
    return h;
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<png_byte> rgba;  // 4 bytes a pixel, alpha 255 for RGB files
    // Pixels are row-major, 4 bytes each. In a 16-wide image, (3,1) starts at byte (16+3)*4 = 76.
    const png_byte* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// Uses libpng's simplified API to convert any stored format to 8-bit RGBA. On a failure it returns
// w = 0, which the tests check through p.w before reading pixels.
Pixels Decode(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Pixels p;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so the format must be set to RGBA before the buffer is
    // sized.
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    // A stride of 0 means tightly packed rows. The nullptr background and colormap are unused for
    // RGBA output.
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return {};
    p.w = static_cast<int>(image.width), p.h = static_cast<int>(image.height);
    return p;
}

TEST(Images, EveryFileHasItsSizeAndAlpha)
{
    // The texture list says what the game relies on: the size of each slot,
    // alpha only for the ore overlays.
    for (int slot = 0; slot < TextureSlots; slot++) {
        SCOPED_TRACE("slot " + std::to_string(slot) + " " + Textures[slot].Name);
        // Files are numbered by image id, not by slot, so each slot's file is reached through
        // ImageOfSlot.
        const Header h = ReadHeader(ReadBytes(ImagePath(Assets, ImageOfSlot(slot))));
        ASSERT_TRUE(h.ok) << "missing or not a PNG file";
        EXPECT_EQ(h.width, static_cast<uint32_t>(Textures[slot].Width));
        EXPECT_EQ(h.height, static_cast<uint32_t>(Textures[slot].Height));
        EXPECT_EQ(h.bitDepth, 8);
        EXPECT_EQ(h.colourType, TextureHasAlpha(slot) ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
    }
    // Every image file is some slot's, and no slot shares one.
    std::vector<int> slots(TextureSlots, 0);
    // at() throws on an image id outside 0..TextureSlots-1, so a bad mapping fails the test
    // instead of writing out of range.
    for (int slot = 0; slot < TextureSlots; slot++) slots.at(ImageOfSlot(slot))++;
    // Each id being hit exactly once makes the slot-to-image mapping a one-to-one permutation.
    for (int image = 0; image < TextureSlots; image++) EXPECT_EQ(slots[image], 1) << "image " << image;
    // Only the first number past the end is probed, so a stray file further on would go unnoticed.
    EXPECT_FALSE(fs::exists(ImagePath(Assets, TextureSlots))) << "an image no slot loads";
    const Header icon = ReadHeader(ReadBytes(Assets + "/icon.png"));
    ASSERT_TRUE(icon.ok);
    EXPECT_EQ(icon.width, 32u);
    EXPECT_EQ(icon.height, 32u);
    // The desktop icons, each drawn at its own size.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const Header desktop = ReadHeader(ReadBytes(Assets + "/icons/quarrow-" + std::to_string(size) + ".png"));
        ASSERT_TRUE(desktop.ok) << size;
        EXPECT_EQ(desktop.width, static_cast<uint32_t>(size));
        EXPECT_EQ(desktop.height, static_cast<uint32_t>(size));
        EXPECT_EQ(desktop.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
    }
    // The contact sheet is checked only for being a PNG; its size is not fixed here.
    EXPECT_TRUE(ReadHeader(ReadBytes(Assets + "/contact-sheet.png")).ok);
}

#ifdef QUARROW_IMAGES_TOOL
TEST(Images, ToolReproducesTheCommittedFiles)
{
    // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array, not a
    // literal pointer.
    char pattern[] = "/tmp/quarrow-images-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    const std::string out = made;
    // Both paths are wrapped in single quotes for the shell, and the tool's stdout is discarded.
    const std::string command = std::string("'") + QUARROW_IMAGES_TOOL + "' '" + out + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<std::string> files = {"/icon.png", "/contact-sheet.png"};
    for (int size : {16, 24, 32, 48, 64, 128, 256}) files.push_back("/icons/quarrow-" + std::to_string(size) + ".png");
    for (int id = 0; id < TextureSlots; id++) files.push_back(ImagePath("", id));
    for (const std::string& f : files) {
        // Files are compared byte for byte, so any change in the tool's encoder output also fails.
        const std::vector<unsigned char> fresh = ReadBytes(out + f), committed = ReadBytes(Assets + f);
        EXPECT_FALSE(fresh.empty()) << f;
        EXPECT_TRUE(fresh == committed) << f << " differs from a fresh run of the tool";
    }
    fs::remove_all(out);
}

TEST(Images, ToolRefusesMissingSources)
{
    char pattern[] = "/tmp/quarrow-images-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    const std::string out = made;
    const std::string command =
        std::string("'") + QUARROW_IMAGES_TOOL + "' --art '" + out + "/none' '" + out + "' 2>/dev/null";
    // With a nonexistent art directory, the tool must exit non-zero and must leave no images
    // directory behind.
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(out + "/images"));
    fs::remove_all(out);
}
#else
TEST(Images, ToolReproducesTheCommittedFiles)
{
    GTEST_SKIP() << "QUARROW_IMAGES_TOOL is not defined: the tests target is not wired to quarrow_images";
}
#endif

// The cracks are drawn with a minimum blend: white leaves the block as it is,
// and each stage keeps every crack pixel of the one before.
TEST(Images, CrackStagesAreWhiteWithGrowingCracks)
{
    std::vector<bool> before;
    size_t darkBefore = 0;
    for (int stage = 0; stage < 8; stage++) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // The eight stages occupy consecutive slots starting at SLOT_CRACK.
        const Pixels p = Decode(ImagePath(Assets, ImageOfSlot(SLOT_CRACK + stage)));
        ASSERT_EQ(p.w, 16);
        std::vector<bool> dark(256);
        size_t white = 0, darkCount = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                const png_byte* c = p.at(x, y);
                EXPECT_TRUE(c[0] == c[1] && c[1] == c[2]) << "a crack stage is grey, at " << x << "," << y;
                if (c[0] == 255) white++;
                // Values below 96 count as crack pixels. Under a minimum blend these are the
                // pixels that visibly darken the block.
                if (c[0] < 96) dark[y * 16 + x] = true, darkCount++;
            }
        // More than half of the 256 pixels must be pure white, so most of the block shows through
        // unchanged.
        EXPECT_GT(white, 128u);
        // Each stage needs strictly more dark pixels than the one before. Stage 0 is compared with
        // 0, so it needs at least one.
        EXPECT_GT(darkCount, darkBefore);
        // On stage 0 before is empty, so this loop does nothing.
        for (size_t i = 0; i < before.size(); i++)
            if (before[i]) {
                EXPECT_TRUE(dark[i]) << "crack pixel " << i << " vanished";
            }
        before = dark, darkBefore = darkCount;
    }
}

TEST(Images, OreOverlaysAreSpecksOnTransparency)
{
    int overlays = 0;
    for (int slot = 0; slot < TextureSlots; slot++) {
        // Overlays are found by their painter, independently of the alpha flag checked in the
        // first test.
        if (Textures[slot].Painter != PAINT_OVERLAY) continue;
        overlays++;
        SCOPED_TRACE(Textures[slot].Name);
        const Pixels p = Decode(ImagePath(Assets, ImageOfSlot(slot)));
        ASSERT_EQ(p.w, 16);
        int clear = 0, solid = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                const png_byte a = p.at(x, y)[3];
                // Partly transparent pixels count as neither clear nor solid.
                clear += a == 0, solid += a == 255;
            }
        // Of 256 pixels, more than 160 must be fully clear and more than 12 fully opaque.
        EXPECT_GT(clear, 160);
        EXPECT_GT(solid, 12);
    }
    // One overlay per ore of the block table, each an ore's own.
    std::set<int> ores;
    for (const BlockRow& row : Blocks)
        if (row.Overlay != SLOT_NONE) ores.insert(row.Overlay);
    // The set counts an overlay slot shared by several blocks once, so the number of distinct
    // overlay slots must equal the number of PAINT_OVERLAY slots.
    EXPECT_EQ(overlays, static_cast<int>(ores.size()));
}

TEST(Images, PlainPiecesHaveTheirColours)
{
    struct Case {
        int slot;
        const char* role;
        // A plain function pointer, which the captureless lambdas below convert to.
        bool (*fits)(const png_byte*);
    };
    const auto white = [](const png_byte* c) { return c[0] == 255 && c[1] == 255 && c[2] == 255; };
    const Case cases[] = {
        {SLOT_CROSSHAIR, "white crosshair piece", white},
        {SLOT_WHITE_SQUARE, "white square", white},
        {SLOT_HOT_BAR_FRAME, "white hot-bar frame", white},
        {SLOT_PICKED_FRAME, "dark blue frame", [](const png_byte* c) { return c[2] > 100 && c[0] < 80 && c[1] < 80; }},
        {SLOT_CURSOR_FRAME, "green frame", [](const png_byte* c) { return c[1] > 140 && c[0] < 100 && c[2] < 100; }},
    };
    for (const Case& k : cases) {
        const Pixels p = Decode(ImagePath(Assets, ImageOfSlot(k.slot)));
        ASSERT_GT(p.w, 0) << k.role;
        for (int y = 0; y < p.h; y++)
            for (int x = 0; x < p.w; x++) ASSERT_TRUE(k.fits(p.at(x, y))) << k.role << " at " << x << "," << y;
    }
    // The menu marker: a white arrow on black, pointing right.
    const Pixels m = Decode(ImagePath(Assets, ImageOfSlot(SLOT_MENU_MARKER)));
    ASSERT_EQ(m.w, 16);
    // The top-left corner must be black, the background of the marker.
    EXPECT_EQ(m.at(0, 0)[0], 0);
    int left = 0, right = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (m.at(x, y)[0] == 255) (x < 8 ? left : right)++;
    // An arrow pointing right has its broad base on the left, so the left half holds more white
    // than the right. The right half must still hold the tip.
    EXPECT_GT(left, right);
    EXPECT_GT(right, 0);
}

}  // namespace
