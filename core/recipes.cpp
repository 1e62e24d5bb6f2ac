/*
 * Keeps the four recipe tables in one private struct and hands out only const array references to
 * them, so the Setup functions here are the only writers. Each Setup copies its recipetable list
 * into its table through Fill.
 */
#include "core/recipes.h"

#include <cstddef>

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

// The whole table is rewritten, so the records past the contents stay empty.
template <size_t Room, size_t N>
int32_t Fill(_RECIPE (&table)[Room], const _RECIPE (&contents)[N])
{
    static_assert(N <= Room, "a table holds its contents");
    // Records past the contents become empty, with NumIngredients 0. For example, the four by-hand
    // recipes fill records 0 to 3, and record 4 is cleared.
    for (size_t i = 0; i < Room; i++) table[i] = i < N ? contents[i] : _RECIPE{};
    return 0;
}

} // namespace

int32_t SetupByHandRecipes() { return Fill(tables.ByHandRecipes, recipetable::ByHand); }
int32_t SetupCraftingRecipes() { return Fill(tables.CraftingRecipes, recipetable::Workbench); }
int32_t SetupFurnaceRecipes() { return Fill(tables.FurnaceRecipes, recipetable::Furnace); }
int32_t SetupAnvilRecipes() { return Fill(tables.AnvilRecipes, recipetable::Anvil); }
