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

// All kept for the run; only touched when the watch is on.
static bool Watching = false;
static int32_t FrameStart = 0;
static uint8_t StateAtStart = STATE_NONE;
static uint8_t ReportedState = STATE_NONE;
static uint32_t LongWorkCalls = 0;  // redraw checks since the frame began
static const char* LongWorkKind = "";
static uint32_t Frames = 0;
static int32_t Slowest = 0;         // slowest frame without long work, ms
static uint8_t SlowestState = STATE_NONE;
static int32_t LastHeartbeat = 0;

// One whole line at a time, so that a reader never sees half of one.
__attribute__((format(printf, 1, 2))) static void Report(const char* format, ...)
{
    char line[200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fprintf(stderr, "frame-watch: %s\n", line);
    std::fflush(stderr);
}

static void Heartbeat(int32_t now)
{
    if (now - LastHeartbeat < HeartbeatMs) return;
    LastHeartbeat = now;
    Report("alive, %u frames, slowest %d ms in state %d", Frames, Slowest, SlowestState);
}

void ResetFrameWatch()
{
    Watching = false;
    FrameStart = 0;
    StateAtStart = ReportedState = STATE_NONE;
    LongWorkCalls = 0;
    LongWorkKind = "";
    Frames = 0;
    Slowest = 0;
    SlowestState = STATE_NONE;
    LastHeartbeat = 0;
}

void FrameWatchStart()
{
    const char* value = std::getenv("QUARROW_FRAME_WATCH");
    Watching = value != nullptr && std::strcmp(value, "1") == 0;
    LastHeartbeat = PlatformClock();
}

void FrameWatchBeginFrame()
{
    if (!Watching) return;
    FrameStart = PlatformClock();
    StateAtStart = State;
    LongWorkCalls = 0;
}

void FrameWatchEndFrame()
{
    if (!Watching) return;
    const int32_t now = PlatformClock();
    const int32_t elapsed = now - FrameStart;
    Frames++;
    if (State != ReportedState) {
        ReportedState = State;
        Report("state %d", State);
    }
    if (LongWorkCalls > 0) {
        Report("long operation (%s) %d ms, state %d to %d", LongWorkKind, elapsed, StateAtStart, State);
    } else if (StateAtStart != STATE_PROGRESS && State != STATE_PROGRESS) {
        if (elapsed > Slowest) {
            Slowest = elapsed;
            SlowestState = StateAtStart;
        }
        if (elapsed > SlowFrameMs) Report("slow frame %d ms in state %d", elapsed, StateAtStart);
    }
    Heartbeat(now);
}

void FrameWatchLongWork()
{
    if (!Watching) return;
    if (LongWorkCalls++ == 0) {
        LongWorkKind = Save == 1 ? "save" : Init == 1 ? "new world" : "load";
        Report("long operation (%s) begins", LongWorkKind);
    }
    Heartbeat(PlatformClock());
}
