#include "core/recipes.h"

_RECIPE Recipes[MaxRecipes] = {};
int32_t NumRecipes = 0;
