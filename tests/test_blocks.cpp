// The block table: what must hold for every row, whatever it holds, so that
// a new row is checked as the old ones are. Each block of the world can be
// mined back into something named in both languages with an icon; each
// picture a row names is a real slot, named after the block; each slot is
// shown by something; each drawing, body, light and options byte is one the
// rules know. The values pinned are the ones saved worlds rely on: the byte
// of each block and item, and what an options byte means.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/blocks.h"
#include "core/catalogue.h"
#include "core/recipes.h"
#include "core/state.h"
#include "core/tools.h"
#include "game/mining.h"

namespace {

std::string NameText(const char* s) { return s == nullptr ? "(none)" : s; }

// Values no block or item has: a damaged world file alone holds them.
bool UnassignedRow(uint8_t v) { return !IsAssignedValue(v); }

// A value the world can hold: a block that is placed (held as itself, or a
// facing or kind of one), or an ore the world is generated with.
bool FoundInTheWorld(uint8_t v)
{
    const BlockRow& row = Blocks[v];
    return v != ID_AIR && IsAssignedValue(v) && (row.Item == 0 || row.Look == LOOK_ON_ROCK);
}

// The options bytes a block of the world is found with.
std::vector<uint8_t> WorldOptionsOf(uint8_t v)
{
    const BlockRow& row = Blocks[v];
    std::vector<uint8_t> options = {0};
    if (row.Look == LOOK_KIND)
        for (uint8_t kind = 1; kind < BrickKinds; kind++) options.push_back(kind);
    if (row.Look == LOOK_GRASS) options.push_back(OptionsGrass);
    if (row.Look == LOOK_ON_ROCK) options.push_back(1); // in soil
    if (row.FacingKept == FACING_KEPT_IN_OPTIONS)
        for (uint8_t f = FACING_NEG_X; f <= FACING_NONE; f++) options.push_back(f);
    if (row.Hangs != 0)
        for (uint8_t m = MOUNT_POS_Z; m <= MOUNT_NONE; m++) options.push_back(m);
    if (row.Chest != 0) options.push_back(7); // a chest record
    return options;
}

// The name a block's pictures are named after: a brick's kind, a chest
// facing's held chest.
const char* PictureNameOf(uint8_t v, uint8_t options)
{
    const char* name = BlockName(v, options, false);
    return name != nullptr ? name : BlockName(Blocks[v].MinedAs, options, false);
}

// Whether the slot's name starts with `words` in capitals ("Gold ore":
// GOLD_ORE...), or with its last word alone ("Raw wood": WOOD_...).
bool SlotNamedAfter(int slot, const char* words)
{
    if (slot < 0 || slot >= TextureSlots || words == nullptr) return false;
    std::string upper;
    for (const char* c = words; *c != '\0'; c++)
        upper += *c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    const std::string name = Textures[slot].Name;
    auto startsWith = [&](const std::string& prefix) {
        return name.compare(0, prefix.size(), prefix) == 0 &&
               (name.size() == prefix.size() || name[prefix.size()] == '_');
    };
    const size_t space = upper.rfind('_');
    return startsWith(upper) || (space != std::string::npos && startsWith(upper.substr(space + 1)));
}

// --- What saved worlds rely on -----------------------------------------------

// A world file, a journal and a chest hold blocks and items by these bytes,
// and their options bytes by these meanings: a row may be added, never moved.
TEST(BlockTable, EachBlockAndItemKeepsItsByteAndItsOptionsTheirMeaning)
{
    const struct {
        uint8_t value;
        const char* english;
    } kept[] = {
        {1, "Cobble"}, {2, "Dirt"}, {3, "Gravel"}, {4, "Leaves"}, {5, "Raw wood"},
        {6, "Sand"}, {7, "Gabbro"}, {10, "Wooden planks"}, {11, "Scheelite"}, {12, "Hematite"},
        {13, "Quartz"}, {14, "Argentite"}, {15, "Gold ore"}, {16, "Sperrylite"}, {17, "Sapphire"},
        {18, "Ruby"}, {19, "Emerald"}, {20, "Diamond"}, {21, "Coal"}, {22, "Petroleum"},
        {23, "Stick"}, {24, "Torch"}, {25, "Cuprite"}, {26, "Furnace"}, {27, "Workbench"},
        {28, "Tungsten ingot"}, {29, "Iron ingot"}, {30, "Silicon ingot"}, {31, "Silver ingot"}, {32, "Gold ingot"},
        {33, "Platinum ingot"}, {40, "Copper ingot"}, {41, "Anvil"}, {42, "Copper sword"}, {43, "Iron sword"},
        {44, "Steel sword"}, {45, "Silver sword"}, {46, "Golden sword"}, {47, "Platinum sword"}, {48, "Wooden sword"},
        {49, "Copper pickaxe"}, {50, "Iron pickaxe"}, {51, "Steel pickaxe"}, {52, "Silver pickaxe"},
        {53, "Golden pickaxe"}, {54, "Platinum pickaxe"}, {55, "Wooden pickaxe"}, {56, "Copper axe"},
        {57, "Iron axe"}, {58, "Steel axe"}, {59, "Silver axe"}, {60, "Golden axe"}, {61, "Platinum axe"},
        {62, "Wooden axe"}, {63, "Steel ingot"}, {64, "Cementite"}, {65, "Copper snippet"},
        {66, "Tungsten snippet"}, {67, "Chest"}, {71, "Diamond pickaxe"}, {72, "Silica"}, {73, "Glass"},
        {74, "Cactus"},
    };
    for (const auto& k : kept) EXPECT_EQ(NameText(BlockName(k.value, 0, false)), k.english) << int(k.value);
    EXPECT_EQ(ID_AIR, 0);
    EXPECT_EQ(Blocks[ID_AIR].Draw, DRAW_NONE);

    // Bricks are one value; the options byte is the kind.
    const char* kinds[] = {"Stone bricks", "Copper bricks", "Iron bricks", "Silver bricks", "Gold bricks",
                           "Platinum bricks"};
    ASSERT_GE(BrickKinds, 6);
    for (uint8_t kind = 0; kind < 6; kind++)
        EXPECT_EQ(NameText(BlockName(75, kind, false)), kinds[kind]) << int(kind);

    // A chest is 67 facing -z and the next three values facing -x, +x, +z;
    // its options byte is its chest record.
    for (uint8_t facing = FACING_NEG_Z; facing <= FACING_POS_Z; facing++) {
        EXPECT_TRUE(IsChest(static_cast<uint8_t>(67 + facing)));
        EXPECT_EQ(FacingOf(static_cast<uint8_t>(67 + facing), 200), facing);
    }
    EXPECT_EQ(FACING_NEG_Z, 0);
    EXPECT_EQ(FACING_NEG_X, 1);
    EXPECT_EQ(FACING_POS_X, 2);
    EXPECT_EQ(FACING_POS_Z, 3);
    // A furnace keeps the same facings in its options byte.
    EXPECT_EQ(FacingOf(26, FACING_POS_X), FACING_POS_X);
    // Dirt with options 1 is grass-covered; an ore with options 0 sits in rock, else in soil.
    EXPECT_EQ(OptionsGrass, 1);
    EXPECT_EQ(OptionsOnRock, 0);
    // A torch's options byte is the neighbour it hangs on.
    const uint8_t mounts[] = {MOUNT_BELOW, MOUNT_POS_Z, MOUNT_NEG_X, MOUNT_POS_X, MOUNT_NEG_Z, MOUNT_NONE};
    for (int m = 0; m < 6; m++) EXPECT_EQ(mounts[m], m);
}

// --- Names and icons -------------------------------------------------------------

TEST(BlockTable, NamesComeInBothLanguagesAndNoTwoThingsShareOne)
{
    std::map<std::string, std::string> english, italian; // name -> what has it
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        for (int o = 0; o < 256; o++) {
            const uint8_t opt = static_cast<uint8_t>(o);
            const char* en = BlockName(id, opt, false);
            const char* it = BlockName(id, opt, true);
            ASSERT_EQ(en == nullptr, it == nullptr) << v << "/" << o << ": named in both languages";
            if (en == nullptr) continue;
            ASSERT_NE(*en, '\0') << v << "/" << o;
            ASSERT_NE(*it, '\0') << v << "/" << o;
            // Only a brick's kind is named by its options.
            if (Blocks[id].Look != LOOK_KIND) {
                ASSERT_EQ(NameText(en), NameText(BlockName(id, 0, false))) << v << "/" << o;
                if (o > 0) continue;
            } else if (o >= BrickKinds) {
                ADD_FAILURE() << "bricks of kind " << o << " have a name";
            }
            const std::string what = std::to_string(v) + "/" + std::to_string(o);
            EXPECT_TRUE(english.emplace(en, what).second) << en << " names " << english[en] << " and " << what;
            EXPECT_TRUE(italian.emplace(it, what).second) << it << " names " << italian[it] << " and " << what;
        }
    }
}

TEST(BlockTable, EverythingWithANameHasItsOwnIcon)
{
    for (int v = 0; v < 256; v++)
        for (int o = 0; o < 256; o++) {
            const uint8_t id = static_cast<uint8_t>(v), opt = static_cast<uint8_t>(o);
            const char* name = BlockName(id, opt, false);
            if (name == nullptr) continue;
            const int16_t icon = IconOf(id, opt);
            ASSERT_GE(icon, 0) << v << "/" << o;
            ASSERT_LT(icon, TextureSlots) << v << "/" << o;
            ASSERT_NE(Textures[icon].Painter, PAINT_OVERLAY) << v << "/" << o << ": an icon is opaque";
            ASSERT_EQ(Textures[icon].Width, 16) << v << "/" << o;
            ASSERT_EQ(Textures[icon].Height, 16) << v << "/" << o;
            // Its own picture, or that of what mining it gives: never another thing's.
            const _WORLD mined = MinedItem({id, opt});
            EXPECT_TRUE(SlotNamedAfter(icon, name) ||
                        SlotNamedAfter(icon, BlockName(mined.BlockValue, mined.BlockOptions, false)))
                << name << " shows " << Textures[icon].Name;
        }
}

// Values no block or item has (a damaged world file alone holds them):
// drawn as a solid cube with the fallback picture, never named or mined.
TEST(BlockTable, AnUnassignedValueIsASolidCubeOfTheFallbackPicture)
{
    int unassigned = 0;
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        if (!UnassignedRow(id)) continue;
        unassigned++;
        SCOPED_TRACE(v);
        const BlockRow& row = Blocks[id];
        for (uint8_t o : {0, 1, 255}) {
            const BlockFaces f = FacesOf(id, o);
            EXPECT_EQ(f.Bottom, SLOT_FALLBACK);
            EXPECT_EQ(f.Top, SLOT_FALLBACK);
            EXPECT_EQ(f.Sides, SLOT_FALLBACK);
            EXPECT_EQ(f.Overlay, SLOT_NONE);
            EXPECT_EQ(IconOf(id, o), SLOT_NONE);
        }
        EXPECT_EQ(row.Draw, DRAW_CUBE);
        EXPECT_NE(row.Collides, 0);
        EXPECT_EQ(row.Mining.ToolClass, TOOL_CLASS_NONE);
        EXPECT_EQ(row.Tool, TOOL_CLASS_NONE);
        EXPECT_EQ(row.Item, 0);
        EXPECT_EQ(row.LightLoss, BlockRow{}.LightLoss);
        EXPECT_EQ(row.LightHeld, LIGHT_HELD_NEVER);
    }
    EXPECT_GT(unassigned, 0);
}

// --- Pictures ----------------------------------------------------------------------

// Every face a block of the world shows is a 16 x 16 picture of its own,
// named after it, or the fallback on every side (a snippet, placed); an ore
// shows rock or soil under its own overlay.
TEST(BlockTable, EveryBlockOfTheWorldShowsPicturesOfItsOwn)
{
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        if (!FoundInTheWorld(id)) continue;
        const BlockRow& row = Blocks[id];
        for (uint8_t o : WorldOptionsOf(id)) {
            SCOPED_TRACE(std::to_string(v) + "/" + std::to_string(o));
            const BlockFaces f = FacesOf(id, o);
            std::vector<int> faces = {f.Bottom, f.Top, f.Sides};
            for (uint8_t facing : {FACING_NEG_X, FACING_POS_X, FACING_POS_Z}) faces.push_back(SideSlot(id, o, facing));
            for (int slot : faces) {
                ASSERT_TRUE(slot >= 0 && slot < TextureSlots) << slot;
                if (slot == SLOT_FALLBACK) continue;
                EXPECT_TRUE(Textures[slot].Painter == PAINT_TEXTURE || Textures[slot].Painter == PAINT_ART)
                    << Textures[slot].Name;
                EXPECT_EQ(Textures[slot].Width, 16) << Textures[slot].Name;
                EXPECT_EQ(Textures[slot].Height, 16) << Textures[slot].Name;
            }
            const char* name = PictureNameOf(id, o);
            ASSERT_NE(name, nullptr);
            switch (row.Look) {
            case LOOK_ON_ROCK:
                for (int slot : faces) EXPECT_EQ(slot, o == OptionsOnRock ? SLOT_GABBRO : SLOT_DIRT);
                EXPECT_EQ(Textures[f.Overlay].Painter, PAINT_OVERLAY);
                EXPECT_TRUE(SlotNamedAfter(f.Overlay, name)) << name << " has the overlay " << Textures[f.Overlay].Name;
                continue;
            case LOOK_GRASS:
                if (o == OptionsGrass) {
                    // Grass on the top and the sides, the dirt below.
                    EXPECT_EQ(f.Top, SLOT_GRASS_TOP);
                    for (size_t s = 2; s < faces.size(); s++) EXPECT_EQ(faces[s], SLOT_GRASS_SIDE);
                    EXPECT_EQ(f.Bottom, FacesOf(id, 0).Bottom);
                    continue;
                }
                break;
            default: break;
            }
            EXPECT_EQ(f.Overlay, SLOT_NONE) << "only an ore has an overlay";
            bool fallback = true;
            for (int slot : faces) fallback = fallback && slot == SLOT_FALLBACK;
            if (fallback) continue;
            for (int slot : faces) EXPECT_TRUE(SlotNamedAfter(slot, name)) << name << " shows " << Textures[slot].Name;
        }
    }
}

// Which face a picture goes on: the names above cannot tell a top from a
// side. The blocks whose faces differ, each as it is drawn.
TEST(BlockTable, TopsSidesAndFrontsAreTheirOwnPictures)
{
    const struct {
        const char* what;
        uint8_t value, options;
        int16_t bottom, top, sides, front; // front: toward FACING_POS_X, or the sides
    } cases[] = {
        {"grass-covered dirt", ID_DIRT, OptionsGrass, SLOT_DIRT, SLOT_GRASS_TOP, SLOT_GRASS_SIDE, SLOT_GRASS_SIDE},
        {"raw wood", ID_RAW_WOOD, 0, SLOT_WOOD_END, SLOT_WOOD_END, SLOT_WOOD_BARK, SLOT_WOOD_BARK},
        {"a workbench", ID_WORKBENCH, 0, SLOT_WORKBENCH, SLOT_WORKBENCH_TOP, SLOT_WORKBENCH, SLOT_WORKBENCH},
        {"an anvil", ID_ANVIL, 0, SLOT_ANVIL_BOTTOM, SLOT_ANVIL_TOP, SLOT_ANVIL_SIDE, SLOT_ANVIL_SIDE},
        {"a torch", ID_TORCH, MOUNT_BELOW, SLOT_TORCH_TOP, SLOT_TORCH_TOP, SLOT_TORCH_SIDE, SLOT_TORCH_SIDE},
        {"a furnace facing +x", ID_FURNACE, FACING_POS_X, SLOT_FURNACE, SLOT_FURNACE, SLOT_FURNACE,
         SLOT_FURNACE_FRONT},
        {"a chest facing +x", ID_CHEST_EAST, 0, SLOT_CHEST_TOP, SLOT_CHEST_TOP, SLOT_CHEST_SIDE, SLOT_CHEST_FRONT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BlockFaces f = FacesOf(c.value, c.options);
        EXPECT_EQ(f.Bottom, c.bottom);
        EXPECT_EQ(f.Top, c.top);
        EXPECT_EQ(f.Sides, c.sides);
        EXPECT_EQ(SideSlot(c.value, c.options, FACING_POS_X), c.front);
    }
}

// A front shows on the side a furnace or chest was turned to, the plain
// side everywhere else; before it is turned, on the -z side.
TEST(BlockTable, AFrontShowsOnTheSideItFaces)
{
    int fronts = 0;
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        const BlockRow& row = Blocks[id];
        if (row.Look != LOOK_FACING) continue;
        fronts++;
        SCOPED_TRACE(v);
        EXPECT_NE(row.Front, row.Sides);
        for (uint8_t o : WorldOptionsOf(id)) {
            const uint8_t facing = FacingOf(id, o);
            ASSERT_TRUE(facing <= FACING_NONE) << int(o);
            for (uint8_t side = FACING_NEG_Z; side <= FACING_POS_Z; side++)
                EXPECT_EQ(SideSlot(id, o, side), side == facing ? row.Front : row.Sides) << int(o) << " " << int(side);
            EXPECT_EQ(FacesOf(id, o).Sides, SideSlot(id, o, FACING_NEG_Z)) << int(o);
        }
    }
    EXPECT_GT(fronts, 0);
}

// Bricks show the picture of their kind on every face; a kind past the
// last has no name, no icon and the fallback picture.
TEST(BlockTable, BricksShowTheirKind)
{
    for (uint8_t kind = 0; kind < BrickKinds; kind++) {
        const BlockFaces f = FacesOf(ID_BRICKS, kind);
        EXPECT_EQ(f.Bottom, Bricks[kind].Slot);
        EXPECT_EQ(f.Top, Bricks[kind].Slot);
        EXPECT_EQ(f.Sides, Bricks[kind].Slot);
        EXPECT_EQ(IconOf(ID_BRICKS, kind), Bricks[kind].Slot);
    }
    for (int kind = BrickKinds; kind < 256; kind++) {
        const uint8_t o = static_cast<uint8_t>(kind);
        EXPECT_EQ(FacesOf(ID_BRICKS, o).Top, SLOT_FALLBACK) << kind;
        EXPECT_EQ(IconOf(ID_BRICKS, o), SLOT_NONE) << kind;
        EXPECT_EQ(BlockName(ID_BRICKS, o, false), nullptr) << kind;
    }
}

// The world pass binds a block's pictures once for a run of cells unless
// the block has several; grass and bricks have rules of their own there.
TEST(BlockTable, ABlockOfSeveralPicturesSaysSo)
{
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        const BlockRow& row = Blocks[id];
        if (row.Look == LOOK_GRASS || row.Look == LOOK_KIND) {
            EXPECT_FALSE(HasSeveralPictures(id)) << v;
            continue;
        }
        bool several = false;
        for (int o = 0; o < 256; o++) {
            const uint8_t opt = static_cast<uint8_t>(o);
            const BlockFaces f = FacesOf(id, opt);
            std::set<int> slots = {f.Bottom, f.Top, f.Sides};
            for (uint8_t facing : {FACING_NEG_X, FACING_POS_X, FACING_POS_Z}) slots.insert(SideSlot(id, opt, facing));
            several = several || slots.size() > 1 || f.Overlay != SLOT_NONE;
        }
        EXPECT_EQ(HasSeveralPictures(id), several) << v;
    }
}

TEST(BlockTable, EveryTextureSlotIsShownByABlockOrAScreen)
{
    std::set<int> faces, overlays, icons;
    for (int v = 0; v < 256; v++)
        for (int o = 0; o < 256; o++) {
            const uint8_t id = static_cast<uint8_t>(v), opt = static_cast<uint8_t>(o);
            if (id == ID_AIR) continue;
            const BlockFaces f = FacesOf(id, opt);
            faces.insert({f.Bottom, f.Top, f.Sides});
            for (uint8_t facing : {FACING_NEG_X, FACING_POS_X, FACING_POS_Z}) faces.insert(SideSlot(id, opt, facing));
            if (f.Overlay != SLOT_NONE) overlays.insert(f.Overlay);
            if (IconOf(id, opt) != SLOT_NONE) icons.insert(IconOf(id, opt));
        }
    // Pictures the screens, the overlay and the selection draw.
    std::set<int> screens = {SLOT_BOARD,        SLOT_MENU_MARKER,  SLOT_CROSSHAIR,     SLOT_WHITE_SQUARE,
                             SLOT_PICKED_FRAME, SLOT_CURSOR_FRAME, SLOT_HOT_BAR_FRAME, SLOT_FALLBACK};
    for (int stage = 0; stage < 8; stage++) screens.insert(SLOT_CRACK + stage);

    for (int slot = 0; slot < TextureSlots; slot++) {
        const TextureRow& t = Textures[slot];
        SCOPED_TRACE(std::to_string(slot) + " " + t.Name);
        const bool face = faces.count(slot) != 0, overlay = overlays.count(slot) != 0;
        const bool shown = face || overlay || icons.count(slot) != 0 || screens.count(slot) != 0;
        // The slots nothing shows are named so, and painted as quiet tiles.
        const bool unused = std::string(t.Name).rfind("UNUSED_", 0) == 0;
        EXPECT_NE(shown, unused);
        if (unused) {
            EXPECT_STREQ(t.Source, "neutral");
        }
        // Only overlays have alpha, and an overlay is only drawn over a face.
        EXPECT_EQ(overlay, t.Painter == PAINT_OVERLAY);
        EXPECT_FALSE(face && overlay);
        if (face && slot != SLOT_FALLBACK) {
            EXPECT_EQ(t.Width, 16) << "a block face is 16 x 16";
        }
    }
    for (int slot : faces) EXPECT_TRUE(slot >= 0 && slot < TextureSlots) << slot;
}

// --- Drawing, body and light ------------------------------------------------------

// What the renderer has for each drawing (render/block.cpp, render/world.cpp,
// render/occlusion.cpp), the body (game/movement.cpp) and the light volume
// (render/light.cpp); the table's static_asserts hold the rest.
TEST(BlockTable, EveryDrawingBodyAndLightIsOneTheRulesHave)
{
    const BlockRow rock{};
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        const BlockRow& row = Blocks[id];
        SCOPED_TRACE(v);
        switch (row.Draw) {
        case DRAW_NONE: // air alone: not drawn, hit or collided with
            EXPECT_EQ(id, ID_AIR);
            break;
        case DRAW_CUBE: // six faces; a facing front or an overlay pass
            EXPECT_EQ(row.SeeThrough, 0);
            break;
        case DRAW_BLENDED: // one picture, sorted far to near, a target like any cube
            EXPECT_FALSE(HasSeveralPictures(id));
            EXPECT_EQ(row.NonCube, 0);
            break;
        case DRAW_TORCH: // a cap of its top picture and four sides, tilted by its mount
            EXPECT_NE(row.Hangs, 0);
            EXPECT_NE(row.Top, SLOT_FALLBACK);
            EXPECT_NE(row.Sides, SLOT_FALLBACK);
            EXPECT_EQ(row.Top, row.Bottom);
            break;
        default: ADD_FAILURE() << "a drawing the renderer does not have: " << int(row.Draw);
        }
        // The body stops in what is drawn as a whole cube, and passes the rest.
        EXPECT_EQ(row.Collides != 0, row.Draw == DRAW_CUBE || row.Draw == DRAW_BLENDED);
        // Light: a cell one sees into is lit; nothing dims the daylight more than rock.
        if (row.SeeThrough != 0 || row.Draw == DRAW_NONE) {
            EXPECT_EQ(row.LightHeld, LIGHT_HELD_ALWAYS);
        }
        EXPECT_LE(row.LightLoss, rock.LightLoss);
        EXPECT_TRUE(row.Glow == GLOW_NONE || row.Glow == GLOW_TORCH);
        // The renderer knows two places for a facing; a chest's record is in its options.
        if (row.FacingKept == FACING_KEPT_IN_VALUE) {
            for (int f = FACING_NEG_Z; f <= FACING_POS_Z; f++)
                EXPECT_EQ(FacingOf(static_cast<uint8_t>(row.FacingFirst + f), 7), f);
        }
        if (row.FacingKept == FACING_KEPT_IN_OPTIONS) {
            EXPECT_EQ(FacingOf(id, FACING_POS_X), FACING_POS_X);
        }
        // A station is looked for in the world, a chest opened there.
        EXPECT_TRUE((row.Station == STATION_NONE && row.Chest == 0) || FoundInTheWorld(id));
    }
}

// --- Mining --------------------------------------------------------------------------

TEST(BlockTable, EveryBlockOfTheWorldCanBeMinedBack)
{
    SetupBlockResistance();
    SetupToolSettings();
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        const BlockRow& row = Blocks[id];
        SCOPED_TRACE(v);
        if (!FoundInTheWorld(id)) {
            // Air, items and values no block has: nothing mines them.
            EXPECT_EQ(row.Mining.ToolClass, TOOL_CLASS_NONE);
            continue;
        }
        ASSERT_TRUE(row.Mining.ToolClass == TOOL_CLASS_PICKAXE || row.Mining.ToolClass == TOOL_CLASS_AXE);
        EXPECT_GE(row.Mining.Resistance, 1);
        EXPECT_GE(row.Mining.Level, 1);
        // What a player places comes back with the first tool of its class;
        // an ore is held, never placed.
        if (row.Item == 0) {
            EXPECT_EQ(row.Mining.Level, 1);
        }
        if (row.Look == LOOK_ON_ROCK) {
            EXPECT_EQ(row.Item, 1);
        }
        int tools = 0;
        for (int t = 0; t < 256; t++) {
            if (!CanMine(id, static_cast<uint8_t>(t))) continue;
            tools++;
            EXPECT_GT(Blocks[t].AsTool.Speed, 0) << "tool " << t;
            EXPECT_EQ(Blocks[t].Item, 1) << "tool " << t;
            EXPECT_GT(MiningTime(id, static_cast<uint8_t>(t)), 0.0f) << "tool " << t;
        }
        EXPECT_GT(tools, 0) << "no tool in the table mines it";
        // What it gives is something held, named, with an icon, and it is
        // what that thing gives in turn.
        for (uint8_t o : WorldOptionsOf(id)) {
            const _WORLD got = MinedItem({id, o});
            SCOPED_TRACE(std::to_string(got.BlockValue) + "/" + std::to_string(got.BlockOptions));
            EXPECT_TRUE(IsAssignedValue(got.BlockValue));
            EXPECT_NE(BlockName(got.BlockValue, got.BlockOptions, false), nullptr);
            EXPECT_NE(IconOf(got.BlockValue, got.BlockOptions), SLOT_NONE);
            const _WORLD again = MinedItem(got);
            EXPECT_EQ(again.BlockValue, got.BlockValue);
            EXPECT_EQ(again.BlockOptions, got.BlockOptions);
        }
    }
}

// An options byte that says where or how a block sits (grass, soil, facing,
// mount) stays behind when it is mined; one that says what it is (a brick's
// kind) goes with it.
TEST(BlockTable, TheItemMiningGivesKeepsOnlyWhatTheBlockIs)
{
    for (int v = 0; v < 256; v++) {
        const BlockRow& row = Blocks[v];
        SCOPED_TRACE(v);
        if (row.Look == LOOK_GRASS || row.Look == LOOK_ON_ROCK || row.FacingKept == FACING_KEPT_IN_OPTIONS ||
            row.Hangs != 0) {
            EXPECT_NE(row.ClearsOptions, 0);
        }
        if (row.Look == LOOK_KIND) {
            EXPECT_EQ(row.ClearsOptions, 0);
        }
    }
    const struct {
        const char* what;
        _WORLD cell, item;
    } cases[] = {
        {"grass-covered dirt", {ID_DIRT, OptionsGrass}, {ID_DIRT, 0}},
        {"gabbro", {ID_GABBRO, 0}, {ID_COBBLE, 0}},
        {"an ore in soil", {ID_HEMATITE, 1}, {ID_HEMATITE, 0}},
        {"a furnace facing +x", {ID_FURNACE, FACING_POS_X}, {ID_FURNACE, 0}},
        {"a torch on a wall", {ID_TORCH, MOUNT_NEG_Z}, {ID_TORCH, 0}},
        {"silver bricks", {ID_BRICKS, SILVER_BRICKS}, {ID_BRICKS, SILVER_BRICKS}},
        {"a chest facing +z, record 9", {ID_CHEST_NORTH, 9}, {ID_CHEST, 9}},
    };
    for (const auto& c : cases) {
        const _WORLD got = MinedItem(c.cell);
        EXPECT_EQ(got.BlockValue, c.item.BlockValue) << c.what;
        EXPECT_EQ(got.BlockOptions, c.item.BlockOptions) << c.what;
    }
}

TEST(BlockTable, MiningAndToolRowsFillTheMiningTables)
{
    SetupBlockResistance();
    SetupToolSettings();
    for (int v = 0; v < 256; v++) {
        const BlockRow& row = Blocks[v];
        EXPECT_EQ(BlockResistance[v].ToolClass, row.Mining.ToolClass) << v;
        EXPECT_EQ(BlockResistance[v].Resistance, row.Mining.Resistance) << v;
        EXPECT_EQ(BlockResistance[v].Level, row.Mining.Level) << v;
        for (int s = 0; s < 3; s++) EXPECT_EQ(ToolSettings[v].Stats[s], row.AsTool.Stats[s]) << v;
        EXPECT_EQ(ToolSettings[v].Speed, row.AsTool.Speed) << v;
        EXPECT_EQ(ToolSettings[v].Level, row.AsTool.Level) << v;
    }
}

TEST(BlockTable, EveryToolHasItsClassSpeedAndLevel)
{
    for (int v = 0; v < 256; v++) {
        const BlockRow& row = Blocks[v];
        SCOPED_TRACE(v);
        switch (row.Tool) {
        case TOOL_CLASS_PICKAXE:
        case TOOL_CLASS_AXE:
            EXPECT_GT(row.AsTool.Speed, 0);
            EXPECT_GE(row.AsTool.Level, 1);
            break;
        case TOOL_CLASS_SWORD:
            EXPECT_EQ(row.AsTool.Speed, 0); // mines nothing
            EXPECT_GE(row.AsTool.Level, 1);
            break;
        default:
            EXPECT_EQ(row.AsTool.Speed, 0);
            EXPECT_EQ(row.AsTool.Level, 0);
            break;
        }
        if (row.Tool != TOOL_CLASS_NONE) {
            EXPECT_EQ(row.Item, 1) << "a tool is held, never placed";
        }
    }
}

// The recovery journal refuses values no block or item has: every value the
// game names, mines into, or crafts must be one the table assigns.
TEST(BlockTable, EveryValueARuleCanMakeIsAssigned)
{
    for (int v = 0; v < 256; v++) {
        const uint8_t id = static_cast<uint8_t>(v);
        bool named = false;
        for (int o = 0; o < 256; o++) named = named || BlockName(id, static_cast<uint8_t>(o), false) != nullptr;
        EXPECT_TRUE(!named || IsAssignedValue(id)) << v << " has a name";
        EXPECT_TRUE(IsAssignedValue(Blocks[id].MinedAs)) << "what " << v << " gives"; // 0 (itself) is air's
        EXPECT_TRUE(named || !IsAssignedValue(id) || id == ID_AIR || IsChest(id)) << v << " is assigned but nameless";
    }
    SetupByHandRecipes();
    SetupCraftingRecipes();
    SetupFurnaceRecipes();
    SetupAnvilRecipes();
    struct Table {
        const _RECIPE* rows;
        int count;
    } const tables[] = {{ByHandRecipes, ByHandRecords},
                        {CraftingRecipes, CraftingRecords},
                        {FurnaceRecipes, FurnaceRecords},
                        {AnvilRecipes, AnvilRecords}};
    for (const Table& t : tables)
        for (int r = 0; r < t.count; r++) {
            EXPECT_TRUE(IsAssignedValue(t.rows[r].Product.BlockValue)) << "recipe " << r;
            for (const _INVENTORY& in : t.rows[r].Ingredient) EXPECT_TRUE(IsAssignedValue(in.BlockValue)) << "recipe " << r;
        }
}

} // namespace
