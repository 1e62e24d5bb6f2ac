#include "game/crafting.h"

void KeysRecipes() {}
