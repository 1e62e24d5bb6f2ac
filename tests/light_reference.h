// The light volume as CreateLight made it before torch light was gathered
// over a grid, with its own volume and torch list, for comparing against
// the current code.
#pragma once
#include <cstdint>

#include "render/light.h"

namespace reference {

extern uint8_t Luminance[LightBoxSide][WorldSizeY][LightBoxSide];
extern _TORCHBLOCK TorchBlock[MaxTorchBlock];
extern int32_t NumTorchBlock;
extern int32_t lRAM;

// Reads the same globals as ::CreateLight and writes only the ones above.
void CreateLight();

} // namespace reference
