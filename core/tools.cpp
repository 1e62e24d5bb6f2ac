#include "core/tools.h"

#include <cstring>

#include "core/catalogue.h"

_RESISTANCE BlockResistance[256];
_TOOL ToolSettings[256];

int32_t SetupBlockResistance()
{
    for (int v = 0; v < 256; v++) BlockResistance[v] = Blocks[v].Mining;
    return 0;
}

int32_t SetupToolSettings()
{
    std::memset(ToolSettings, 0, sizeof ToolSettings);
    struct Row {
        uint8_t id, a, b, c, speed, level;
    } const rows[] = {
        {42, 7, 30, 5, 0, 2},   {43, 10, 34, 6, 0, 3},  {44, 15, 46, 8, 0, 4},  {45, 14, 41, 7, 0, 5},
        {46, 17, 45, 11, 0, 6}, {47, 20, 49, 16, 0, 7}, {48, 5, 21, 2, 0, 1},   {49, 2, 36, 3, 12, 2},
        {50, 4, 41, 4, 15, 3},  {51, 6, 54, 5, 18, 4},  {52, 5, 47, 6, 17, 5},  {53, 7, 53, 7, 21, 6},
        {54, 11, 61, 8, 24, 7}, {55, 1, 27, 1, 11, 1},  {56, 3, 34, 2, 12, 2},  {57, 5, 39, 3, 15, 3},
        {58, 8, 49, 4, 19, 4},  {59, 7, 43, 5, 18, 5},  {60, 9, 48, 7, 23, 6},  {61, 12, 56, 9, 28, 7},
        {62, 2, 29, 1, 9, 1},   {71, 18, 74, 11, 26, 8},
    };
    for (const Row& r : rows) ToolSettings[r.id] = {{r.a, r.b, r.c}, r.speed, r.level};
    return 0;
}

bool CanMine(uint8_t block, uint8_t tool)
{
    const _RESISTANCE& need = BlockResistance[block];
    const bool rightKind = (need.ToolClass == TOOL_CLASS_PICKAXE && IsAPickaxe(tool) != 0) ||
                           (need.ToolClass == TOOL_CLASS_AXE && IsAnAxe(tool) != 0);
    return rightKind && ToolSettings[tool].Level >= need.Level;
}

float MiningTime(uint8_t block, uint8_t tool)
{
    // (resistance x 100) / (speed / 10), the product and the speed integers.
    const int product = BlockResistance[block].Resistance * 100;
    return static_cast<float>(product) / (static_cast<float>(ToolSettings[tool].Speed) / 10.0f);
}
