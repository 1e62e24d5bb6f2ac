/*
 * Advances the stored time of day from real play time and turns it into the daylight factor kept
 * in shared state.
 */
#include "worldgen/daycycle.h"

#include <cmath>

#include "core/state.h"

float DayLuminance(int32_t dayTime)
{
    const float diff = static_cast<float>(dayTime - 120);
    // At dayTime 60, e = 60 / 120 = 0.5 and the factor is (3.5 + 9) / 16 = 0.78125.
    const float e = sqrtf(diff * diff) / 120.0f;
    if (e > 1.0f) return 1.0f;
    return (7.0f * e + 9.0f) / 16.0f;
}

void UpdateDayTime(int32_t ms)
{
    // A clock that went backwards moves no time.
    const int32_t elapsed = ms > 0 ? ms : 0;
    // Sub-unit fractions are dropped at every step.
    int32_t SDTtmp = static_cast<int32_t>(elapsed / 3750.0 * 240) + SubDayTime;
    uint8_t day = DayTime;
    while (SDTtmp >= 240) {
        day = static_cast<uint8_t>(day + 1);
        // Wraps from 239 back to 0.
        if (day == 240) day = 0;
        SDTtmp -= 240;
    }
    SetDayTime(day, static_cast<uint8_t>(SDTtmp));
    RefreshDaylight();
}

void RefreshDaylight() { SetTimeLuminance(DayLuminance(DayTime)); }
