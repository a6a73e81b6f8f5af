#pragma once

#include <map>
#include <string>

// Every text the game shows or sends, from the strings file of the device
// language: "ja.lproj/Localizable.strings" on Japanese devices,
// "en.lproj/Localizable.strings" on all others.
class CTilvLocalize {
public:
    using Table = std::map<std::string, std::string>;

    virtual ~CTilvLocalize();

    // The device language's name ("ENGLISH", ..., "JAPANESE", ...), "unknown"
    // for a language outside the list.
    static std::string getLanguageTypeString();
    static bool isJapanese();

    // The text stored for `key`, valid until the end of the current frame; or
    // `defaultText` itself (the very pointer) when there is none. The strings
    // file is read by the first call that finds the table empty.
    static const char* getString(const char* key, const char* defaultText);

    // Parses the bytes of a strings file: one `"key" = "value";` per line.
    // Of two lines with the same key the first counts. When `problem` is given it
    // receives what is wrong with the file, the first thing found (empty when
    // nothing is): a NUL byte that cuts it short, a line that is not UTF-8, no entry.
    static Table parseStrings(const std::string& bytes, std::string* problem = nullptr);

    // Forgets the loaded table, so the next getString reads the file again.
    static void resetForTests();

private:
    CTilvLocalize() = default;
};
