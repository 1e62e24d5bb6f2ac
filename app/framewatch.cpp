/*
 * Times the frame loop and reports on standard error, but only after FrameWatchStart has switched
 * the watch on. FrameWatchBeginFrame stamps the clock and screen state, and FrameWatchEndFrame
 * measures the frame against them. FrameWatchLongWork, called inside a frame, makes that frame
 * count as a long operation rather than a slow frame. All calls share one file-level state.
 */
#include "app/framewatch.h"
#include "app/session.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/state.h"
#include "platform/platform.h"

// Frames above this are reported unless they ran long work.
static const int32_t SlowFrameMs = 1000;
// Time between two heartbeat lines.
static const int32_t HeartbeatMs = 5000;

namespace {
struct FrameWatchState {
    // All kept for the run; only touched when the watch is on.
    bool Watching = false;
    int32_t FrameStart = 0;
    uint8_t StateAtStart = STATE_NONE;
    uint8_t ReportedState = STATE_NONE;
    uint32_t LongWorkCalls = 0;
    const char* LongWorkKind = "";
    uint32_t Frames = 0;
    int32_t Slowest = 0;
    uint8_t SlowestState = STATE_NONE;
    int32_t LastHeartbeat = 0;
};
FrameWatchState watch;
} // namespace

// One whole line at a time, so that a reader never sees half of one.
__attribute__((format(printf, 1, 2))) static void Report(const char* format, ...)
{
    char line[200];
    va_list args;
    va_start(args, format);
    // Text past 199 characters is cut off, so each report stays a single line.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "frame-watch: %s\n", line);
    std::fflush(stderr);
}

static void Heartbeat(int32_t now)
{
    // Prints at most once per 5000 ms. For example, with LastHeartbeat at 2000, a call at 6999
    // prints nothing, while a call at 7000 prints and moves the mark to 7000.
    if (now - watch.LastHeartbeat < HeartbeatMs) return;
    watch.LastHeartbeat = now;
    Report("alive, %u frames, slowest %d ms in state %d", watch.Frames, watch.Slowest, watch.SlowestState);
}

void ResetFrameWatch()
{
    watch = FrameWatchState{};
}

void FrameWatchStart()
{
    const char* value = std::getenv("QUARROW_FRAME_WATCH");
    // Only the exact value "1" turns the watch on; "yes" or "10" leave it off.
    watch.Watching = value != nullptr && std::strcmp(value, "1") == 0;
    watch.LastHeartbeat = PlatformClock();
}

void FrameWatchBeginFrame()
{
    if (!watch.Watching) return;
    watch.FrameStart = PlatformClock();
    watch.StateAtStart = State;
    watch.LongWorkCalls = 0;
}

void FrameWatchEndFrame()
{
    if (!watch.Watching) return;
    const int32_t now = PlatformClock();
    const int32_t elapsed = now - watch.FrameStart;
    watch.Frames++;
    // ReportedState starts as STATE_NONE, so the first watched frame always reports its state.
    if (State != watch.ReportedState) {
        watch.ReportedState = State;
        Report("state %d", State);
    }
    if (watch.LongWorkCalls > 0) {
        Report("long operation (%s) %d ms, state %d to %d", watch.LongWorkKind, elapsed, watch.StateAtStart, State);
    } else if (watch.StateAtStart != STATE_PROGRESS && State != STATE_PROGRESS) {
        if (elapsed > watch.Slowest) {
            watch.Slowest = elapsed;
            watch.SlowestState = watch.StateAtStart;
        }
        if (elapsed > SlowFrameMs) Report("slow frame %d ms in state %d", elapsed, watch.StateAtStart);
    }
    Heartbeat(now);
}

void FrameWatchLongWork()
{
    if (!watch.Watching) return;
    // Only the frame's first call names the kind of work and reports its start.
    if (watch.LongWorkCalls++ == 0) {
        watch.LongWorkKind = Save == 1 ? "save" : Init == 1 ? "new world" : "load";
        Report("long operation (%s) begins", watch.LongWorkKind);
    }
    Heartbeat(PlatformClock());
}
