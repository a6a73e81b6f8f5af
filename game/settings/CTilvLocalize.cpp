/*
 * Finds texts by key in a table that is filled on demand. The first getString makes loadTable
 * choose the folder by language, read the file and pass its bytes to parseStrings, which cuts them
 * into lines for addLine. A hit is handed out through a CTilvFrameString, a miss returns the
 * caller's default. The table and the "already reported" flag are shared by the whole program;
 * once the table has entries, neither the file nor the language is looked at again.
 */
#include "game/settings/CTilvLocalize.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/resources/FileUtils.h"
#include "engine/services/Language.h"
#include "game/settings/CTilvFrameString.h"

namespace {

// Indexed by the LanguageType value, so the order must follow that enum. "JAPANESE" stands at
// index 9, and isJapanese depends on it.
constexpr const char* kLanguageNames[] = {
    "ENGLISH", "CHINESE",  "FRENCH",    "ITALIAN",    "GERMAN", "SPANISH",   "DUTCH",  "RUSSIAN",
    "KOREAN",  "JAPANESE", "HUNGARIAN", "PORTUGUESE", "ARABIC", "NORWEGIAN", "POLISH",
};
constexpr int kLanguageCount = static_cast<int>(sizeof(kLanguageNames) / sizeof(kLanguageNames[0]));

constexpr const char* kStringsFile = "Localizable.strings";
constexpr const char* kJapaneseFolder = "ja.lproj";
constexpr const char* kEnglishFolder = "en.lproj";

CTilvLocalize::Table& table() {
    static CTilvLocalize::Table strings;
    return strings;
}

void trimFront(std::string& s, const char* chars) {
    // When the string holds nothing but these characters the search gives npos; min turns that
    // into the full length, so everything is erased.
    s.erase(0, std::min(s.find_first_not_of(chars), s.size()));
}

void trimBack(std::string& s, const char* chars) {
    const std::size_t last = s.find_last_not_of(chars);
    s.erase(last == std::string::npos ? 0 : last + 1);
}

void replaceLineBreaks(std::string& value) {
    // "<br>" is replaced left to right; a line feed can never form a new "<br>",
    // so one pass leaves none.
    static constexpr const char* kBreak = "<br>";
    std::string out;
    out.reserve(value.size());
    std::size_t from = 0;
    for (std::size_t at = value.find(kBreak); at != std::string::npos;
         at = value.find(kBreak, from)) {
        out.append(value, from, at - from);
        out += '\n';
        // Continues behind the whole "<br>": in "a<br>b" the match is at 1, so the next search
        // starts at 5, at "b".
        from = at + std::strlen(kBreak);
    }
    out.append(value, from, std::string::npos);
    value.swap(out);
}

void addLine(const std::string& line, CTilvLocalize::Table& strings) {
    const std::size_t equals = line.find('=');
    // Blank lines, comments and anything else without "=" are skipped without a report. The first
    // "=" splits the line, so a value may contain more of them.
    if (equals == std::string::npos) {
        return;
    }
    // The character right before "=" is dropped: the space of `"key" = ...`.
    std::string key = line.substr(0, equals == 0 ? 0 : equals - 1);
    // For `"ok" = "Yes";` the key part is `"ok"` and trims to ok. Without the space, `"ok"="Yes";`
    // loses its closing quote instead of a space and still gives ok.
    trimFront(key, " \"");
    trimBack(key, " \"");
    std::string value = line.substr(equals + 1);
    trimFront(value, " \"");
    // Spaces, quotes and semicolons go from the end in any mix, so a value cannot end in one of
    // them; those inside the text stay.
    trimBack(value, " \";");
    replaceLineBreaks(value);
    // emplace leaves an existing entry alone, which is what makes the first of two equal keys
    // count.
    strings.emplace(std::move(key), std::move(value));
}

bool& problemReported() {
    static bool reported = false;
    return reported;
}

// Said once per run: the load is retried at every call while the table is empty.
void reportOnce(const std::string& line) {
    if (!problemReported()) {
        problemReported() = true;
        eng::log("%s", line.c_str());
    }
}

bool loadTable() {
    const char* folder =
        eng::getCurrentLanguage() == eng::LanguageType::JAPANESE ? kJapaneseFolder : kEnglishFolder;
    auto& files = eng::FileUtils::getInstance();
    const auto& paths = files.getSearchPaths();
    // A failed load is retried at the next call; the folder goes in only once.
    if (std::find(paths.begin(), paths.end(), folder) == paths.end()) {
        files.addSearchPath(folder);
    }
    const std::string path = files.fullPathForFilename(kStringsFile);
    std::string bytes;
    if (path.empty() || !files.getContents(path, bytes)) {
        reportOnce(std::string("strings: cannot read ") + folder + "/" + kStringsFile +
                   "; every text shows its key");
        return false;
    }
    std::string problem;
    // A file with a problem is still used as far as it could be parsed: the problem is logged, and
    // the load counts as failed only when no entry came out.
    table() = CTilvLocalize::parseStrings(bytes, &problem);
    if (!problem.empty()) {
        reportOnce("strings: " + path + ": " + problem +
                   (table().empty() ? "; every text shows its key" : ""));
    }
    return !table().empty();
}

}  // namespace

CTilvLocalize::~CTilvLocalize() = default;

std::string CTilvLocalize::getLanguageTypeString() {
    const int index = static_cast<int>(eng::getCurrentLanguage());
    // The range check keeps an enum value beyond the list from reading outside the array.
    return index >= 0 && index < kLanguageCount ? kLanguageNames[index] : "unknown";
}

bool CTilvLocalize::isJapanese() {
    return getLanguageTypeString() == "JAPANESE";
}

const char* CTilvLocalize::getString(const char* key, const char* defaultText) {
    if (key == nullptr) {
        return defaultText;
    }
    if (table().empty() && !loadTable()) {
        return defaultText;
    }
    auto it = table().find(key);
    if (it == table().end()) {
        return defaultText;
    }
    // The holder has its own copy of the text, so the pointer does not depend on the table. Code
    // that needs the text after this frame must copy it.
    return CTilvFrameString::create(it->second)->c_str();
}

CTilvLocalize::Table CTilvLocalize::parseStrings(const std::string& bytes, std::string* problem) {
    // The text ends at the first NUL byte, if any.
    const std::size_t nul = bytes.find('\0');
    // Without a NUL byte nul is npos, and substr takes the whole text.
    const std::string text = bytes.substr(0, nul);
    Table strings;
    std::size_t start = 0;
    int lineNumber = 0;
    int badLine = 0;
    // The "<=" lets a last line without a line feed, or an empty one, be handled like the others.
    // For "a\nb" start goes 0, 2, 4, and 4 is past the size of 3, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        ++lineNumber;
        const std::string line = text.substr(start, end - start);
        // Kept as it is: a label skips the bad bytes.
        if (badLine == 0 && eng::Utf8::firstBadByte(line) != std::string::npos) {
            // Only the first bad line is remembered, counted from 1, so 0 can stand for "none".
            badLine = lineNumber;
        }
        addLine(line, strings);
        start = end + 1;
    }
    if (problem != nullptr) {
        // The cause first: a NUL byte cuts the rest off; no entry at all says more than a bad byte.
        if (nul != std::string::npos) {
            *problem = "cut short by a NUL byte at offset " + std::to_string(nul) +
                       " (strings files are UTF-8, not UTF-16)";
        } else if (strings.empty()) {
            *problem = "no \"key\" = \"value\"; line in it";
        } else if (badLine != 0) {
            *problem = "line " + std::to_string(badLine) + " is not UTF-8";
        } else {
            problem->clear();
        }
    }
    return strings;
}

// The flag is cleared along with the table, so a load that fails afterwards is logged again.
void CTilvLocalize::resetForTests() {
    table().clear();
    problemReported() = false;
}
