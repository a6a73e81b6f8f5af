/*
 * Keeps the window's placement as one flat JSON object. load accepts it only if all four numbers
 * are usable, and save writes the same keys, so the two must change together.
 */
#include "engine/platform/desktop/WindowPlacement.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace eng {

std::optional<WindowPlacement> WindowPlacement::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The false turns exceptions off: malformed text gives a discarded value, which is tested
    // next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    // Integers only: 800.0 or "800" counts as missing and rejects the whole placement.
    auto number = [&doc](const char* key) -> std::optional<int> {
        const auto it = doc.find(key);
        if (it == doc.end() || !it->is_number_integer()) {
            return std::nullopt;
        }
        return it->get<int>();
    };
    const auto x = number("x");
    const auto y = number("y");
    const auto w = number("width");
    const auto h = number("height");
    // x and y may be zero or negative, but a size may not.
    if (!x || !y || !w || !h || *w <= 0 || *h <= 0) {
        return std::nullopt;
    }
    WindowPlacement placement;
    placement.x = *x;
    placement.y = *y;
    placement.width = *w;
    placement.height = *h;
    const auto full = doc.find("fullscreen");
    // A missing or non-boolean value means windowed rather than a failed load.
    placement.fullscreen = full != doc.end() && full->is_boolean() && full->get<bool>();
    return placement;
}

bool WindowPlacement::save(const std::string& path) const {
    const nlohmann::json doc = {
        {"x", x}, {"y", y}, {"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    std::error_code error;
    const std::filesystem::path target(path);
    // A bare file name has no parent folder to create.
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), error);
    }
    const std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temporary, std::ios::out | std::ios::trunc);
        if (!(out << doc.dump() << '\n')) {
            return false;
        }
    }
    std::filesystem::rename(temporary, target, error);
    return !error;
}

}  // namespace eng
