#pragma once

#include <string>
#include <vector>

namespace eng {

// One value of an XML property list: a number, string, boolean, array or dictionary. Particle
// descriptions are property lists of this kind.
class Plist {
public:
    enum class Type { None, Real, Integer, String, Boolean, Array, Dict };

    // Parses the text of a whole property list (the XML declaration, a doctype and comments are
    // skipped). False, with a message naming the line, when the text is not one.
    static bool parse(const std::string& text, Plist& out, std::string& error);
    // Reads and parses a file found through FileUtils. A missing or malformed file logs one line
    // naming it and gives false.
    static bool load(const std::string& filename, Plist& out);

    Type getType() const { return m_type; }
    bool isNumber() const { return m_type == Type::Real || m_type == Type::Integer; }

    // Numbers and booleans as a number, anything else as the fallback.
    double asNumber(double fallback = 0.0) const;
    // A string's text; empty for anything else.
    const std::string& asString() const { return m_text; }
    bool asBool(bool fallback = false) const;

    const std::vector<Plist>& getArray() const { return m_values; }
    // A dictionary's keys and values in file order; a key given twice keeps its last value.
    const std::vector<std::string>& getKeys() const { return m_keys; }
    const std::vector<Plist>& getValues() const { return m_values; }
    // The value of a dictionary key, or null.
    const Plist* find(const std::string& key) const;

    // Dictionary helpers: the value under `key` converted, or the fallback when it is absent or
    // of another kind.
    float getFloat(const std::string& key, float fallback) const;
    int getInt(const std::string& key, int fallback) const;
    std::string getString(const std::string& key, const std::string& fallback) const;

private:
    class Parser;  // the reader, in the source file

    Type m_type = Type::None;
    double m_number = 0.0;
    bool m_bool = false;
    std::string m_text;
    std::vector<std::string> m_keys;
    std::vector<Plist> m_values;
};

}  // namespace eng
