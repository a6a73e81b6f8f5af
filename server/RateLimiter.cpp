/*
 * Refills buckets lazily: allow() credits the time since an address was last seen, so no timer is
 * needed. One mutex guards the table, and forgetFull() counts on its caller holding it.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace {

// The table is swept of full buckets once it holds this many addresses.
constexpr size_t kSweepAbove = 10000;

}  // namespace

// With a burst under 1 no bucket could ever hold the whole token a request costs.
RateLimiter::RateLimiter(double perSecond, double burst)
    : m_perSecond(perSecond), m_burst(std::max(1.0, burst)) {}

bool RateLimiter::allow(const std::string& address, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_buckets.size() >= kSweepAbove) {
        forgetFull(now);
    }
    auto [it, fresh] = m_buckets.try_emplace(address, Bucket{m_burst, now});
    Bucket& b = it->second;
    if (!fresh) {
        const double seconds = std::chrono::duration<double>(now - b.at).count();
        // At 1 token a second, 0.5 tokens become 3.5 after 3 s, capped at the burst.
        b.tokens = std::min(m_burst, b.tokens + std::max(0.0, seconds) * m_perSecond);
        b.at = std::max(b.at, now);
    }
    if (b.tokens < 1.0) {
        return false;
    }
    b.tokens -= 1.0;
    return true;
}

size_t RateLimiter::trackedAddresses() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_buckets.size();
}

void RateLimiter::forgetFull(Clock::time_point now) {
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        const double seconds = std::chrono::duration<double>(now - it->second.at).count();
        // A full bucket equals a new one, so erasing it changes no later answer.
        if (it->second.tokens + seconds * m_perSecond >= m_burst) {
            it = m_buckets.erase(it);
        } else {
            ++it;
        }
    }
}
