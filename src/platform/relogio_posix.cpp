// The platform layer on POSIX systems: the clock.  The local date and time
// from the system clock, TZ honoured; the offset from universal time is
// struct tm's tm_gmtoff, POSIX since its 2024 edition and long in glibc,
// macOS and the BSDs.
#include "platform/platform.hpp"

#include <ctime>

namespace vs::plataforma {

std::array<int32_t, 8> data_hora_local() {
  struct timespec ts {};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  time_t t = ts.tv_sec;
  struct tm tm {};
  ::localtime_r(&t, &tm);
  return {tm.tm_year + 1900,
          tm.tm_mon + 1,
          tm.tm_mday,
          static_cast<int32_t>(tm.tm_gmtoff / 60),
          tm.tm_hour,
          tm.tm_min,
          tm.tm_sec,
          static_cast<int32_t>(ts.tv_nsec / 1000000)};
}

}  // namespace vs::plataforma
