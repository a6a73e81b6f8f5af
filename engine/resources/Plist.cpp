/*
 * Turns XML property-list text into a tree of Plist values and answers typed questions about it.
 * load reads the file and hands its text to parse, which runs a Parser once over it. The parser
 * descends from document through value into dict and array, and back into value for each child,
 * sharing one read position that only moves forward. A failure at any level records a message and
 * returns false up the chain, so the caller gets a complete tree or an empty value. The getters
 * look a key up with find and convert the result, or give the caller's fallback.
 */
#include "engine/resources/Plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/resources/FileUtils.h"

namespace eng {

namespace {
// Deeper nesting than any description needs: guards the recursion against hostile files.
constexpr int kMaxDepth = 64;
}  // namespace

// A recursive reader over the small XML subset property lists use.
class Plist::Parser {
public:
    explicit Parser(const std::string& text) : m_s(text) {}

    bool run(Plist& out, std::string& error) {
        if (!document(out)) {
            error = "line " + std::to_string(line()) + ": " + m_error;
            return false;
        }
        return true;
    }

private:
    // The first message wins: a caller may add a broader one while the failure travels up, and the
    // more exact inner one stays.
    bool fail(const std::string& what) {
        if (m_error.empty()) {
            m_error = what;
        }
        return false;
    }

    // Counted from the start of the text, and only when a message is needed. Lines begin at 1, so
    // two newlines before the read position give 3. After a wrong tag the position is already past
    // that tag.
    int line() const {
        int n = 1;
        for (std::size_t i = 0; i < m_pos && i < m_s.size(); ++i) {
            n += m_s[i] == '\n' ? 1 : 0;
        }
        return n;
    }

    // Needs m_pos no greater than the text's size, or compare throws. At the very end the
    // remainder is empty and the result is false.
    bool startsWith(const char* prefix) const {
        return m_s.compare(m_pos, std::strlen(prefix), prefix) == 0;
    }

    void skipSpace() {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' ||
                                      m_s[m_pos] == '\n' || m_s[m_pos] == '\r')) {
            ++m_pos;
        }
    }

    // Whitespace, comments, processing instructions and doctypes between elements.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            const char* close = nullptr;
            // The comment opening is tested before the general declaration, which begins with the
            // same two characters; otherwise a comment would end at the first closing bracket
            // inside it.
            if (startsWith("<!--")) {
                close = "-->";
            } else if (startsWith("<?")) {
                close = "?>";
            } else if (startsWith("<!")) {
                close = ">";
            } else {
                return true;
            }
            const std::size_t end = m_s.find(close, m_pos + 2);
            if (end == std::string::npos) {
                return fail("unterminated comment or declaration");
            }
            m_pos = end + std::strlen(close);
        }
    }

    // Reads "<name attrs>" or "<name/>" or "</name>"; the tag's name goes to `name`
    // ("/name" for a closing tag), `empty` tells a self-closing one.
    bool tag(std::string& name, bool& empty) {
        if (!skipMisc()) {
            return false;
        }
        if (m_pos >= m_s.size()) {
            return fail("unexpected end of file");
        }
        if (m_s[m_pos] != '<') {
            return fail("expected a tag");
        }
        const std::size_t end = m_s.find('>', m_pos);
        if (end == std::string::npos) {
            return fail("unterminated tag");
        }
        std::string inner = m_s.substr(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        // A self-closing tag leaves a slash at the end of the inner text. It is taken off before
        // the name is cut, so "dict/" gives the name "dict" with empty set.
        empty = !inner.empty() && inner.back() == '/';
        if (empty) {
            inner.pop_back();
        }
        const std::size_t space = inner.find_first_of(" \t\r\n");
        // Attributes are dropped unread. Without white space find_first_of gives npos and substr
        // takes the whole text.
        name = inner.substr(0, space);
        // Callers look at name[0] without a check, so an empty name must not get past here.
        if (name.empty() || name == "/") {
            return fail("empty tag");
        }
        return true;
    }

    bool expectClose(const std::string& name) {
        std::string got;
        bool empty = false;
        if (!tag(got, empty)) {
            return false;
        }
        if (got != "/" + name) {
            return fail("expected </" + name + ">, found <" + got + ">");
        }
        return true;
    }

    // Character data up to "</name>", entities decoded.
    bool text(const std::string& name, std::string& out) {
        // The closing tag must match character for character. White space around the text is kept.
        const std::string close = "</" + name + ">";
        const std::size_t end = m_s.find(close, m_pos);
        if (end == std::string::npos) {
            return fail("unterminated <" + name + ">");
        }
        const std::string raw = m_s.substr(m_pos, end - m_pos);
        // A bracket before the closing tag means a nested element or a comment, and neither is
        // accepted inside text.
        if (raw.find('<') != std::string::npos) {
            return fail("markup inside <" + name + ">");
        }
        out.clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t semi = raw.find(';', i);
            if (semi == std::string::npos) {
                return fail("bad entity in <" + name + ">");
            }
            // With the ampersand at index 1 and the semicolon at 4, two characters from index 2
            // are taken. Setting i to the semicolon afterwards lets the loop go on behind it.
            const std::string entity = raw.substr(i + 1, semi - i - 1);
            if (entity == "amp") {
                out += '&';
            } else if (entity == "lt") {
                out += '<';
            } else if (entity == "gt") {
                out += '>';
            } else if (entity == "quot") {
                out += '"';
            } else if (entity == "apos") {
                out += '\'';
            } else if (entity.size() > 1 && entity[0] == '#' && entity.size() < 10) {
                const bool hex = entity[1] == 'x';
                char* stop = nullptr;
                // The length limit above leaves at most eight decimal or seven hex digits, so the
                // value fits even a 32-bit long. A reference without digits comes out as zero and
                // is refused with the other values out of range.
                const long code = std::strtol(entity.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
                if (*stop != '\0' || code <= 0 || code > 0x10FFFF) {
                    return fail("bad entity in <" + name + ">");
                }
                out += Utf8::encode(static_cast<char32_t>(code));
            } else {
                return fail("unknown entity &" + entity + ";");
            }
            i = semi;
        }
        // The position moves only on success, so text that fails is reported at the line where it
        // begins.
        m_pos = end + close.size();
        return true;
    }

    // Both kinds are stored as a double, so an integer beyond 2 to the 53rd may lose its last
    // digits. White space around the number is allowed and nothing else: 12.5 passes as a real but
    // not as an integer, because strtoll stops at the point.
    bool number(const std::string& name, bool integer, Plist& out) {
        std::string t;
        if (!text(name, t)) {
            return false;
        }
        const std::size_t first = t.find_first_not_of(" \t\r\n");
        const std::size_t last = t.find_last_not_of(" \t\r\n");
        if (first == std::string::npos) {
            return fail("empty <" + name + ">");
        }
        t = t.substr(first, last - first + 1);
        char* stop = nullptr;
        // The conversions set errno on overflow but do not clear it, so an old ERANGE would make a
        // good number fail.
        errno = 0;
        const double v = integer ? static_cast<double>(std::strtoll(t.c_str(), &stop, 10))
                                 : std::strtod(t.c_str(), &stop);
        // strtod also accepts words for infinity and not-a-number; isfinite refuses them.
        if (*stop != '\0' || errno == ERANGE || !std::isfinite(v)) {
            return fail("not a number in <" + name + ">: \"" + t + "\"");
        }
        out.m_type = integer ? Type::Integer : Type::Real;
        out.m_number = v;
        return true;
    }

    // The value whose opening tag has just been read.
    bool value(const std::string& name, bool empty, Plist& out, int depth) {
        // The outermost value has depth 0 and each container passes depth + 1, so depth 64 is
        // still read and 65 fails.
        if (depth > kMaxDepth) {
            return fail("nested too deeply");
        }
        if (name == "true" || name == "false") {
            out.m_type = Type::Boolean;
            out.m_bool = name == "true";
            return empty || expectClose(name);
        }
        if (name == "dict") {
            out.m_type = Type::Dict;
            return empty || dict(out, depth);
        }
        if (name == "array") {
            out.m_type = Type::Array;
            return empty || array(out, depth);
        }
        if (empty) {
            // An empty string element is a proper value, while an empty number has nothing to
            // convert.
            if (name == "string") {
                out.m_type = Type::String;
                return true;
            }
            return fail("empty <" + name + "/>");
        }
        if (name == "string") {
            out.m_type = Type::String;
            return text(name, out.m_text);
        }
        if (name == "real" || name == "integer") {
            return number(name, name == "integer", out);
        }
        return fail("unsupported element <" + name + ">");
    }

    // Keeps m_keys and m_values parallel: a key and its value share one index, which find relies
    // on.
    bool dict(Plist& out, int depth) {
        for (;;) {
            std::string name;
            bool empty = false;
            if (!tag(name, empty)) {
                return false;
            }
            if (name == "/dict") {
                return true;
            }
            if (name != "key" || empty) {
                return fail("expected <key> in <dict>, found <" + name + ">");
            }
            std::string key;
            if (!text("key", key)) {
                return false;
            }
            if (!tag(name, empty)) {
                // tag has already recorded its own message, so that one is reported and this call
                // only passes the failure on.
                return fail("missing value of key \"" + key + "\"");
            }
            if (name[0] == '/') {
                return fail("missing value of key \"" + key + "\"");
            }
            Plist v;
            if (!value(name, empty, v, depth + 1)) {
                return false;
            }
            bool replaced = false;
            // A repeated key overwrites the value at its first position: a=1, b=2, a=3 gives a=3,
            // b=2. The search is linear, so the cost of a dictionary grows with the square of its
            // key count.
            for (std::size_t i = 0; i < out.m_keys.size(); ++i) {
                if (out.m_keys[i] == key) {
                    out.m_values[i] = std::move(v);
                    replaced = true;
                    break;
                }
            }
            if (!replaced) {
                out.m_keys.push_back(key);
                out.m_values.push_back(std::move(v));
            }
        }
    }

    // Fills only m_values. A closing tag of another kind goes on to value, which refuses it as
    // unsupported.
    bool array(Plist& out, int depth) {
        for (;;) {
            std::string name;
            bool empty = false;
            if (!tag(name, empty)) {
                return false;
            }
            if (name == "/array") {
                return true;
            }
            Plist v;
            if (!value(name, empty, v, depth + 1)) {
                return false;
            }
            out.m_values.push_back(std::move(v));
        }
    }

    // Exactly one value may stand between the plist tags, and only white space, comments and
    // declarations may follow them.
    bool document(Plist& out) {
        std::string name;
        bool empty = false;
        if (!tag(name, empty)) {
            return false;
        }
        if (name != "plist" || empty) {
            return fail("expected <plist>, found <" + name + ">");
        }
        if (!tag(name, empty)) {
            return false;
        }
        if (name[0] == '/') {
            return fail("empty <plist>");
        }
        if (!value(name, empty, out, 0) || !expectClose("plist")) {
            return false;
        }
        if (!skipMisc()) {
            return false;
        }
        if (m_pos != m_s.size()) {
            return fail("text after </plist>");
        }
        return true;
    }

    // A reference, not a copy: the text must outlive the parser, which parse ensures by using the
    // parser as a temporary.
    const std::string& m_s;
    std::size_t m_pos = 0;
    std::string m_error;
};

// Builds a local tree and moves it out at the end, so a failure halfway leaves out with type None.
// As out is cleared before text is read, text must not be a string held by out. error is written
// only on failure.
bool Plist::parse(const std::string& text, Plist& out, std::string& error) {
    out = Plist();
    Plist parsed;
    if (!Parser(text).run(parsed, error)) {
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool Plist::load(const std::string& filename, Plist& out) {
    out = Plist();
    std::string text;
    if (!FileUtils::getInstance().getContents(filename, text)) {
        log("Plist: cannot read \"%s\"", filename.c_str());
        return false;
    }
    std::string error;
    if (!parse(text, out, error)) {
        log("Plist: \"%s\" is malformed: %s", filename.c_str(), error.c_str());
        return false;
    }
    return true;
}

// Strings are not converted, even when they hold digits.
double Plist::asNumber(double fallback) const {
    if (isNumber()) {
        return m_number;
    }
    if (m_type == Type::Boolean) {
        return m_bool ? 1.0 : 0.0;
    }
    return fallback;
}

bool Plist::asBool(bool fallback) const {
    if (m_type == Type::Boolean) {
        return m_bool;
    }
    if (isNumber()) {
        return m_number != 0.0;
    }
    return fallback;
}

// The pointer leads into m_values, so it holds only while this value lives unchanged. An array
// gives null, as it has no keys.
const Plist* Plist::find(const std::string& key) const {
    if (m_type != Type::Dict) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            return &m_values[i];
        }
    }
    return nullptr;
}

float Plist::getFloat(const std::string& key, float fallback) const {
    const Plist* v = find(key);
    return v ? static_cast<float>(v->asNumber(fallback)) : fallback;
}

// The range is checked before the cast, since converting a double that does not fit an int is
// undefined. The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2.
int Plist::getInt(const std::string& key, int fallback) const {
    const Plist* v = find(key);
    if (v == nullptr || !(v->isNumber() || v->m_type == Type::Boolean)) {
        return fallback;
    }
    const double d = v->asNumber(fallback);
    if (d < -2147483648.0 || d > 2147483647.0) {
        return fallback;
    }
    return static_cast<int>(d);
}

// Numbers and booleans are not turned into text; they give the fallback.
std::string Plist::getString(const std::string& key, const std::string& fallback) const {
    const Plist* v = find(key);
    return v && v->m_type == Type::String ? v->m_text : fallback;
}

}  // namespace eng
