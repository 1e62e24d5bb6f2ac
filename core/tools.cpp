#include "core/tools.h"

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
    for (int v = 0; v < 256; v++) ToolSettings[v] = Blocks[v].AsTool;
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
