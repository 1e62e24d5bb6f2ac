// quarrow_images: paints the game's picture set from the sources beside this
// file and writes it as PNG.
//
//   quarrow_images [--art DIR] OUTDIR
//
// writes OUTDIR/images/NNN.png (one per texture slot), OUTDIR/icon.png and
// OUTDIR/contact-sheet.png. Run with the repository's assets/ folder as
// OUTDIR to refresh the committed files; every run gives the same bytes.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "art.h"
#include "core/textures.h"
#include "png_file.h"
#include "screens.h"
#include "terrain.h"

#ifndef QUARROW_IMAGES_ART_DIR
#define QUARROW_IMAGES_ART_DIR "tools/images"
#endif

namespace {

using namespace img;

// What every image holds comes from the game's texture list
// (core/textures.h): the slot it is loaded into, its painter and source, its
// size. Roles are in image order.
struct Role {
    int id;    // image identifier: assets/images/NNN.png
    int slot;  // the texture slot the game loads it into
    const TextureRow& row;
};

std::vector<Role> Roles()
{
    std::vector<Role> roles;
    for (int id = 0; id < TextureSlots; id++) roles.push_back({id, SlotOfImage(id), Textures[SlotOfImage(id)]});
    return roles;
}

Image Make(const ArtBook& book, const Role& role)
{
    const std::string source = role.row.Source;
    const int w = role.row.Width, h = role.row.Height;
    switch (role.row.Painter) {
    case PAINT_TEXTURE:
        return Texture(book, source);
    case PAINT_ART:
        return PaintItem(book, source, [&](const std::string& name) { return Texture(book, name); });
    case PAINT_OVERLAY:
        return OreOverlay(book, source);
    case PAINT_CRACK:
        return Crack(source[0] - '0');
    case PAINT_SCREEN:
        if (source == "fallback") return Fallback();
        if (source == "white") return Image(w, h, {255, 255, 255, 255});
        if (source == "frame_blue") return Image(w, h, {28, 44, 128, 255});
        if (source == "frame_green") return Image(w, h, {52, 178, 64, 255});
        if (source == "frame_white") return Image(w, h, {255, 255, 255, 255});
        if (source == "menu") return MenuBackground(book);
        if (source == "marker") return Marker();
        if (source == "neutral") return Neutral(w, h);
        break;
    }
    throw std::runtime_error("image " + std::to_string(role.id) + ": no painter for '" + source + "'");
}

std::string ImageName(int id)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", id);
    return name;
}

int Run(int argc, char** argv)
{
    std::string artDir = QUARROW_IMAGES_ART_DIR, outDir;
    for (int i = 1; i < argc; i++) {
        std::string_view a = argv[i];
        if (a == "--art" && i + 1 < argc)
            artDir = argv[++i];
        else if (outDir.empty() && !a.empty() && a[0] != '-')
            outDir = a;
        else
            outDir.clear(), i = argc;
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: quarrow_images [--art DIR] OUTDIR\n");
        return 2;
    }

    ArtBook book;
    for (const char* file : {"palette.art", "items.art", "blocks.art"}) LoadArt(book, artDir + "/" + file);

    const std::vector<Role> roles = Roles();
    std::vector<Image> set;
    for (const Role& role : roles) {
        Image im = Make(book, role);
        im.alpha = TextureHasAlpha(role.slot);
        if (im.w != role.row.Width || im.h != role.row.Height)
            throw std::runtime_error("image " + std::to_string(role.id) + " (" + role.row.Name + ") has the wrong size");
        set.push_back(std::move(im));
    }

    std::filesystem::create_directories(outDir + "/images");
    for (int id = 0; id < TextureSlots; id++) WritePng(outDir + "/images/" + ImageName(id), set[id]);
    const Image& grassTop = set[ImageOfSlot(SLOT_GRASS_TOP)];
    const Image& grassSide = set[ImageOfSlot(SLOT_GRASS_SIDE)];
    WritePng(outDir + "/icon.png", WindowIcon(grassTop, grassSide));
    std::filesystem::create_directories(outDir + "/icons");
    for (int size : DesktopIconSizes)
        WritePng(outDir + "/icons/quarrow-" + std::to_string(size) + ".png", WindowIcon(grassTop, grassSide, size));

    std::vector<int> overlays;
    for (const Role& role : roles)
        if (role.row.Painter == PAINT_OVERLAY) overlays.push_back(role.id);
    WritePng(outDir + "/contact-sheet.png",
             ContactSheet(set, set[ImageOfSlot(SLOT_GABBRO)], set[ImageOfSlot(SLOT_DIRT)], overlays));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarrow_images: %s\n", e.what());
        return 1;
    }
}
