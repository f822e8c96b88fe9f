#pragma once

#include <cstdint>

// Times in whole seconds since 1970 are computed in 64 bits; the records and formats that keep them in 32 bits take
// them through StoredSeconds.

// The seconds as a 32-bit field keeps them: a time past 2038-01-19 03:14:07 UTC (or before 1901) stays at the
// field's end instead of wrapping, said once in the log.
int32_t StoredSeconds(int64_t nSeconds);
// The next time StoredSeconds keeps at a field's end is logged again (tests).
void ForgetStoredSecondsNotice();
