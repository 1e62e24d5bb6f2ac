// Crafting recipes: the record every recipe table and the offered list use,
// the four tables of what can be made by hand, at a workbench, a furnace and
// an anvil (their sizes, and the list on offer's, follow from the recipes
// written here), and the list of recipes the player can make right now,
// which the recipe panel shows.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/blocks.h"
#include "core/state.h"

// One recipe: up to five ingredients, the product, and how many ingredient
// slots are in use (filled from the first; 0 marks an empty record).
struct _RECIPE {
    _INVENTORY Ingredient[5];  // value, options (0), quantity needed
    _INVENTORY Product;        // value, options, number of items made
    uint8_t NumIngredients;    // 1..5; 0 = empty record
};
static_assert(sizeof(_RECIPE) == 19, "a recipe record is nineteen bytes");

constexpr int MaxIngredients = 5;

// The recipes of each table, in the order the list on offer shows them.
namespace recipetable {

// A quantity of one identifier, written the way a recipe reads: 4 Raw wood.
struct Amount {
    uint8_t quantity;
    uint8_t value;
    uint8_t options = 0;  // only a product carries options (the kind of bricks)
};

template <size_t N>
constexpr _RECIPE Recipe(const Amount (&ingredients)[N], Amount product)
{
    static_assert(N >= 1 && N <= MaxIngredients, "a recipe takes one to five ingredients");
    _RECIPE recipe{};
    for (size_t i = 0; i < N; i++) recipe.Ingredient[i] = {ingredients[i].value, 0, ingredients[i].quantity};
    recipe.Product = {product.value, product.options, product.quantity};
    recipe.NumIngredients = static_cast<uint8_t>(N);
    return recipe;
}

inline constexpr _RECIPE ByHand[] = {
    Recipe({{4, ID_RAW_WOOD}}, {1, ID_WORKBENCH}),
    Recipe({{1, ID_STICK}, {1, ID_COAL}}, {5, ID_TORCH}),
    Recipe({{1, ID_RAW_WOOD}}, {3, ID_PLANKS}),
    Recipe({{2, ID_PLANKS}}, {1, ID_STICK}),
};

inline constexpr _RECIPE Workbench[] = {
    Recipe({{12, ID_COBBLE}, {2, ID_RAW_WOOD}}, {1, ID_FURNACE}),
    Recipe({{5, ID_RAW_WOOD}}, {1, ID_WOODEN_SWORD}),
    Recipe({{7, ID_RAW_WOOD}, {2, ID_STICK}}, {1, ID_WOODEN_PICKAXE}),
    Recipe({{5, ID_RAW_WOOD}, {2, ID_STICK}}, {1, ID_WOODEN_AXE}),
    Recipe({{4, ID_RAW_WOOD}, {1, ID_IRON_INGOT}}, {1, ID_CHEST}),
};

inline constexpr _RECIPE Furnace[] = {
    // Ores smelted with coal, then the same with petroleum.
    Recipe({{3, ID_SCHEELITE}, {2, ID_COAL}}, {2, ID_TUNGSTEN_INGOT}),
    Recipe({{3, ID_QUARTZ}, {2, ID_COAL}}, {2, ID_SILICON_INGOT}),
    Recipe({{3, ID_CUPRITE}, {2, ID_COAL}}, {2, ID_COPPER_INGOT}),
    Recipe({{3, ID_HEMATITE}, {2, ID_COAL}}, {2, ID_IRON_INGOT}),
    Recipe({{2, ID_ARGENTITE}, {2, ID_COAL}}, {2, ID_SILVER_INGOT}),
    Recipe({{2, ID_GOLD_ORE}, {3, ID_COPPER_SNIPPET}, {2, ID_COAL}}, {2, ID_GOLD_INGOT}),
    Recipe({{2, ID_SPERRYLITE}, {2, ID_COAL}}, {2, ID_PLATINUM_INGOT}),
    Recipe({{3, ID_SCHEELITE}, {1, ID_PETROLEUM}}, {2, ID_TUNGSTEN_INGOT}),
    Recipe({{3, ID_QUARTZ}, {1, ID_PETROLEUM}}, {2, ID_SILICON_INGOT}),
    Recipe({{3, ID_CUPRITE}, {1, ID_PETROLEUM}}, {2, ID_COPPER_INGOT}),
    Recipe({{3, ID_HEMATITE}, {1, ID_PETROLEUM}}, {2, ID_IRON_INGOT}),
    Recipe({{2, ID_ARGENTITE}, {1, ID_PETROLEUM}}, {2, ID_SILVER_INGOT}),
    Recipe({{2, ID_GOLD_ORE}, {3, ID_COPPER_SNIPPET}, {1, ID_PETROLEUM}}, {2, ID_GOLD_INGOT}),
    Recipe({{2, ID_SPERRYLITE}, {1, ID_PETROLEUM}}, {2, ID_PLATINUM_INGOT}),
    Recipe({{9, ID_IRON_INGOT}}, {1, ID_ANVIL}),
    // Steel, from ore or from iron, with coal or petroleum.
    Recipe({{2, ID_HEMATITE}, {1, ID_CEMENTITE}, {1, ID_COPPER_SNIPPET}, {2, ID_TUNGSTEN_SNIPPET}, {2, ID_COAL}},
           {2, ID_STEEL_INGOT}),
    Recipe({{2, ID_HEMATITE}, {1, ID_CEMENTITE}, {1, ID_COPPER_SNIPPET}, {2, ID_TUNGSTEN_SNIPPET}, {1, ID_PETROLEUM}},
           {2, ID_STEEL_INGOT}),
    Recipe({{2, ID_IRON_INGOT}, {1, ID_CEMENTITE}, {1, ID_COPPER_SNIPPET}, {2, ID_TUNGSTEN_SNIPPET}, {2, ID_COAL}},
           {2, ID_STEEL_INGOT}),
    Recipe({{2, ID_IRON_INGOT}, {1, ID_CEMENTITE}, {1, ID_COPPER_SNIPPET}, {2, ID_TUNGSTEN_SNIPPET}, {1, ID_PETROLEUM}},
           {2, ID_STEEL_INGOT}),
    // Ingots cut into snippets and melted back, at a loss.
    Recipe({{2, ID_COPPER_INGOT}}, {9, ID_COPPER_SNIPPET}),
    Recipe({{9, ID_COPPER_SNIPPET}}, {2, ID_COPPER_INGOT}),
    Recipe({{2, ID_TUNGSTEN_INGOT}}, {9, ID_TUNGSTEN_SNIPPET}),
    Recipe({{9, ID_TUNGSTEN_SNIPPET}}, {2, ID_TUNGSTEN_INGOT}),
    Recipe({{2, ID_QUARTZ}}, {2, ID_SILICA}),
    Recipe({{5, ID_SAND}}, {2, ID_SILICA}),
    Recipe({{1, ID_SILICA}, {2, ID_COAL}}, {3, ID_GLASS}),
    // Glass with petroleum, and bricks: the only way to get them.
    Recipe({{1, ID_SILICA}, {1, ID_PETROLEUM}}, {3, ID_GLASS}),
    Recipe({{3, ID_COBBLE}}, {2, ID_BRICKS, STONE_BRICKS}),
    Recipe({{2, ID_COBBLE}, {1, ID_COPPER_INGOT}}, {2, ID_BRICKS, COPPER_BRICKS}),
    Recipe({{2, ID_COBBLE}, {1, ID_IRON_INGOT}}, {2, ID_BRICKS, IRON_BRICKS}),
    Recipe({{2, ID_COBBLE}, {1, ID_SILVER_INGOT}}, {2, ID_BRICKS, SILVER_BRICKS}),
    Recipe({{2, ID_COBBLE}, {1, ID_GOLD_INGOT}}, {2, ID_BRICKS, GOLD_BRICKS}),
    Recipe({{2, ID_COBBLE}, {1, ID_PLATINUM_INGOT}}, {2, ID_BRICKS, PLATINUM_BRICKS}),
};

inline constexpr _RECIPE Anvil[] = {
    Recipe({{6, ID_COPPER_INGOT}}, {1, ID_COPPER_SWORD}),
    Recipe({{6, ID_IRON_INGOT}}, {1, ID_IRON_SWORD}),
    Recipe({{6, ID_SILVER_INGOT}}, {1, ID_SILVER_SWORD}),
    Recipe({{7, ID_GOLD_INGOT}}, {1, ID_GOLDEN_SWORD}),
    Recipe({{7, ID_PLATINUM_INGOT}}, {1, ID_PLATINUM_SWORD}),
    Recipe({{8, ID_COPPER_INGOT}, {2, ID_STICK}}, {1, ID_COPPER_PICKAXE}),
    Recipe({{8, ID_IRON_INGOT}, {2, ID_STICK}}, {1, ID_IRON_PICKAXE}),
    Recipe({{8, ID_SILVER_INGOT}, {2, ID_STICK}}, {1, ID_SILVER_PICKAXE}),
    Recipe({{9, ID_GOLD_INGOT}, {2, ID_STICK}}, {1, ID_GOLDEN_PICKAXE}),
    Recipe({{9, ID_PLATINUM_INGOT}, {2, ID_STICK}}, {1, ID_PLATINUM_PICKAXE}),
    Recipe({{6, ID_COPPER_INGOT}, {2, ID_STICK}}, {1, ID_COPPER_AXE}),
    Recipe({{6, ID_IRON_INGOT}, {2, ID_STICK}}, {1, ID_IRON_AXE}),
    Recipe({{6, ID_SILVER_INGOT}, {2, ID_STICK}}, {1, ID_SILVER_AXE}),
    Recipe({{7, ID_GOLD_INGOT}, {2, ID_STICK}}, {1, ID_GOLDEN_AXE}),
    Recipe({{7, ID_PLATINUM_INGOT}, {2, ID_STICK}}, {1, ID_PLATINUM_AXE}),
    Recipe({{6, ID_STEEL_INGOT}}, {1, ID_STEEL_SWORD}),
    Recipe({{8, ID_STEEL_INGOT}, {2, ID_STICK}}, {1, ID_STEEL_PICKAXE}),
    Recipe({{6, ID_STEEL_INGOT}, {2, ID_STICK}}, {1, ID_STEEL_AXE}),
    // The one recipe that takes a tool: the platinum pickaxe is used up.
    Recipe({{1, ID_PLATINUM_PICKAXE}, {5, ID_PLATINUM_INGOT}, {8, ID_DIAMOND}, {20, ID_STEEL_INGOT}},
           {1, ID_DIAMOND_PICKAXE}),
};

} // namespace recipetable

// Records searched in each table: all its recipes.
constexpr int NumByHandRecipes = static_cast<int>(std::size(recipetable::ByHand));
constexpr int NumCraftingRecipes = static_cast<int>(std::size(recipetable::Workbench));
constexpr int NumFurnaceRecipes = static_cast<int>(std::size(recipetable::Furnace));
constexpr int NumAnvilRecipes = static_cast<int>(std::size(recipetable::Anvil));
// The room each table has: the by-hand and anvil tables keep one spare
// record past their recipes, empty.
constexpr int ByHandRecords = NumByHandRecipes + 1;
constexpr int CraftingRecords = NumCraftingRecipes;
constexpr int FurnaceRecords = NumFurnaceRecipes;
constexpr int AnvilRecords = NumAnvilRecipes + 1;

// Every by-hand, workbench, furnace and anvil recipe at once.
constexpr int MaxRecipes = NumByHandRecipes + NumCraftingRecipes + NumFurnaceRecipes + NumAnvilRecipes;

// --- Kept for the run: filled once at start-up, never changed -------------
extern const _RECIPE (&ByHandRecipes)[ByHandRecords];     // anywhere
extern const _RECIPE (&CraftingRecipes)[CraftingRecords]; // near a workbench
extern const _RECIPE (&FurnaceRecipes)[FurnaceRecords];   // near a furnace
extern const _RECIPE (&AnvilRecipes)[AnvilRecords];       // near an anvil

// The four tables, filled once at start-up in this order; each returns 0.
int32_t SetupByHandRecipes();
int32_t SetupCraftingRecipes();
int32_t SetupFurnaceRecipes();
int32_t SetupAnvilRecipes();
