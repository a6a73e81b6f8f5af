#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// Reads the bytes of a saved store: one JSON object of key -> bool, integer or string.
//
// It keeps every value it can read and says what else it found, so that a damaged file loses
// as little as possible and is never mistaken for a good one:
// - a byte that is not UTF-8 becomes U+FFFD (one bad byte no longer loses the whole store);
// - bytes after a NUL are damage (the values before it are kept);
// - a store holds flat values: a nested array or object is damage and is dropped, read
//   without recursion however deep it goes;
// - after a syntax error, the members read completely before it are kept;
// - anything but an object at the top keeps nothing.
// Other scalars (null, fractions) are kept as they are; the store reads them as absent.
class UserDefaultReader {
public:
    struct Result {
        nlohmann::json values = nlohmann::json::object();  // always an object
        std::string damage;  // empty for a sound store; else the first thing found wrong
    };

    static Result read(const std::string& bytes);
};

}  // namespace eng
