/*
 * Works out the device language: an override if one is set, else the first non-empty locale
 * variable, matched on its two-letter code, else English.
 */
#include "engine/services/Language.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace eng {

namespace {
std::optional<LanguageType> g_override;

struct CodeEntry {
    const char* code;
    LanguageType language;
};

constexpr CodeEntry kCodes[] = {
    {"en", LanguageType::ENGLISH},   {"zh", LanguageType::CHINESE},
    {"fr", LanguageType::FRENCH},    {"it", LanguageType::ITALIAN},
    {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},     {"ru", LanguageType::RUSSIAN},
    {"ko", LanguageType::KOREAN},    {"ja", LanguageType::JAPANESE},
    {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},    {"nb", LanguageType::NORWEGIAN},
    {"no", LanguageType::NORWEGIAN}, {"pl", LanguageType::POLISH},
};
}  // namespace

LanguageType languageFromLocaleName(const char* name) {
    if (name == nullptr || std::strlen(name) < 2) {
        return LanguageType::ENGLISH;
    }
    for (const auto& entry : kCodes) {
        // The character after the code must end it: "pt-BR" matches "pt", but "ita" does not match
        // "it" and ends as English. Case counts, so "JA" is English too. Reading name[2] stays
        // inside the string, since the length is at least 2.
        if (std::strncmp(name, entry.code, 2) == 0 &&
            (name[2] == '\0' || name[2] == '_' || name[2] == '-' || name[2] == '.')) {
            return entry.language;
        }
    }
    return LanguageType::ENGLISH;
}

LanguageType getCurrentLanguage() {
    if (g_override) {
        return *g_override;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first non-empty variable decides, even when its language is unknown: LC_ALL=C gives
        // English although LANG is ja_JP.UTF-8.
        if (value != nullptr && *value != '\0') {
            return languageFromLocaleName(value);
        }
    }
    return LanguageType::ENGLISH;
}

void setCurrentLanguageOverride(LanguageType language) {
    g_override = language;
}
void clearCurrentLanguageOverride() {
    g_override.reset();
}

}  // namespace eng
