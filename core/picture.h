// The game draws one 800 x 600 picture; a window of any size shows it in the
// largest 4:3 rectangle that fits, centred, with black around it.
#pragma once

constexpr int PictureWidth = 800;
constexpr int PictureHeight = 600;

struct PictureRect {
    int x, y, w, h;  // in the pixels of the surface it was fitted to
    bool sharp;      // a whole-number scale: shown with nearest sampling
};

// Fits the picture into a surface of `width` x `height` pixels (origin at a
// corner, either way up: the rectangle is centred on both axes). Inline, so
// that the platform layer uses it without linking the game's rules.
inline PictureRect FitPicture(int width, int height)
{
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    PictureRect r{};
    // Compared in whole numbers so that an exact 4:3 surface is filled exactly.
    if (static_cast<long>(width) * PictureHeight <= static_cast<long>(height) * PictureWidth) {
        r.w = width;
        r.h = static_cast<int>(static_cast<long>(width) * PictureHeight / PictureWidth);
    } else {
        r.h = height;
        r.w = static_cast<int>(static_cast<long>(height) * PictureWidth / PictureHeight);
    }
    if (r.w < 1) r.w = 1;
    if (r.h < 1) r.h = 1;
    r.x = (width - r.w) / 2;
    r.y = (height - r.h) / 2;
    r.sharp = r.w % PictureWidth == 0 && r.h == r.w / PictureWidth * PictureHeight;
    return r;
}
