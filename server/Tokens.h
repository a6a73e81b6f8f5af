#pragma once

#include <string>
#include <string_view>

// Player ids and secret tokens: random hex strings from the system's generator. Only the
// SHA-256 of a token is ever stored, and stored hashes are compared in constant time so that
// the time of a refusal tells nothing about how much of a guess was right.
class Tokens {
public:
    static constexpr size_t kIdBytes = 16;
    static constexpr size_t kTokenBytes = 32;

    static std::string randomHex(size_t bytes);
    static std::string sha256Hex(std::string_view text);
    static bool constantTimeEquals(std::string_view a, std::string_view b);
    // Exactly `length` lower-case hex digits.
    static bool isHex(std::string_view text, size_t length);
};
