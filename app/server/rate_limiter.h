#pragma once
// A token bucket for each key (a player, an address): a burst of a minute's allowance, refilled
// evenly. Kept in the process: several server processes each allow the rate, which a front proxy
// or a shared store would tighten.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  // 0 allows everything.
  explicit RateLimiter(int perMinute) : m_perMinute(perMinute) {}

  // Takes one request from the key's allowance; false when none is left.
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0.0;
    Clock::time_point at;
  };
  const int m_perMinute;
  std::mutex m_mutex;
  std::unordered_map<std::string, Bucket> m_buckets;
};

}  // namespace server
