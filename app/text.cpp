/*
 * Draws formatted text through the font, centres it on an 800-pixel-wide screen, picks English or
 * Italian, and draws the footer and the menus' board and marker.
 */
#include "app/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "core/textures.h"
#include "core/version.h"
#include "platform/platform.h"

const char VersionText[] = QUARROW_VERSION_TEXT;

int32_t D3DPrint(int32_t x, int32_t y, uint32_t colour, const char* format, ...)
{
    if (format == nullptr) return 0;
    // vsnprintf cuts anything past 998 characters; the clip rectangle is 20 pixels for each
    // character of the result.
    char text[999];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    int32_t n = static_cast<int32_t>(strlen(text));
    FontDrawText(text, x, y, x + 20 * n, y + 20, colour);
    return 0;
}

int32_t CentredX(const char* text)
{
    int32_t n = static_cast<int32_t>(strlen(text));
    // Half of 800 less half the text at 7 pixels a character: "Play" gives 400 - 14 = 386.
    return 400 - (7 * n) / 2;
}

// Lang 1 is Italian; any other value gives English.
const char* Tr(const char* english, const char* italian) { return Lang == 1 ? italian : english; }

void DrawFooter(int32_t fps)
{
    const uint32_t FooterColour = 0x7FFFFFFF;
    const int32_t FooterRowY = 578;
    D3DPrint(720, 550, FooterColour, "FPS: %d", fps);
    // Name and version share the bottom row, below the lowest line of every
    // other screen text (the debug lines and FPS at y 550).
    D3DPrint(10, FooterRowY, FooterColour, "Quarrow");
    D3DPrint(70, FooterRowY, FooterColour, "%s %s", Tr("Version", "Versione"), VersionText);
}

void DrawMenuBackground(int32_t markerY)
{
    const int MarkerX = 368;
    SpriteBegin();
    SpriteDraw(SLOT_BOARD, 0, 0, 800, 600, 0.0f, 0.0f, 0xFFFFFFFF);
    SpriteDraw(SLOT_MENU_MARKER, 0, 0, 16, 16, static_cast<float>(-MarkerX), static_cast<float>(-markerY), 0xFFFFFFFF);
    SpriteEnd();
}
