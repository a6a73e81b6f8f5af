#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// A score submission as the game sends it, checked field by field.
class Submission {
public:
    static constexpr size_t kMaxSettings = 32;
    static constexpr size_t kMaxSettingKey = 40;
    static constexpr size_t kMaxVersion = 32;

    std::string player;
    std::string version;
    uint32_t seed = 0;
    int64_t score = 0;
    // Saved keys to numbers or bools only: what the game reads as its settings.
    nlohmann::json settings = nlohmann::json::object();
    std::string replay;

    // Parses a request body; on a fault returns false with a message for the client.
    bool parse(const std::string& body, std::string& error);
};
