#include "engine/services/UserDefaultReader.h"

#include <optional>

#include "engine/core/Utf8.h"

namespace eng {

namespace {

using json = nlohmann::json;

constexpr std::size_t kExcerptBytes = 40;

// A key as a log line may quote it: short, well-formed, no control characters.
std::string excerpt(const std::string& key) {
    std::string text = key.size() > kExcerptBytes ? key.substr(0, kExcerptBytes) + "..." : key;
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') {
            c = '?';
        }
    }
    return Utf8::replaceBadBytes(text);
}

// Builds the flat object from parse events. A member is kept once the next key or the end of
// the object shows that it is complete, so a value cut short by damage ("12" of "1200") is
// never taken for a real one. Containers below the top only move the depth.
class FlatStoreSax : public nlohmann::json_sax<json> {
public:
    bool null() override { return scalar(nullptr); }
    bool boolean(bool value) override { return scalar(value); }
    bool number_integer(number_integer_t value) override { return scalar(value); }
    bool number_unsigned(number_unsigned_t value) override { return scalar(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return scalar(value);
    }
    bool string(string_t& value) override { return scalar(value); }
    bool binary(binary_t& /*value*/) override { return scalar(nullptr); }

    bool start_object(std::size_t /*elements*/) override { return open(false); }
    bool start_array(std::size_t /*elements*/) override { return open(true); }
    bool key(string_t& name) override {
        if (m_depth == 1) {
            commit();
            m_key = name;
        }
        return true;
    }
    bool end_object() override {
        if (m_depth == 1) {
            commit();
        }
        --m_depth;
        return true;
    }
    bool end_array() override {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override {
        // The token itself is not quoted: it may be megabytes of anything.
        note("not valid JSON at byte " + std::to_string(position));
        return false;
    }

    json values = json::object();
    std::string damage;

private:
    bool scalar(json value) {
        if (m_depth == 0) {
            note("not a JSON object");
        } else if (m_depth == 1 && m_key) {
            m_pending = std::move(value);
        }
        return true;
    }
    bool open(bool array) {
        ++m_depth;
        if (m_depth == 1 && array) {
            note("not a JSON object");
            m_topIsArray = true;
        } else if (m_depth == 2 && !m_topIsArray) {
            note("nested values under \"" + excerpt(m_key.value_or("")) + "\"");
            m_key.reset();  // that member is dropped
        }
        return true;
    }
    void commit() {
        if (m_key && m_pending) {
            values[*m_key] = std::move(*m_pending);
        }
        m_key.reset();
        m_pending.reset();
    }
    void note(const std::string& what) {
        if (damage.empty()) {
            damage = what;
        }
    }

    std::size_t m_depth = 0;
    bool m_topIsArray = false;
    std::optional<std::string> m_key;
    std::optional<json> m_pending;
};

}  // namespace

UserDefaultReader::Result UserDefaultReader::read(const std::string& bytes) {
    Result result;
    std::string text = bytes;
    // The JSON reader would stop at a NUL as if the file ended there, and the next save would
    // drop what follows without a trace.
    const auto nul = text.find('\0');
    if (nul != std::string::npos) {
        result.damage = "bytes after a NUL at byte " + std::to_string(nul);
        text.resize(nul);
    }
    const auto bad = Utf8::firstBadByte(text);
    if (bad != std::string::npos) {
        if (result.damage.empty()) {
            result.damage = "text that is not UTF-8 at byte " + std::to_string(bad);
        }
        text = Utf8::replaceBadBytes(text);
    }
    FlatStoreSax sax;
    json::sax_parse(text, &sax);
    result.values = std::move(sax.values);
    if (result.damage.empty()) {
        result.damage = std::move(sax.damage);
    }
    return result;
}

}  // namespace eng
