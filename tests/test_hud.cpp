// The playing overlay, the cell grid, the recipe panel and the death screen,
// read from the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/hud.h"
#include "app/menus.h"
#include "app/progress.h"
#include "app/session.h"
#include "app/text.h"
#include "core/catalogue.h"
#include "core/recipes.h"
#include "game/crafting.h"
#include "core/state.h"
#include "platform/platform.h"
#include "render/block.h"
#include "render/device.h"
#include "render/scene.h"
#include "tests/harness.h"
#include "app/frame.h"
#include "game/playing.h"
#include "game/inventory.h"

namespace {

// Colours are compared as whole 32-bit words. The tests' own notes treat a lower top byte as more
// see-through: 0xCFFFFFFF is "slightly see-through", and 0xAA and 0x55 mark fading neighbours.
const uint32_t White = 0xFFFFFFFF;

// Each ingredient goes in at NumIngredients, which is then bumped, so they keep their order and
// the count ends equal to the list's length. The widest recipe below passes five.
_RECIPE MakeRecipe(_INVENTORY product, std::initializer_list<_INVENTORY> ingredients)
{
    // Value-initialised, so NumIngredients starts at 0 and any field not set here is zero.
    _RECIPE recipe{};
    recipe.Product = product;
    for (const _INVENTORY& ingredient : ingredients) recipe.Ingredient[recipe.NumIngredients++] = ingredient;
    return recipe;
}

// Where a text's letters can reach: 7 pixels a character (the centring
// rule's assumption) and the 13-pixel font's line with descenders.
struct Box {
    // Right and bottom are one past the last inked pixel. Overlap compares strictly, so two boxes
    // that only touch at an edge do not count as overlapping.
    int32_t left, top, right, bottom;
};
// The width is 7 pixels per character. For example, "Quarrow" at x gives [x, x+49). The height is
// always 16, whatever height the call recorded.
Box InkOf(const RecordedCall& text)
{
    int32_t n = static_cast<int32_t>(text.text.size());
    return {text.x, text.y, text.x + 7 * n, text.y + 16};
}
// Boxes overlap only when they share columns and rows. For a spanning [0,49) and b starting at 49,
// the test 49 < 49 fails, so they do not overlap.
bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// The HUD reads global state, so every test starts from this fixed baseline. Language 2 prints
// English and 1 prints Italian, as the free-space cases show.
class Hud : public GameTest {
protected:
    // The base setup runs first, and the device must be created before any scene can begin. The
    // setters then put back every value the drawings read.
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(DevCreate());
        ChangeScreen(STATE_PLAYING);
        SetLanguage(2);
        ShowOverlay(1);
        ShowDebugOverlay(0);
        ShowRecipePanel(0);
        ClearCells();
        SelectCell(0);
        SetItemCursor(0);
        // With 255, no cell is marked as picked, so the inventory and chest cases of the grid test
        // see only the cursor's frame.
        SetPickedCell(255);
        SetFreeCells(0);
        SetSeed(0);
        SetCollide(0);
        SetNewBlockFace(0);
        SetMining(0);
        PlaceCamera(0.0f, 0.0f, 0.0f);
        TurnCamera(0.0f, 0.0f);
        SetDayTime(0, 0);
        SetTimeLuminance(1.0f);
        ResetCraftingState();  // no recipe on offer, every entry cleared
        SetSelectedRecipe(0);
    }
    // The offer is emptied so the next test starts with no recipes, whatever this test offered.
    void TearDown() override
    {
        OfferRecipes(nullptr, 0);
        GameTest::TearDown();
    }

    // Runs one drawing inside a scene and keeps what it drew.
    void Draw(const std::function<void()>& draw)
    {
        headless::ClearCalls();
        ASSERT_TRUE(DevBeginScene());
        draw();
        DevEndScene();
        calls_ = headless::Calls();
    }

    // Matches keep their recorded order. Tests rely on it, for example that the blue frame is
    // drawn before the green one.
    std::vector<RecordedCall> Of(CallKind kind) const
    {
        std::vector<RecordedCall> found;
        for (const RecordedCall& c : calls_)
            if (c.kind == kind) found.push_back(c);
        return found;
    }
    // Only the width is matched. The sizes in use tell the draws apart: 2 for crosshair pieces, 32
    // for icons, 36 for frames.
    std::vector<RecordedCall> SpritesOfSize(int32_t size) const
    {
        std::vector<RecordedCall> found;
        for (const RecordedCall& c : Of(CallKind::SpriteDraw))
            if (c.w == size) found.push_back(c);
        return found;
    }
    std::vector<RecordedCall> SpritesOfSlot(int slot) const
    {
        std::vector<RecordedCall> found;
        for (const RecordedCall& c : Of(CallKind::SpriteDraw))
            if (c.slot == slot) found.push_back(c);
        return found;
    }
    // The one text printed as `text`; fails the test when there is not exactly one.
    RecordedCall Text(const std::string& text) const
    {
        std::vector<RecordedCall> found;
        for (const RecordedCall& c : Of(CallKind::Text))
            if (c.text == text) found.push_back(c);
        EXPECT_EQ(found.size(), 1u) << text;
        return found.empty() ? RecordedCall(CallKind::Text) : found[0];
    }
    bool HasText(const std::string& text) const
    {
        for (const RecordedCall& c : Of(CallKind::Text))
            if (c.text == text) return true;
        return false;
    }

    std::vector<RecordedCall> calls_;
};

// Options select variants of a value. For value 75, options 1, 3 and 5 give slots 116, 118 and
// 120, while 6 and 255 fall back to slot 13.
TEST_F(Hud, ItemIconsFollowTheTableWithTheWhiteSquareForTheRest)
{
    struct Case {
        uint8_t value, options;
        int slot;
    } cases[] = {
        {0, 0, 13},  {1, 0, 0},     {2, 7, 1},    {8, 0, 13},   {9, 0, 13},   {10, 0, 15},  {16, 0, 112},
        {17, 0, 56}, {26, 0, 46},   {27, 0, 49},  {33, 0, 55},  {34, 0, 13},  {39, 0, 13},  {40, 0, 62},
        {44, 0, 84}, {51, 0, 85},   {58, 0, 86},  {63, 0, 87},  {64, 0, 114}, {67, 0, 95},  {68, 0, 13},
        {70, 0, 13}, {71, 0, 98},   {74, 0, 115}, {75, 0, 121}, {75, 1, 116}, {75, 3, 118}, {75, 5, 120},
        {75, 6, 13}, {75, 255, 13},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemIcon(c.value, c.options), c.slot) << int(c.value) << "/" << int(c.options);
    // A value no block or item has shows the white square.
    for (int v = 0; v < 256; v++)
        if (!IsAssignedValue(static_cast<uint8_t>(v))) {
            EXPECT_EQ(ItemIcon(static_cast<uint8_t>(v), 0), SLOT_WHITE_SQUARE) << v;
        }
}

// The crosshair is ten 2x2 pieces, alternating upright and across. The upright runs at x 399 over
// y 277 to 285, and the across runs at y 281 over x 395 to 403. Piece pair 2 lands on (399,281)
// twice, the plus's centre.
TEST_F(Hud, CrosshairIsAPlusOfTwoPixelPieces)
{
    struct Case {
        uint8_t state;
        std::function<void()> draw;
        int slot;
        uint32_t colour;
    } cases[] = {
        {STATE_PLAYING, DrawPlayingOverlay, 12, 0x7FFFFFFF},
        {STATE_DEATH, DrawDeathScreen, 13, 0x88FFFFFF},
    };
    for (const Case& c : cases) {
        ChangeScreen(c.state);
        Draw(c.draw);
        std::vector<RecordedCall> pieces = SpritesOfSize(2);
        ASSERT_EQ(pieces.size(), 10u);
        for (int i = 0; i < 5; i++) {
            const RecordedCall& upright = pieces[2 * i];
            const RecordedCall& across = pieces[2 * i + 1];
            EXPECT_EQ(upright.x, 399);
            EXPECT_EQ(upright.y, 277 + 2 * i);
            EXPECT_EQ(across.x, 395 + 2 * i);
            EXPECT_EQ(across.y, 281);
        }
        for (const RecordedCall& piece : pieces) {
            EXPECT_EQ(piece.slot, c.slot);
            EXPECT_EQ(piece.value, c.colour);
            EXPECT_EQ(piece.h, 2);
        }
        // Drawn first (after the death screen's clear), at scale 1.
        EXPECT_EQ(calls_[1].kind, c.state == STATE_DEATH ? CallKind::Clear : CallKind::SpriteBegin);
    }
}

// Cells sit 48 pixels apart: cell 8 is at 188+8*48 = 572. The icon is 2 pixels in from its frame,
// and the count sits 12 right and 20 down from the icon. Screens with more cells stack rows
// upward: inventory cell 35 is two rows above cell 9 (430-96 = 334).
TEST_F(Hud, CellGridPlacesEveryScreensCells)
{
    struct Case {
        uint8_t state;
        int cells;
        int cell;                 // the cell whose place is checked
        int32_t frameX, frameY;   // where its frame would go
        int32_t iconX, iconY, countX, countY;
    } cases[] = {
        {STATE_PLAYING, 9, 0, 188, 518, 190, 520, 202, 540},
        {STATE_PLAYING, 9, 8, 572, 518, 574, 520, 586, 540},
        {STATE_DEATH, 9, 0, 188, 478, 190, 480, 202, 500},
        {STATE_DEATH, 9, 8, 572, 478, 574, 480, 586, 500},
        {STATE_INVENTORY, 36, 9, 188, 430, 190, 432, 202, 452},
        {STATE_INVENTORY, 36, 35, 572, 334, 574, 336, 586, 356},
        {STATE_CHEST, 63, 36, 188, 238, 190, 240, 202, 260},  // one empty row above the inventory
        {STATE_CHEST, 63, 62, 572, 142, 574, 144, 586, 164},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " cell " << c.cell);
        ChangeScreen(c.state);
        // Every other cell holds one dirt, which prints no count, so the torch's "7" is the only
        // text.
        for (int i = 0; i < NumCells; i++) SetCell(i, {ID_DIRT, 0, 1});
        SetCell(c.cell, {ID_TORCH, 0, 7});
        // The cursor on the checked cell, whichever variable the screen reads.
        SelectCell(static_cast<uint8_t>(c.cells == 9 ? c.cell : 0));
        SetItemCursor(static_cast<uint8_t>(c.cell));
        Draw(CreateCells);

        std::vector<RecordedCall> icons = SpritesOfSize(32);
        ASSERT_EQ(icons.size(), static_cast<size_t>(c.cells));
        // Each icon gets its own sprite batch, so there is one SpriteBegin per cell.
        EXPECT_EQ(Of(CallKind::SpriteBegin).size(), static_cast<size_t>(c.cells));
        // Slot 29 is the torch's icon, the same slot the recipe list uses for torches.
        EXPECT_EQ(icons[c.cell].slot, 29);
        EXPECT_EQ(icons[c.cell].x, c.iconX);
        EXPECT_EQ(icons[c.cell].y, c.iconY);
        EXPECT_EQ(icons[c.cell].h, 32);
        std::vector<RecordedCall> frames = SpritesOfSize(36);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].x, c.frameX);
        EXPECT_EQ(frames[0].y, c.frameY);
        RecordedCall count = Text("7");
        EXPECT_EQ(count.x, c.countX);
        EXPECT_EQ(count.y, c.countY);
        // Doubled for the cells, back to 1 afterwards.
        std::vector<RecordedCall> scales = Of(CallKind::SpriteScale);
        ASSERT_EQ(scales.size(), 2u);
        EXPECT_EQ(scales[0].f, 2.0f);
        EXPECT_EQ(scales[1].f, 1.0f);
    }
}

// Only cells holding more than one item print a count. Cell 1 prints "2" at 188+48+14 = 250 and
// cell 2 prints "250" at 298. Cell 20 is past the nine hot-bar cells these screens draw.
TEST_F(Hud, CountsShowOnlyForMoreThanOneItem)
{
    SetCell(0, {ID_DIRT, 0, 1});
    SetCell(1, {ID_DIRT, 0, 2});
    SetCell(2, {ID_COAL, 0, 250});
    SetCell(3, {});
    SetCell(20, {ID_COAL, 0, 9});  // off the hot-bar
    for (uint8_t state : {STATE_PLAYING, STATE_DEATH}) {
        ChangeScreen(state);
        Draw(CreateCells);
        std::vector<RecordedCall> texts = Of(CallKind::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "2");
        EXPECT_EQ(texts[0].x, 250);
        EXPECT_EQ(texts[1].text, "250");
        EXPECT_EQ(texts[1].x, 298);
        // In play the count's black is partly see-through (top byte 0xCF), and on the death screen
        // it is opaque.
        uint32_t colour = state == STATE_PLAYING ? 0xCF000000 : 0xFF000000;
        for (const RecordedCall& text : texts) EXPECT_EQ(text.value, colour);
    }
}

TEST_F(Hud, CursorAndPickedFramesByScreen)
{
    SetCell(4, {ID_BRICKS, 3, 1});
    SelectCell(3);
    SetItemCursor(5);
    SetPickedCell(7);

    // Playing: the white hot-bar frame on the held cell; icons slightly see-through.
    ChangeScreen(STATE_PLAYING);
    Draw(CreateCells);
    std::vector<RecordedCall> frames = SpritesOfSize(36);
    ASSERT_EQ(frames.size(), 1u);
    // In play the hot-bar frame follows SelectCell 3, so it sits at 188+3*48 = 332. The item
    // cursor at 5 and the picked cell 7 draw nothing here.
    EXPECT_EQ(frames[0].slot, 122);
    EXPECT_EQ(frames[0].value, 0xAFFFFFFFu);
    EXPECT_EQ(frames[0].x, 332);
    for (const RecordedCall& icon : SpritesOfSize(32)) EXPECT_EQ(icon.value, 0xCFFFFFFFu);
    // Bricks with options 3 show slot 118, the same silver-bricks icon the recipe list picks by
    // options.
    EXPECT_EQ(SpritesOfSize(32)[4].slot, 118);

    // Death screen: the green frame on the held cell.
    ChangeScreen(STATE_DEATH);
    Draw(CreateCells);
    frames = SpritesOfSize(36);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].slot, 45);
    EXPECT_EQ(frames[0].value, White);
    EXPECT_EQ(frames[0].x, 332);
    for (const RecordedCall& icon : SpritesOfSize(32)) EXPECT_EQ(icon.value, White);

    // Inventory: green on the cursor, dark blue on the picked cell.
    ChangeScreen(STATE_INVENTORY);
    Draw(CreateCells);
    frames = SpritesOfSize(36);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].slot, 45);
    // The inventory's cursor frame follows the item cursor, not SelectCell.
    EXPECT_EQ(frames[0].x, 188 + 48 * 5);
    EXPECT_EQ(frames[1].slot, 14);
    EXPECT_EQ(frames[1].x, 188 + 48 * 7);

    // Cursor on the picked cell: the green frame is drawn over the blue one.
    SetItemCursor(7);
    ChangeScreen(STATE_CHEST);
    Draw(CreateCells);
    frames = SpritesOfSize(36);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].slot, 14);
    EXPECT_EQ(frames[1].slot, 45);
    EXPECT_EQ(frames[1].x, frames[0].x);
}

// The player owns 36 cells, counted from the start. Cell 40 lies past them, so it never changes
// the message.
TEST_F(Hud, FreeSpaceMessageCountsThePlayersCellsOnly)
{
    struct Case {
        int occupied;  // cells 0..occupied-1 hold something
        uint8_t lang;
        const char* text;
        uint8_t freeCells;
    } cases[] = {
        {0, 2, "Free remaining spaces: 36", 36},
        {35, 2, "Free remaining spaces: 1", 1},
        {36, 2, "Full inventory!", 0},
        {35, 1, "Spazi liberi rimasti: 1", 1},
        {36, 1, "Inventario pieno!", 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < NumCells; i++) SetCell(i, i < c.occupied ? _INVENTORY{ID_DIRT, 0, 1} : _INVENTORY{});
        // The open chest's cells never count, full or empty.
        SetCell(40, {ID_DIRT, 0, 1});
        SetLanguage(c.lang);
        // 99 is a value no recount could give, which exposes any write to FreeCells by the
        // drawing.
        SetFreeCells(99);
        Draw(DrawPlayingOverlay);
        RecordedCall message = Text(c.text);
        EXPECT_EQ(message.x, 340);
        EXPECT_EQ(message.y, 500);
        EXPECT_EQ(message.value, 0xAFFFFFFFu);
        EXPECT_EQ(FreeCells, 99) << "drawing counts for itself and leaves the input step's count";
    }
}

// With the overlay hidden, only the scene's own begin and end are recorded, even with the debug
// lines and the panel switched on.
TEST_F(Hud, HiddenOverlayDrawsNothingAndKeepsTheLastFreeCount)
{
    ShowOverlay(0);
    ShowDebugOverlay(1);
    ShowRecipePanel(1);
    SetFreeCells(7);  // every cell is empty, so a recount would give 36
    Draw(DrawPlayingOverlay);
    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[0].kind, CallKind::BeginScene);
    EXPECT_EQ(calls_[1].kind, CallKind::EndScene);
    EXPECT_EQ(FreeCells, 7);
}

// Floats print with six decimals, so 1.5f appears as 1.500000.
TEST_F(Hud, DebugLinesShowTheStateWhenOn)
{
    SetSeed(1234567);
    SetCollide(3);
    TurnCamera(1.5f, -0.25f);
    SetNewBlockFace(4);
    ClearPolygonCount();
    CountPolygons(5120);
    PlaceCamera(500.5f, 101.0f, 2.25f);
    SetDayTime(180, 17);
    SetTimeLuminance(0.75f);
    SetMining(1);
    struct Line {
        int32_t x, y;
        const char* text;
    } lines[] = {
        {655, 530, "Seed: 1234567"},
        {10, 490, "Collide: 3"},
        {10, 510, "xzRotCamera: 1.500000, yRotCamera: -0.250000"},
        {10, 530, "NewBlock: 4"},
        {10, 550, "Polygons: 5120"},
        {200, 550, "Position: 500.500000, 101.000000, 2.250000"},
        {690, 490, "DayTime: 180"},
        {670, 510, "SubDayTime: 17"},
        {630, 470, "TimeLuminance: 0.750000"},
        {10, 470, "Mining: 1"},
    };

    ShowDebugOverlay(0);
    Draw(DrawPlayingOverlay);
    for (const Line& line : lines) EXPECT_FALSE(HasText(line.text)) << line.text;

    ShowDebugOverlay(1);
    Draw(DrawPlayingOverlay);
    for (const Line& line : lines) {
        RecordedCall text = Text(line.text);
        EXPECT_EQ(text.x, line.x) << line.text;
        EXPECT_EQ(text.y, line.y) << line.text;
        EXPECT_EQ(text.value, 0x7FFFFFFFu) << line.text;
    }

    // The death screen keeps the first six.
    ChangeScreen(STATE_DEATH);
    Draw(DrawDeathScreen);
    // The death screen keeps the first six entries of the table, Seed through Position, and drops
    // the day, luminance and mining lines.
    for (int i = 0; i < 10; i++) EXPECT_EQ(HasText(lines[i].text), i < 6) << lines[i].text;
}

// Selections -1 and 0 over an empty list both give just the one centred line. The last scale call
// is 1, so the panel leaves the scale as it found it.
TEST_F(Hud, RecipePanelWithNothingToCraftShowsOnlyItsLine)
{
    OfferRecipes(nullptr, 0);
    for (int32_t selected : {-1, 0}) {
        SetSelectedRecipe(selected);
        Draw(DrawRecipePanel);
        EXPECT_TRUE(Of(CallKind::SpriteDraw).empty());
        std::vector<RecordedCall> texts = Of(CallKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "No item to craft.");
        EXPECT_EQ(texts[0].x, 360);
        EXPECT_EQ(texts[0].y, 300);
        EXPECT_EQ(texts[0].value, White);
        EXPECT_EQ(Of(CallKind::SpriteScale).back().f, 1.0f);
    }
    // Shown from the overlay when the panel is on, in the current language.
    SetLanguage(1);
    ShowRecipePanel(1);
    Draw(DrawPlayingOverlay);
    EXPECT_TRUE(HasText("Nessun oggetto da craftare."));
    ShowRecipePanel(0);
    Draw(DrawPlayingOverlay);
    EXPECT_FALSE(HasText("Nessun oggetto da craftare."));
}

// Three recipes are offered: a workbench from four raw wood, five torches from stick and coal, and
// two bricks with options 3 from planks, coal and stick.
class HudRecipes : public Hud {
protected:
    void SetUp() override
    {
        Hud::SetUp();
        const _RECIPE offered[] = {
            MakeRecipe({ID_WORKBENCH, 0, 1}, {{ID_RAW_WOOD, 0, 4}}),
            MakeRecipe({ID_TORCH, 0, 5}, {{ID_STICK, 0, 1}, {ID_COAL, 0, 1}}),
            MakeRecipe({ID_BRICKS, 3, 2}, {{ID_PLANKS, 0, 2}, {ID_COAL, 0, 3}, {ID_STICK, 0, 1}}),
        };
        OfferRecipes(offered, 3);
    }
};

// List rows sit at y = 284 + 48*(index - selected), and each fades with its distance from the
// middle. Ingredients run right from x 432 in steps of 48. The line is centred on 400: 20
// characters give 400-70 = 330.
TEST_F(HudRecipes, SelectedRecipeSitsInTheMiddleWithItsNeighboursFading)
{
    SetSelectedRecipe(1);
    Draw(DrawRecipePanel);
    // List column: above, framed in the middle, below.
    std::vector<RecordedCall> frames = SpritesOfSize(36);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].slot, 45);
    EXPECT_EQ(frames[0].x, 382);
    EXPECT_EQ(frames[0].y, 282);
    std::vector<RecordedCall> icons = SpritesOfSize(32);
    ASSERT_EQ(icons.size(), 5u);  // three in the list, two ingredients
    struct Icon {
        int slot;
        int32_t x, y;
        uint32_t colour;
    } expected[] = {
        {49, 384, 236, 0xAAFFFFFF},  // workbench
        {29, 384, 284, White},       // torch
        {118, 384, 332, 0xAAFFFFFF}, // silver bricks, by their options
        {28, 432, 284, White},       // stick
        {60, 480, 284, White},       // coal
    };
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(icons[i].slot, expected[i].slot) << i;
        EXPECT_EQ(icons[i].x, expected[i].x) << i;
        EXPECT_EQ(icons[i].y, expected[i].y) << i;
        EXPECT_EQ(icons[i].value, expected[i].colour) << i;
    }
    // Each icon in its own sprite pair.
    EXPECT_EQ(Of(CallKind::SpriteBegin).size(), 5u);
    // Output counts beside the list icons; no count for single ingredients.
    RecordedCall torches = Text("5");
    EXPECT_EQ(torches.x, 402);
    EXPECT_EQ(torches.y, 304);
    EXPECT_EQ(torches.value, 0xFF000000u);
    RecordedCall bricks = Text("2");
    EXPECT_EQ(bricks.y, 352);
    EXPECT_FALSE(HasText("1"));
    RecordedCall line = Text("Torch = Stick + Coal");
    EXPECT_EQ(line.x, 400 - 7 * 20 / 2);
    EXPECT_EQ(line.y, 267);
    EXPECT_EQ(line.value, White);
    EXPECT_FALSE(HasText("No item to craft."));
}

TEST_F(HudRecipes, EdgesOfTheListAndIngredientCounts)
{
    // Two entries below the last: the list shows only what exists.
    SetSelectedRecipe(2);
    SetLanguage(1);
    Draw(DrawRecipePanel);
    std::vector<RecordedCall> icons = SpritesOfSize(32);
    ASSERT_EQ(icons.size(), 6u);
    // Entry 0 is two rows above selection 2: 284-96 = 188. Two rows away it fades to a top byte of
    // 0x55.
    EXPECT_EQ(icons[0].y, 284 - 96);
    EXPECT_EQ(icons[0].value, 0x55FFFFFFu);
    EXPECT_EQ(icons[2].slot, 118);
    EXPECT_EQ(icons[2].y, 284);
    // The output's count in the list, then the ingredients' beside their icons.
    std::vector<int32_t> twos;
    for (const RecordedCall& text : Of(CallKind::Text))
        if (text.text == "2") twos.push_back(text.x);
    // The first "2" is the bricks' output count in the list (402). The second is the planks' count
    // beside the first ingredient icon, 432+18 = 450.
    EXPECT_EQ(twos, (std::vector<int32_t>{402, 450}));
    RecordedCall coal = Text("3");
    EXPECT_EQ(coal.x, 450 + 48);
    EXPECT_EQ(coal.y, 304);
    EXPECT_TRUE(HasText("Mattoni d'argento = Legno lavorato + Carbone + Bastone"));

    // One recipe, selected: alone and framed in the middle.
    OfferRecipes(Recipes, 1);
    SetSelectedRecipe(0);
    Draw(DrawRecipePanel);
    ASSERT_EQ(SpritesOfSize(36).size(), 1u);
    icons = SpritesOfSize(32);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].x, 384);
    EXPECT_EQ(icons[0].y, 284);
    EXPECT_EQ(icons[1].x, 432);
}

// With selection -1 the row formula puts entry 0 at 284+48 = 332 and entry 1 at 380. The middle
// stays empty, with no frame, ingredients or line.
TEST_F(HudRecipes, ASelectionThatNamesNoEntryShowsNoIngredientsNorLine)
{
    // The list has just grown from empty: the selection is still -1 for a frame.
    SetSelectedRecipe(-1);
    Draw(DrawRecipePanel);
    EXPECT_TRUE(SpritesOfSize(36).empty());
    std::vector<RecordedCall> icons = SpritesOfSize(32);
    ASSERT_EQ(icons.size(), 2u);  // entries 0 and 1 below the empty middle
    EXPECT_EQ(icons[0].y, 332);
    EXPECT_EQ(icons[1].y, 380);
    for (const RecordedCall& text : Of(CallKind::Text)) EXPECT_EQ(text.text.find('='), std::string::npos);
    EXPECT_FALSE(HasText("No item to craft."));

    // The list has just shrunk below the selection.
    OfferRecipes(Recipes, 1);
    // Selection 3 puts entry 0 three rows above the middle, past the two rows shown on each side.
    // Nothing is drawn, not even the empty-list line.
    SetSelectedRecipe(3);
    Draw(DrawRecipePanel);
    EXPECT_TRUE(Of(CallKind::SpriteDraw).empty());
    EXPECT_TRUE(Of(CallKind::Text).empty());
}

// The clear takes the sky colour built from the colour and luminance set here, not black. The
// death line is drawn even with the overlay hidden.
TEST_F(Hud, DeathScreenClearsToTheSkyAndAlwaysShowsItsLine)
{
    ChangeScreen(STATE_DEATH);
    SetTimeLuminance(1.0f);
    SetSkyColour(75.0f, 125.0f, 245.0f);
    ShowDebugOverlay(1);
    ShowRecipePanel(1);
    SetFreeCells(7);
    SetCell(0, {ID_DIRT, 0, 3});

    ShowOverlay(0);
    Draw(DrawDeathScreen);
    std::vector<RecordedCall> clears = Of(CallKind::Clear);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].value, SkyColour());
    EXPECT_NE(SkyColour(), 0xFF000000u);
    EXPECT_TRUE(Of(CallKind::SpriteDraw).empty());
    std::vector<RecordedCall> texts = Of(CallKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "You died. Press Enter to continue . . .");
    EXPECT_EQ(texts[0].x, 250);
    EXPECT_EQ(texts[0].y, 450);
    EXPECT_EQ(texts[0].value, White);

    // With the overlay: crosshair, hot-bar, footer; no free-space message, no panel.
    ShowOverlay(1);
    SetLanguage(1);
    Draw(DrawDeathScreen);
    EXPECT_EQ(Of(CallKind::Clear).size(), 1u);
    EXPECT_EQ(SpritesOfSize(2).size(), 10u);
    EXPECT_EQ(SpritesOfSize(32).size(), 9u);
    EXPECT_EQ(SpritesOfSize(32)[0].y, 480);
    EXPECT_EQ(Text("3").y, 500);
    EXPECT_TRUE(HasText("Sei morto. Premi Enter per continuare . . ."));
    EXPECT_TRUE(HasText("FPS: 0"));
    EXPECT_FALSE(HasText("Nessun oggetto da craftare."));
    // rfind with position 0 tests for a prefix, so no text may begin with "Spazi".
    for (const RecordedCall& text : Of(CallKind::Text)) EXPECT_NE(text.text.rfind("Spazi", 0), 0u) << text.text;
    EXPECT_EQ(FreeCells, 7);
}

TEST_F(Hud, PlayingOverlayDrawsItsPartsInOrder)
{
    ShowDebugOverlay(1);
    ShowRecipePanel(1);
    Draw(DrawPlayingOverlay);
    std::vector<std::string> texts = headless::Texts();
    ASSERT_FALSE(texts.empty());
    // Crosshair first, footer last.
    EXPECT_EQ(SpritesOfSlot(12).size(), 10u);
    // calls_[0] is BeginScene and calls_[1] is the crosshair's SpriteBegin, so the first piece is
    // call 2.
    EXPECT_EQ(calls_[2].kind, CallKind::SpriteDraw);
    EXPECT_EQ(calls_[2].slot, 12);
    // Two texts follow "FPS: 0", so it sits third from the end.
    EXPECT_EQ(texts[texts.size() - 3], "FPS: 0");
    // This gives the index of the first match, or the list's size when there is none.
    auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
    EXPECT_LT(at("Seed: 0"), at("Free remaining spaces: 36"));
    EXPECT_LT(at("Free remaining spaces: 36"), at("No item to craft."));
    EXPECT_LT(at("No item to craft."), at("FPS: 0"));
}

// Every screen's texts with the footer, in both languages: the footer's name
// and version overlap none of them.
TEST_F(Hud, FooterOverlapsNoTextOfAnyScreen)
{
    // Everything on, with the widest values the overlay can print.
    ShowDebugOverlay(1);
    ShowRecipePanel(1);
    SetSeed(2147483647);
    SetCollide(255);
    SetNewBlockFace(255);
    SetMining(255);
    ClearPolygonCount();
    CountPolygons(2147483647);
    TurnCamera(-3.1415927f, -1.5707964f);
    PlaceCamera(999.999f, 199.999f, 999.999f);
    SetDayTime(239, 239);
    SetTimeLuminance(0.5625f);
    SetFrameRate(1000);
    for (int i = 0; i < NumCells; i++) SetCell(i, {ID_COAL, 0, 250});
    const _RECIPE widest = MakeRecipe({ID_BRICKS, 5, 250}, {{ID_ARGENTITE, 0, 250}, {ID_COAL, 0, 250}, {ID_GOLD_ORE, 0, 250},
                                                            {ID_SPERRYLITE, 0, 250}, {ID_CEMENTITE, 0, 250}});
    const _RECIPE offered[] = {widest, widest, widest};
    OfferRecipes(offered, 3);
    SetSelectedRecipe(1);
    SetLoadingText("Formazione degli alberi...");
    // An empty Mondo1.data is left in the test folder, so the world-slot screen draws with that
    // file present.
    dir_.Write("Mondo1.data", {});

    struct Screen {
        const char* name;
        uint8_t state;
        std::function<void()> draw;
    } screens[] = {
        {"start", STATE_START_MENU, DrawStartMenu},
        {"options", STATE_OPTIONS, DrawOptionsMenu},
        {"quit", STATE_QUIT, DrawQuitMenu},
        {"pause", STATE_PAUSE, DrawPauseMenu},
        {"slots", STATE_WORLD_SLOTS, DrawWorldSlotMenu},
        {"progress", STATE_PROGRESS, [] { SetNewGameRunning(true); DrawProgressScreen(); SetNewGameRunning(false); }},
        {"saving", STATE_PROGRESS, [] { SetSaving(true); DrawProgressScreen(); SetSaving(false); }},
        {"playing", STATE_PLAYING, DrawPlayingOverlay},
        {"death", STATE_DEATH, DrawDeathScreen},
        {"inventory", STATE_INVENTORY, [] { CreateCells(); DrawFooter(FPS); }},
        {"chest", STATE_CHEST, [] { CreateCells(); DrawFooter(FPS); }},
    };
    for (uint8_t lang : {1, 2}) {
        SetLanguage(lang);
        for (const Screen& screen : screens) {
            ChangeScreen(screen.state);
            Draw(screen.draw);
            std::vector<RecordedCall> footer, others;
            for (const RecordedCall& text : Of(CallKind::Text)) {
                // The footer is the two texts that are exactly "Quarrow" or start with "Version".
                // Every other text is checked against them.
                bool ours = text.text == "Quarrow" || text.text.rfind("Version", 0) == 0;
                (ours ? footer : others).push_back(text);
            }
            ASSERT_EQ(footer.size(), 2u) << screen.name;
            EXPECT_FALSE(Overlap(InkOf(footer[0]), InkOf(footer[1]))) << screen.name;
            for (const RecordedCall& mine : footer) {
                // Inside the screen, with the clipping rectangle too.
                EXPECT_LE(mine.y + mine.h, 600) << screen.name;
                for (const RecordedCall& other : others)
                    EXPECT_FALSE(Overlap(InkOf(mine), InkOf(other))) << screen.name << ": " << mine.text << " / " << other.text;
            }
        }
    }
}

// The overlay's lines (debug, free space, recipe line, death line, footer)
// stay clear of one another; the item counts belong to their icons.
TEST_F(Hud, OverlayLinesDoNotOverlapEachOther)
{
    ShowDebugOverlay(1);
    ShowRecipePanel(1);
    SetSeed(2147483647);
    TurnCamera(-3.1415927f, -1.5707964f);
    PlaceCamera(999.999f, 199.999f, 999.999f);
    SetTimeLuminance(0.5625f);
    SetDayTime(239, 239);
    const _RECIPE workbench = MakeRecipe({ID_WORKBENCH, 0, 1}, {{ID_RAW_WOOD, 0, 4}});
    OfferRecipes(&workbench, 1);
    for (uint8_t lang : {1, 2}) {
        SetLanguage(lang);
        for (uint8_t state : {STATE_PLAYING, STATE_DEATH}) {
            ChangeScreen(state);
            Draw(state == STATE_PLAYING ? DrawPlayingOverlay : DrawDeathScreen);
            std::vector<RecordedCall> lines;
            for (const RecordedCall& text : Of(CallKind::Text))
                if (text.text.find_first_not_of("0123456789") != std::string::npos) lines.push_back(text);
            // At least nine lines must be compared, so an empty or cut-short overlay cannot pass
            // without checking anything.
            ASSERT_GE(lines.size(), 9u);
            for (size_t i = 0; i < lines.size(); i++)
                for (size_t j = i + 1; j < lines.size(); j++)
                    EXPECT_FALSE(Overlap(InkOf(lines[i]), InkOf(lines[j]))) << lines[i].text << " / " << lines[j].text;
        }
    }
}
