// Timing for the benchmarks: the median of several runs of some work, with an
// optional step before each run that is not timed.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

inline double medianms(int runs, const std::function<void()>& work,
                       const std::function<void()>& before = {}) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    if (before) before();
    const auto start = std::chrono::steady_clock::now();
    work();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
