#include "app/server/rate_limiter.h"

#include <algorithm>

namespace server {
namespace {

// Past this many keys the full buckets (keys quiet for a minute) are forgotten, so a scan of many
// addresses cannot grow the map without end.
constexpr size_t kPruneAt = 100000;

}  // namespace

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  if (m_perMinute <= 0) return true;
  const double capacity = m_perMinute;
  const double perSecond = m_perMinute / 60.0;
  const std::lock_guard lock(m_mutex);
  if (m_buckets.size() > kPruneAt) {
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
      const double seconds = std::chrono::duration<double>(now - it->second.at).count();
      it = it->second.tokens + seconds * perSecond >= capacity ? m_buckets.erase(it) : std::next(it);
    }
  }
  auto [it, fresh] = m_buckets.try_emplace(key, Bucket{capacity, now});
  Bucket& bucket = it->second;
  if (!fresh) {
    const double seconds = std::chrono::duration<double>(now - bucket.at).count();
    bucket.tokens = std::min(capacity, bucket.tokens + std::max(0.0, seconds) * perSecond);
    bucket.at = now;
  }
  if (bucket.tokens < 1.0) return false;
  bucket.tokens -= 1.0;
  return true;
}

}  // namespace server
