/*
 * Keeps screenshots as spans of frames, answers whether a frame falls within one, and turns the
 * list into text and back.
 */
#include "game/harness/ShotPlan.h"

#include <sstream>

namespace {
constexpr const char* kShotWord = "shot";
constexpr const char* kEndWord = "end";
}  // namespace

// The first entry for a frame wins: after add(90, 80), add(90, 85) changes nothing.
void ShotPlan::add(uint64_t frame, uint64_t drawFrom) {
    if (find(frame) == nullptr) {
        m_shots.push_back({frame, drawFrom});
    }
}

const ShotPlan::Shot* ShotPlan::find(uint64_t frame) const {
    for (const Shot& shot : m_shots) {
        if (shot.frame == frame) {
            return &shot;
        }
    }
    return nullptr;
}

// Both ends count: a shot of 90 that depends on 80 draws 80 to 90, but not 79 or 91. Spans may
// overlap.
bool ShotPlan::draws(uint64_t frame) const {
    for (const Shot& shot : m_shots) {
        if (frame >= shot.drawFrom && frame <= shot.frame) {
            return true;
        }
    }
    return false;
}

std::string ShotPlan::serialise() const {
    std::ostringstream out;
    for (const Shot& shot : m_shots) {
        out << kShotWord << ' ' << shot.frame << ' ' << shot.drawFrom << '\n';
    }
    out << kEndWord << '\n';
    return out.str();
}

// Reads lines such as "shot 90 80" up to "end" and ignores what follows it. An unknown word, a
// blank line or a span that starts after its shot refuses the whole text.
std::optional<ShotPlan> ShotPlan::parse(const std::string& text) {
    ShotPlan plan;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == kEndWord) {
            return plan;
        }
        Shot shot;
        if (word != kShotWord || !(words >> shot.frame >> shot.drawFrom) ||
            shot.drawFrom > shot.frame) {
            return std::nullopt;
        }
        plan.m_shots.push_back(shot);
    }
    // The text ran out before the closing line.
    return std::nullopt;
}
