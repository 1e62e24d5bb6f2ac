#include "app/hud.h"

#include <cstdio>
#include <cstdlib>

#include "app/text.h"
#include "app/session.h"
#include "core/catalogue.h"
#include "core/recipes.h"
#include "core/state.h"
#include "game/crafting.h"
#include "game/inventory.h"
#include "game/items.h"
#include "platform/platform.h"
#include "render/scene.h"
#include "render/block.h"
#include "game/playing.h"
#include "game/inventory.h"

namespace {

const uint32_t Opaque = 0xFFFFFFFF;
const uint32_t OverlayTextColour = 0x7FFFFFFF;
const uint32_t CountColour = 0xFF000000;

// Under the doubling sprite transform the centre is minus half the screen position.
void DrawDoubled(int slot, int32_t size, int32_t x, int32_t y, uint32_t colour)
{
    SpriteDraw(slot, 0, 0, size, size, -x / 2.0f, -y / 2.0f, colour);
}

// The black count sits on the icon's lower edge, where dark icons (coal,
// wood, a furnace) would swallow it: on the item screens, where stacks are
// counted, a pale plate under the digits keeps it readable.
void DrawCountPlate(int32_t x, int32_t y, uint8_t quantity)
{
    int32_t digits = quantity >= 100 ? 3 : quantity >= 10 ? 2 : 1;
    // Source pixels are doubled: 6 a digit and a margin, over the digits' ink,
    // ending on the icon's lower edge so that the frame below stays whole.
    SpriteDraw(SLOT_WHITE_SQUARE, 0, 0, 3 * digits + 2, 5, -(x - 1) / 2.0f, -(y + 2) / 2.0f, 0xCCFFFFFF);
}

void DrawCrosshair(int slot, uint32_t colour)
{
    SpriteBegin();
    for (int i = 0; i < 5; i++) {
        SpriteDraw(slot, 0, 0, 2, 2, -399.0f, -(277.0f + 2 * i), colour);
        SpriteDraw(slot, 0, 0, 2, 2, -(395.0f + 2 * i), -281.0f, colour);
    }
    SpriteEnd();
}

// The first six lines are the ones the death screen keeps.
void DrawDebugLines(bool all)
{
    D3DPrint(655, 530, OverlayTextColour, "Seed: %d", Seed);
    D3DPrint(10, 490, OverlayTextColour, "Collide: %d", Collide);
    D3DPrint(10, 510, OverlayTextColour, "xzRotCamera: %f, yRotCamera: %f", xzRotCamera, yRotCamera);
    D3DPrint(10, 530, OverlayTextColour, "NewBlock: %d", NewBlock);
    D3DPrint(10, 550, OverlayTextColour, "Polygons: %d", Polygons);
    D3DPrint(200, 550, OverlayTextColour, "Position: %f, %f, %f", xTransCamera, yTransCamera, zTransCamera);
    if (!all) return;
    D3DPrint(690, 490, OverlayTextColour, "DayTime: %d", DayTime);
    D3DPrint(670, 510, OverlayTextColour, "SubDayTime: %d", SubDayTime);
    D3DPrint(630, 470, OverlayTextColour, "TimeLuminance: %f", TimeLuminance);
    D3DPrint(10, 470, OverlayTextColour, "Mining: %d", IsMining);
}

// Counted afresh: the input step's `FreeCells` was taken before it mined,
// placed and crafted.
void DrawFreeSpace()
{
    const uint32_t Colour = 0xAFFFFFFF;
    uint8_t count = CountFreeCells();
    if (count >= 1) D3DPrint(340, 500, Colour, "%s: %d", Tr("Free remaining spaces", "Spazi liberi rimasti"), count);
    else D3DPrint(340, 500, Colour, "%s!", Tr("Full inventory", "Inventario pieno"));
}

// One icon of the recipe panel with its count, in a sprite pair of its own;
// the highlighted entry gets the cursor frame behind it.
void DrawRecipeIcon(const _INVENTORY& item, int32_t x, int32_t y, uint32_t colour, bool framed)
{
    SpriteBegin();
    DevSetPointFilter();
    if (framed) DrawDoubled(SLOT_CURSOR_FRAME, 18, x - 2, y - 2, Opaque);
    DrawDoubled(ItemIcon(item.BlockValue, item.BlockOptions), 16, x, y, colour);
    SpriteEnd();
    if (item.Quantity > 1) D3DPrint(x + 18, y + 20, CountColour, "%d", item.Quantity);
}

// "Product = first + second + ..." by name, centred above the panel.
void DrawRecipeLine(const _RECIPE& recipe, int ingredients)
{
    char product[32], first[32], more[4][40];
    GetStringFromID(_WORLD{recipe.Product.BlockValue, recipe.Product.BlockOptions}, product);
    GetStringFromID(_WORLD{recipe.Ingredient[0].BlockValue, recipe.Ingredient[0].BlockOptions}, first);
    for (int v = 1; v < MaxIngredients; v++) {
        more[v - 1][0] = '\0';
        if (v >= ingredients) continue;
        char name[32];
        GetStringFromID(_WORLD{recipe.Ingredient[v].BlockValue, recipe.Ingredient[v].BlockOptions}, name);
        snprintf(more[v - 1], sizeof more[v - 1], " + %s", name);
    }
    char line[256];
    snprintf(line, sizeof line, "%s = %s%s%s%s%s", product, first, more[0], more[1], more[2], more[3]);
    D3DPrint(CentredX(line), 267, Opaque, "%s", line);
}

}  // namespace

int ItemIcon(uint8_t value, uint8_t options)
{
    const int slot = IconOf(value, options);
    return slot != SLOT_NONE ? slot : SLOT_WHITE_SQUARE;
}

// --- Cell grid ------------------------------------------------------------------

void CreateCells()
{
    bool playing = State == STATE_PLAYING;
    bool screen = State == STATE_INVENTORY || State == STATE_CHEST;
    int cells = State == STATE_INVENTORY ? 36 : State == STATE_CHEST ? NumCells : 9;
    // The playing hot-bar sits lower, along the bottom edge.
    int32_t frameBase = playing ? 518 : 478;
    int32_t iconBase = playing ? 520 : 480;
    int32_t countBase = playing ? 540 : 500;

    SpriteSetScale(2.0f, 2.0f);
    for (int i = 0; i < cells; i++) {
        int32_t column = i % 9;
        // The chest's rows leave one empty row above the inventory.
        int32_t row = i / 9 + (i > 35 ? 1 : 0);
        int32_t frameX = 188 + 48 * column, frameY = frameBase - 48 * row;
        const _INVENTORY& cell = Cells[i];

        SpriteBegin();
        DevSetPointFilter();
        if (screen && i == SelInventory) DrawDoubled(SLOT_PICKED_FRAME, 18, frameX, frameY, Opaque);
        if ((!screen && i == SelectedCell) || (screen && i == Inventory)) {
            if (playing) DrawDoubled(SLOT_HOT_BAR_FRAME, 18, frameX, frameY, 0xAFFFFFFF);
            else DrawDoubled(SLOT_CURSOR_FRAME, 18, frameX, frameY, Opaque);
        }
        DrawDoubled(ItemIcon(cell.BlockValue, cell.BlockOptions), 16, 190 + 48 * column, iconBase - 48 * row,
                    playing ? 0xCFFFFFFF : Opaque);
        // The pad's throw-away hold rises over the cell in red as it goes on.
        if (screen && i == Inventory && ThrowHold > 0) {
            const int32_t h = 1 + 15 * ThrowHold / 255;
            const int32_t x = 190 + 48 * column, y = iconBase - 48 * row + 2 * (16 - h);
            SpriteDraw(SLOT_WHITE_SQUARE, 0, 0, 16, h, -x / 2.0f, -y / 2.0f, 0xA0D02020);
        }
        if (screen && cell.Quantity > 1) DrawCountPlate(202 + 48 * column, countBase - 48 * row, cell.Quantity);
        SpriteEnd();
        if (cell.Quantity > 1)
            D3DPrint(202 + 48 * column, countBase - 48 * row, playing ? 0xCF000000 : CountColour, "%d",
                     cell.Quantity);
    }
    SpriteSetScale(1.0f, 1.0f);
}

// --- Recipe panel ---------------------------------------------------------------

void DrawRecipePanel()
{
    const uint32_t ListColours[3] = {Opaque, 0xAAFFFFFF, 0x55FFFFFF};
    int32_t count = NumRecipes < 0 ? 0 : (NumRecipes > MaxRecipes ? MaxRecipes : NumRecipes);
    // Wide enough that a selection at either end of its range cannot overflow.
    int64_t selected = SelectedRecipe;

    SpriteSetScale(2.0f, 2.0f);
    // The selected entry in the middle, its neighbours fading out above and below.
    for (int64_t u = selected - 2; u <= selected + 2; u++) {
        if (u < 0) continue;
        if (u > count - 1) break;
        int32_t d = static_cast<int32_t>(u - selected);
        DrawRecipeIcon(Recipes[u].Product, 384, 284 + 48 * d, ListColours[std::abs(d)], d == 0);
    }
    if (count < 1) {
        D3DPrint(360, 300, Opaque, "%s.", Tr("No item to craft", "Nessun oggetto da craftare"));
    } else if (selected >= 0 && selected < count) {
        // For a frame after the list changed the selection may name no entry:
        // then neither ingredients nor a recipe line are shown.
        const _RECIPE& recipe = Recipes[selected];
        int ingredients = recipe.NumIngredients > MaxIngredients ? MaxIngredients : recipe.NumIngredients;
        for (int v = 0; v < ingredients; v++) DrawRecipeIcon(recipe.Ingredient[v], 432 + 48 * v, 284, Opaque, false);
        DrawRecipeLine(recipe, ingredients);
    }
    SpriteSetScale(1.0f, 1.0f);
}

// --- Screens --------------------------------------------------------------------

void DrawPlayingOverlay()
{
    if (DrawSprite != 1) return;
    DrawCrosshair(SLOT_CROSSHAIR, OverlayTextColour);
    CreateCells();
    if (Debug == 1) DrawDebugLines(true);
    DrawFreeSpace();
    if (IsRecipe == 1) DrawRecipePanel();
    DrawFooter(FPS);
}

void DrawDeathScreen()
{
    // The world is not drawn; only the sky behind the overlay.
    DevClear(SkyColour());
    if (DrawSprite == 1) {
        DrawCrosshair(SLOT_WHITE_SQUARE, 0x88FFFFFF);
        CreateCells();
        if (Debug == 1) DrawDebugLines(false);
        DrawFooter(FPS);
    }
    D3DPrint(250, 450, Opaque, "%s . . .", Tr("You died. Press Enter to continue", "Sei morto. Premi Enter per continuare"));
}

void DrawItemScreen()
{
    SpriteBegin();
    SpriteDraw(SLOT_BOARD, 0, 0, 800, 600, 0.0f, 0.0f, 0xFFFFFFFF);
    SpriteEnd();
    CreateCells();
    const uint32_t Black = 0xFF000000;
    D3DPrint(400, 285, Black, "%s", State == STATE_CHEST ? Tr("Chest", "Baule") : Tr("Inventory", "Inventario"));
    char name[32] = "";
    if (Inventory < NumCells) GetStringFromID(_WORLD{Cells[Inventory].BlockValue, Cells[Inventory].BlockOptions}, name);
    D3DPrint(400, 520, Black, "%s", name);
    DrawFooter(FPS);
}
