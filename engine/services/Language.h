#pragma once

namespace eng {

// The device language, as an index into a fixed list (ENGLISH is 0, JAPANESE is 9).
enum class LanguageType {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
};

// The platform's current language. On POSIX systems it comes from LC_ALL,
// LC_MESSAGES or LANG ("ja_JP.UTF-8" is Japanese); anything unknown is English.
LanguageType getCurrentLanguage();

// Forces the answer of getCurrentLanguage() (the --lang option, tests).
void setCurrentLanguageOverride(LanguageType language);
void clearCurrentLanguageOverride();

// The language of a locale or language code such as "ja_JP.UTF-8", "ko" or "pt-BR".
LanguageType languageFromLocaleName(const char* name);

}  // namespace eng
