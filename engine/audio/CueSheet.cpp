/*
 * Turns the JSON text of a cue sheet into a list of cues with unique, ascending numbers. parse()
 * checks each key, then its value, and adds the entry only when both pass, so a bad entry costs
 * one cue and not the whole sheet. Sorting and dropping duplicates come last, when the malformed
 * entries are already out.
 */
#include "engine/audio/CueSheet.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace eng {

namespace {

bool parseCueNumber(const std::string& key, int& number) {
    // Nine digits at most keep the value within a 32-bit int: 999999999 fits, ten digits might
    // not. Signs and spaces fail the digit test, so a cue number is never negative.
    if (key.empty() || key.size() > 9 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    number = static_cast<int>(std::strtol(key.c_str(), nullptr, 10));
    return true;
}

// Why an entry is unusable, or nullptr when `cue` was filled.
const char* readEntry(const nlohmann::json& value, CueSheet::Cue& cue) {
    if (!value.is_object()) {
        return "is not an object";
    }
    const auto file = value.find("file");
    if (file == value.end() || !file->is_string() || file->get<std::string>().empty()) {
        return "has no file name";
    }
    cue.file = file->get<std::string>();
    const auto loop = value.find("loop");
    if (loop != value.end()) {
        if (!loop->is_boolean()) {
            return "has a loop flag that is not true or false";
        }
        cue.loop = loop->get<bool>();
    }
    const auto gain = value.find("gain");
    if (gain != value.end()) {
        if (!gain->is_number() || gain->get<double>() < 0.0) {
            return "has a gain that is not a number of 0 or more";
        }
        cue.gain = gain->get<float>();
    }
    return nullptr;
}

}  // namespace

bool CueSheet::parse(const std::string& text, const std::string& sourceName) {
    m_cues.clear();
    // The false argument turns exceptions off: bad syntax gives a discarded value, which the next
    // line tests.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        log("audio: cue sheet %s is not a JSON object; every cue is silent", sourceName.c_str());
        return false;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        Cue cue;
        if (!parseCueNumber(it.key(), cue.number)) {
            log("audio: cue sheet %s: key \"%s\" is not a cue number; skipped", sourceName.c_str(),
                it.key().c_str());
            continue;
        }
        if (const char* why = readEntry(it.value(), cue)) {
            log("audio: cue sheet %s: cue %d %s; it is silent", sourceName.c_str(), cue.number,
                why);
            continue;
        }
        m_cues.push_back(cue);
    }
    // Keys such as "7" and "07" name the same cue: only one of them is kept.
    std::stable_sort(m_cues.begin(), m_cues.end(),
                     [](const Cue& a, const Cue& b) { return a.number < b.number; });
    // unique() keeps the first of each run, and the stable sort leaves equal numbers in key order.
    // Keys are visited as sorted strings, so "07" comes before "7" and wins.
    m_cues.erase(std::unique(m_cues.begin(), m_cues.end(),
                             [](const Cue& a, const Cue& b) { return a.number == b.number; }),
                 m_cues.end());
    return true;
}

}  // namespace eng
