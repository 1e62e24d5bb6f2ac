// How a long operation (a new world, a save, a load) keeps the window alive
// without knowing who draws it: the operation is handed a Progress and calls
// RefreshProgress at fixed points of its loops; the caller's check redraws
// the progress screen and takes a window message now and then. The work
// names the stage it reaches; the caller puts it into words.
#pragma once
#include <cstdint>

// What a long operation does after calling RefreshProgress.
enum : int32_t {
    PROGRESS_GO_ON = 0, // keep working
    PROGRESS_QUIT = 1,  // the window was closed: abandon the work
};

// The stages of a new game, as ReportStage names them.
enum : int32_t {
    STAGE_STARTING = 0, // before the generator: the grid and block geometry
    STAGE_TERRAIN = 1,  // the tiles' terrain; its percentage counts 4 a tile
    STAGE_TREES = 2,    // trees and cacti
};

// Calls between two clock readings; the generator reaches RefreshProgress
// hundreds of millions of times, so most calls only count down.
constexpr int32_t ProgressCheckInterval = 1 << 14;

struct Progress {
    // The slow half, supplied by the caller: reads the clock and, when it is
    // time, redraws. Returns PROGRESS_GO_ON, PROGRESS_QUIT or a negative
    // status (the redraw failed). Null: the work runs without reporting.
    int32_t (*Check)(int32_t& uTime);
    int32_t uTime;     // time of the last redraw
    int32_t Countdown; // calls left before the next clock reading
    // Told of each stage the work reaches, with its percentage (0 where the
    // stage has none). Null: nobody listens.
    void (*Tell)(int32_t stage, int32_t percent);
};

// A progress report for work starting at `now`.
inline Progress MakeProgress(int32_t (*check)(int32_t&), int32_t now,
                             void (*tell)(int32_t, int32_t) = nullptr)
{
    return Progress{check, now, ProgressCheckInterval, tell};
}

// The work has reached `stage`, `percent` of the way through it.
inline void ReportStage(const Progress& p, int32_t stage, int32_t percent)
{
    if (p.Tell != nullptr) p.Tell(stage, percent);
}

// The cooperative redraw, called at many points of a long operation's loops.
inline int32_t RefreshProgress(Progress& p)
{
    if (--p.Countdown > 0) return PROGRESS_GO_ON;
    p.Countdown = ProgressCheckInterval;
    return p.Check != nullptr ? p.Check(p.uTime) : PROGRESS_GO_ON;
}

// Same as `calls` consecutive RefreshProgress calls, with the one clock
// check (if any falls due) made at the last of them. Loops count a whole row
// at a time so the cost stays off the inner loops.
inline int32_t RefreshProgressBy(Progress& p, int32_t calls)
{
    if (calls <= 0) return PROGRESS_GO_ON;
    p.Countdown -= calls - 1;
    return RefreshProgress(p);
}
