#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The frames a headless run that takes screenshots must draw, learnt by a look-ahead run: for
// each frame shot, the first frame its picture depends on. Every frame from there to the shot is
// drawn (the blur's off-screen passes); the others are only stepped.
class ShotPlan {
public:
    struct Shot {
        uint64_t frame = 0;
        uint64_t drawFrom = 0;
    };

    // A frame shot (once, however many pictures are taken of it).
    void add(uint64_t frame, uint64_t drawFrom);
    // The shot of `frame`, or null when the plan has none.
    const Shot* find(uint64_t frame) const;
    // Whether `frame` lies between a shot and the first frame it depends on.
    bool draws(uint64_t frame) const;
    const std::vector<Shot>& getShots() const { return m_shots; }

    // One line a shot and a closing line, so that a report cut short is told from a whole one.
    std::string serialise() const;
    static std::optional<ShotPlan> parse(const std::string& text);

private:
    std::vector<Shot> m_shots;
};
