/*
 * Copies each block's mining requirement and each item's tool figures from the Blocks catalogue
 * into two 256-entry tables. CanMine and MiningTime answer only from these copies, so both Setup
 * functions must run before either is called.
 */
#include "core/tools.h"

#include "core/catalogue.h"

namespace {
struct MiningTables {
    _RESISTANCE BlockResistance[256] = {};
    _TOOL ToolSettings[256] = {};
};
MiningTables mine;
} // namespace
const _RESISTANCE (&BlockResistance)[256] = mine.BlockResistance;
const _TOOL (&ToolSettings)[256] = mine.ToolSettings;

int32_t SetupBlockResistance()
{
    for (int v = 0; v < 256; v++) mine.BlockResistance[v] = Blocks[v].Mining;
    return 0;
}

int32_t SetupToolSettings()
{
    for (int v = 0; v < 256; v++) mine.ToolSettings[v] = Blocks[v].AsTool;
    return 0;
}

bool CanMine(uint8_t block, uint8_t tool)
{
    const _RESISTANCE& need = mine.BlockResistance[block];
    const bool rightKind = (need.ToolClass == TOOL_CLASS_PICKAXE && IsAPickaxe(tool) != 0) ||
                           (need.ToolClass == TOOL_CLASS_AXE && IsAnAxe(tool) != 0);
    // A block whose class is neither pickaxe nor axe is never minable here.
    return rightKind && mine.ToolSettings[tool].Level >= need.Level;
}

float MiningTime(uint8_t block, uint8_t tool)
{
    // (resistance x 100) / (speed / 10), the product and the speed integers.
    const int product = mine.BlockResistance[block].Resistance * 100;
    // A resistance of 3 with speed 20 gives 300 / 2.0 = 150.
    return static_cast<float>(product) / (static_cast<float>(mine.ToolSettings[tool].Speed) / 10.0f);
}
