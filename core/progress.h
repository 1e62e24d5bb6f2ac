// How a long operation (a new world, a save, a load) keeps the window alive
// without knowing who draws it: the operation is handed a Progress and calls
// RefreshProgress at fixed points of its loops; the caller's check redraws
// the progress screen and takes a window message now and then.
#pragma once
#include <cstdint>

// What a long operation does after calling RefreshProgress.
enum : int32_t {
    PROGRESS_GO_ON = 0, // keep working
    PROGRESS_QUIT = 1,  // the window was closed: abandon the work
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
};

// A progress report for work starting at `now`.
inline Progress MakeProgress(int32_t (*check)(int32_t&), int32_t now)
{
    return Progress{check, now, ProgressCheckInterval};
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
