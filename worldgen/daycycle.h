// Time of day: advanced by real time while the game is played (a day of 240
// units of 3750 ms), and the daylight factor that the sky, the fog and the
// light volume take from it.
#pragma once
#include <cstdint>

// Advances `DayTime`/`SubDayTime` by `ms` milliseconds of play (the input
// step's frame time) and sets `TimeLuminance`.
void UpdateDayTime(int32_t ms);
// Sets `TimeLuminance` for `DayTime`: after a new game or a load set the
// time of day. The day cycle is the only writer of `TimeLuminance`.
void RefreshDaylight();
// Daylight factor of a time of day: 1.0 at 0, 0.5625 at 120, and 1.0 for
// any value farther than 120 from 120.
float DayLuminance(int32_t dayTime);
