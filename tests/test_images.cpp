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
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string Assets = std::string(QUARROW_SOURCE_DIR) + "/assets";

std::string ImagePath(const std::string& dir, int id)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", id);
    return dir + "/images/" + name;
}

std::vector<unsigned char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
    if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin())) return h;
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return h;
    auto be32 = [&](size_t at) {
        return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | uint32_t(b[at + 3]);
    };
    h = {true, be32(16), be32(20), b[24], b[25]};
    return h;
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<png_byte> rgba;  // 4 bytes a pixel, alpha 255 for RGB files
    const png_byte* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

Pixels Decode(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Pixels p;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
    image.format = PNG_FORMAT_RGBA;
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return {};
    p.w = static_cast<int>(image.width), p.h = static_cast<int>(image.height);
    return p;
}

// Sizes and alpha by image identifier; every identifier not listed is
// 16 x 16 without alpha.
struct Shape {
    int first, last, width, height;
    bool alpha;
};
const Shape Shapes[] = {
    {0, 0, 48, 48, false},       {13, 13, 2, 2, false},       {15, 15, 18, 18, false},
    {46, 46, 18, 18, false},     {123, 123, 18, 18, false},   {17, 28, 16, 16, true},
    {89, 90, 16, 16, true},      {39, 43, 32, 32, false},     {92, 93, 32, 32, false},
    {44, 44, 1024, 1024, false}, {91, 91, 800, 32, false},
};

Shape ShapeOf(int id)
{
    for (const Shape& s : Shapes)
        if (id >= s.first && id <= s.last) return s;
    return {id, id, 16, 16, false};
}

TEST(Images, EveryFileHasItsSizeAndAlpha)
{
    for (int id = 0; id < 124; id++) {
        SCOPED_TRACE("image " + std::to_string(id));
        const Shape want = ShapeOf(id);
        const Header h = ReadHeader(ReadBytes(ImagePath(Assets, id)));
        ASSERT_TRUE(h.ok) << "missing or not a PNG file";
        EXPECT_EQ(h.width, static_cast<uint32_t>(want.width));
        EXPECT_EQ(h.height, static_cast<uint32_t>(want.height));
        EXPECT_EQ(h.bitDepth, 8);
        EXPECT_EQ(h.colourType, want.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
    }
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
    EXPECT_TRUE(ReadHeader(ReadBytes(Assets + "/contact-sheet.png")).ok);
}

#ifdef QUARROW_IMAGES_TOOL
TEST(Images, ToolReproducesTheCommittedFiles)
{
    char pattern[] = "/tmp/quarrow-images-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    const std::string out = made;
    const std::string command = std::string("'") + QUARROW_IMAGES_TOOL + "' '" + out + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::vector<std::string> files = {"/icon.png", "/contact-sheet.png"};
    for (int size : {16, 24, 32, 48, 64, 128, 256}) files.push_back("/icons/quarrow-" + std::to_string(size) + ".png");
    for (int id = 0; id < 124; id++) files.push_back(ImagePath("", id));
    for (const std::string& f : files) {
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
        const Pixels p = Decode(ImagePath(Assets, 31 + stage));
        ASSERT_EQ(p.w, 16);
        std::vector<bool> dark(256);
        size_t white = 0, darkCount = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                const png_byte* c = p.at(x, y);
                EXPECT_TRUE(c[0] == c[1] && c[1] == c[2]) << "a crack stage is grey, at " << x << "," << y;
                if (c[0] == 255) white++;
                if (c[0] < 96) dark[y * 16 + x] = true, darkCount++;
            }
        EXPECT_GT(white, 128u);
        EXPECT_GT(darkCount, darkBefore);
        for (size_t i = 0; i < before.size(); i++)
            if (before[i]) {
                EXPECT_TRUE(dark[i]) << "crack pixel " << i << " vanished";
            }
        before = dark, darkBefore = darkCount;
    }
}

TEST(Images, OreOverlaysAreSpecksOnTransparency)
{
    for (int id : {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 89, 90}) {
        SCOPED_TRACE("image " + std::to_string(id));
        const Pixels p = Decode(ImagePath(Assets, id));
        ASSERT_EQ(p.w, 16);
        int clear = 0, solid = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                const png_byte a = p.at(x, y)[3];
                clear += a == 0, solid += a == 255;
            }
        EXPECT_GT(clear, 160);
        EXPECT_GT(solid, 12);
    }
}

TEST(Images, PlainPiecesHaveTheirColours)
{
    struct Case {
        int id;
        const char* role;
        bool (*fits)(const png_byte*);
    };
    const Case cases[] = {
        {13, "white crosshair piece", [](const png_byte* c) { return c[0] == 255 && c[1] == 255 && c[2] == 255; }},
        {14, "white square", [](const png_byte* c) { return c[0] == 255 && c[1] == 255 && c[2] == 255; }},
        {123, "white hot-bar frame", [](const png_byte* c) { return c[0] == 255 && c[1] == 255 && c[2] == 255; }},
        {15, "dark blue frame", [](const png_byte* c) { return c[2] > 100 && c[0] < 80 && c[1] < 80; }},
        {46, "green frame", [](const png_byte* c) { return c[1] > 140 && c[0] < 100 && c[2] < 100; }},
    };
    for (const Case& k : cases) {
        const Pixels p = Decode(ImagePath(Assets, k.id));
        ASSERT_GT(p.w, 0) << k.role;
        for (int y = 0; y < p.h; y++)
            for (int x = 0; x < p.w; x++) ASSERT_TRUE(k.fits(p.at(x, y))) << k.role << " at " << x << "," << y;
    }
    // The menu marker: a white arrow on black, pointing right.
    const Pixels m = Decode(ImagePath(Assets, 45));
    ASSERT_EQ(m.w, 16);
    EXPECT_EQ(m.at(0, 0)[0], 0);
    int left = 0, right = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (m.at(x, y)[0] == 255) (x < 8 ? left : right)++;
    EXPECT_GT(left, right);
    EXPECT_GT(right, 0);
}

}  // namespace
