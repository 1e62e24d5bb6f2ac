#include "core/recipes.h"

#include <cstddef>
#include <iterator>

#include "core/catalogue.h"

namespace {
struct RecipeTables {
    _RECIPE ByHandRecipes[ByHandRecords] = {};
    _RECIPE CraftingRecipes[CraftingRecords] = {};
    _RECIPE FurnaceRecipes[FurnaceRecords] = {};
    _RECIPE AnvilRecipes[AnvilRecords] = {};
};
RecipeTables tables;
} // namespace
const _RECIPE (&ByHandRecipes)[ByHandRecords] = tables.ByHandRecipes;
const _RECIPE (&CraftingRecipes)[CraftingRecords] = tables.CraftingRecipes;
const _RECIPE (&FurnaceRecipes)[FurnaceRecords] = tables.FurnaceRecipes;
const _RECIPE (&AnvilRecipes)[AnvilRecords] = tables.AnvilRecipes;


namespace {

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

const _RECIPE ByHand[] = {
    Recipe({{4, ID_RAW_WOOD}}, {1, ID_WORKBENCH}),
    Recipe({{1, ID_STICK}, {1, ID_COAL}}, {5, ID_TORCH}),
    Recipe({{1, ID_RAW_WOOD}}, {3, ID_PLANKS}),
    Recipe({{2, ID_PLANKS}}, {1, ID_STICK}),
};

const _RECIPE Workbench[] = {
    Recipe({{12, ID_COBBLE}, {2, ID_RAW_WOOD}}, {1, ID_FURNACE}),
    Recipe({{5, ID_RAW_WOOD}}, {1, ID_WOODEN_SWORD}),
    Recipe({{7, ID_RAW_WOOD}, {2, ID_STICK}}, {1, ID_WOODEN_PICKAXE}),
    Recipe({{5, ID_RAW_WOOD}, {2, ID_STICK}}, {1, ID_WOODEN_AXE}),
    Recipe({{4, ID_RAW_WOOD}, {1, ID_IRON_INGOT}}, {1, ID_CHEST}),
};

const _RECIPE Furnace[] = {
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

const _RECIPE Anvil[] = {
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

static_assert(std::size(ByHand) == NumByHandRecipes);
static_assert(std::size(Workbench) == NumCraftingRecipes);
static_assert(std::size(Furnace) == NumFurnaceRecipes);
static_assert(std::size(Anvil) == NumAnvilRecipes);

// The whole table is rewritten, so the records past the contents stay empty.
template <size_t Room, size_t N>
int32_t Fill(_RECIPE (&table)[Room], const _RECIPE (&contents)[N])
{
    static_assert(N <= Room, "a table holds its contents");
    for (size_t i = 0; i < Room; i++) table[i] = i < N ? contents[i] : _RECIPE{};
    return 0;
}

} // namespace

int32_t SetupByHandRecipes() { return Fill(tables.ByHandRecipes, ByHand); }
int32_t SetupCraftingRecipes() { return Fill(tables.CraftingRecipes, Workbench); }
int32_t SetupFurnaceRecipes() { return Fill(tables.FurnaceRecipes, Furnace); }
int32_t SetupAnvilRecipes() { return Fill(tables.AnvilRecipes, Anvil); }
