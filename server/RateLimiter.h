#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// A token bucket per client address: `burst` requests at once, then `perSecond` more each second.
// The table forgets addresses whose bucket has filled up again, so a flood of addresses cannot
// grow it without bound.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst);

    // Takes one request's token for this address; false when it has none left.
    bool allow(const std::string& address, Clock::time_point now = Clock::now());
    size_t trackedAddresses();

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };
    void forgetFull(Clock::time_point now);

    double m_perSecond;
    double m_burst;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
    Clock::time_point m_lastSweep;
};
