#include "game/crafting.h"

#include "core/catalogue.h"
#include "core/state.h"
#include "core/world.h"
#include "game/controls.h"
#include "game/input.h"
#include "game/items.h"
#include "platform/platform.h"

namespace {
struct CraftingState {
    uint8_t IsNearCrafting = 0;
    uint8_t IsNearFurnace = 0;
    uint8_t IsNearAnvil = 0;
    _RECIPE Recipes[MaxRecipes] = {};
    int32_t NumRecipes = 0;
};
CraftingState crafting;
} // namespace
const uint8_t& IsNearCrafting = crafting.IsNearCrafting;
const uint8_t& IsNearFurnace = crafting.IsNearFurnace;
const uint8_t& IsNearAnvil = crafting.IsNearAnvil;
const _RECIPE (&Recipes)[MaxRecipes] = crafting.Recipes;
const int32_t& NumRecipes = crafting.NumRecipes;

void ResetCraftingState()
{
    crafting = CraftingState{};
}

namespace {

constexpr int StationReach = 3;
// Holding Enter crafts again after this long.
constexpr int32_t CraftGate = 150;

// Truncated like a cast, but a camera position the grid could never hold
// (not finite, or absurdly far off) finds nothing instead of overflowing.
bool TruncatedCamera(int& x, int& y, int& z)
{
    const float limit = 1.0e6f;
    const float position[3] = {xTransCamera, yTransCamera, zTransCamera};
    for (float v : position)
        if (!(v > -limit && v < limit)) return false;
    x = static_cast<int>(xTransCamera);
    y = static_cast<int>(yTransCamera);
    z = static_cast<int>(zTransCamera);
    return true;
}

int32_t TotalHeld(uint8_t value)
{
    int32_t total = 0;
    for (int i = 0; i < PlayerCells; i++)
        if (Cells[i].BlockValue == value) total += Cells[i].Quantity;
    return total;
}

void AddAvailable(const _RECIPE* table, int count)
{
    for (int r = 0; r < count; r++)
        if (crafting.NumRecipes < MaxRecipes && IsRecipeAvailable(table[r])) crafting.Recipes[crafting.NumRecipes++] = table[r];
}

// Takes `need` of `value` from the lowest cells first; an emptied cell is
// cleared whatever options it had.
void Consume(uint8_t value, int32_t need)
{
    for (int i = 0; i < PlayerCells && need > 0; i++) {
        const _INVENTORY& cell = Cells[i];
        if (cell.BlockValue != value) continue;
        if (cell.Quantity >= need) {
            SetCellQuantity(i, static_cast<uint8_t>(cell.Quantity - need));
            if (cell.Quantity == 0) ClearCell(i);
            return;
        }
        need -= cell.Quantity;
        ClearCell(i);
    }
}

void SelectRecipe()
{
    if (ActionHeld(ACT_RECIPE_UP) && MenuGateOpen()) {
        SetSelectedRecipe(SelectedRecipe - 1);
        NoteMenuAction();
    }
    if (ActionHeld(ACT_RECIPE_DOWN) && MenuGateOpen()) {
        SetSelectedRecipe(SelectedRecipe + 1);
        NoteMenuAction();
    }
    if (SelectedRecipe < 0) SetSelectedRecipe(0);
    if (SelectedRecipe > crafting.NumRecipes - 1) SetSelectedRecipe(crafting.NumRecipes - 1); // -1 for an empty list
}

// Ingredients first, then the products one by one by the stacking rule;
// products with no place left are lost.
void Craft(const _RECIPE& recipe)
{
    for (int s = 0; s < recipe.NumIngredients && s < MaxIngredients; s++)
        Consume(recipe.Ingredient[s].BlockValue, recipe.Ingredient[s].Quantity);
    for (int n = 0; n < recipe.Product.Quantity; n++)
        AddItem(recipe.Product.BlockValue, recipe.Product.BlockOptions);
}

} // namespace

void FindStations()
{
    crafting.IsNearCrafting = crafting.IsNearFurnace = crafting.IsNearAnvil = 0;
    int cx, cy, cz;
    if (World == nullptr || !TruncatedCamera(cx, cy, cz)) return;
    // x and z wrap: a station across the seam is as near as any other.
    for (int i = cx - StationReach; i <= cx + StationReach; i++) {
        for (int j = cy - StationReach; j <= cy + StationReach; j++) {
            if (j < 0 || j >= WorldSizeY) continue;
            for (int k = cz - StationReach; k <= cz + StationReach; k++) {
                switch (StationOf(World[FoldAnyIndex(i)][j][FoldAnyIndex(k)].BlockValue)) {
                case STATION_WORKBENCH: crafting.IsNearCrafting = 1; break;
                case STATION_FURNACE: crafting.IsNearFurnace = 1; break;
                case STATION_ANVIL: crafting.IsNearAnvil = 1; break;
                default: break;
                }
            }
        }
    }
}

bool IsRecipeAvailable(const _RECIPE& recipe)
{
    if (recipe.NumIngredients == 0) return false;
    for (int s = 0; s < recipe.NumIngredients && s < MaxIngredients; s++)
        if (TotalHeld(recipe.Ingredient[s].BlockValue) < recipe.Ingredient[s].Quantity) return false;
    return true;
}

void CreateRecipeList()
{
    FindStations();
    crafting.NumRecipes = 0;
    AddAvailable(ByHandRecipes, NumByHandRecipes);
    if (crafting.IsNearCrafting) AddAvailable(CraftingRecipes, NumCraftingRecipes);
    if (crafting.IsNearFurnace) AddAvailable(FurnaceRecipes, NumFurnaceRecipes);
    if (crafting.IsNearAnvil) AddAvailable(AnvilRecipes, NumAnvilRecipes);
}

void KeysRecipes()
{
    // Built here as well as for the panel, so a craft always works from
    // what the inventory holds now, overlay shown or not.
    CreateRecipeList();
    SelectRecipe();
    // The free cells are counted now: the count the frame began with misses
    // a cell that mining filled earlier in this step.
    if (ActionHeld(ACT_CRAFT) && crafting.NumRecipes > 0 && CountFreeCells() != 0 && RepeatDue(MenuDelay, CraftGate)) {
        Craft(crafting.Recipes[SelectedRecipe]);
        AudioPlay(SND_CRAFT);
        NoteMenuAction();
    }
}

void OfferRecipes(const _RECIPE* recipes, int32_t count)
{
    crafting.NumRecipes = count < MaxRecipes ? count : MaxRecipes;
    for (int32_t r = 0; r < crafting.NumRecipes; r++) crafting.Recipes[r] = recipes[r];
}
