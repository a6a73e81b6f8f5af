/*
 * Checks a submitted JSON body field by field and copies the accepted values into the Submission.
 * The first bad field ends the parse with a message in error, and the members filled before it
 * keep their new values, so the object is meant for use only after parse returns true.
 */
#include "server/Submission.h"

#include "server/ScoreStore.h"
#include "server/Tokens.h"

namespace {

// Spelled-out ASCII ranges keep the result independent of the locale and refuse the bytes of
// non-ASCII letters.
bool isSettingKey(const std::string& key) {
    if (key.empty() || key.size() > Submission::kMaxSettingKey) {
        return false;
    }
    for (const char c : key) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Submission::parse(const std::string& body, std::string& error) {
    // With exceptions off, malformed JSON comes back as a discarded value.
    const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the body is not a JSON object";
        return false;
    }
    // The pointer refers into doc. A JSON null still gives a non-null pointer, and the type checks
    // then refuse it.
    const auto field = [&](const char* name) -> const nlohmann::json* {
        const auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    };
    const nlohmann::json* p = field("player");
    // The type test must come first, because get_ref throws on a value of another type.
    if (!p || !p->is_string() ||
        !Tokens::isHex(p->get_ref<const std::string&>(), 2 * Tokens::kIdBytes)) {
        error = "\"player\" must be a player id (32 hex digits)";
        return false;
    }
    player = p->get<std::string>();
    const nlohmann::json* v = field("version");
    if (!v || !v->is_string() || v->get_ref<const std::string&>().empty() ||
        v->get_ref<const std::string&>().size() > kMaxVersion) {
        error = "\"version\" must be the game's version text";
        return false;
    }
    version = v->get<std::string>();
    const nlohmann::json* s = field("seed");
    // Compared at 64 bits before narrowing, so 4294967296 is refused instead of wrapping to 0.
    // Negative numbers and fractions are not unsigned and fail too.
    if (!s || !s->is_number_unsigned() || s->get<uint64_t>() > UINT32_MAX) {
        error = "\"seed\" must be an integer from 0 to 4294967295";
        return false;
    }
    seed = static_cast<uint32_t>(s->get<uint64_t>());
    const nlohmann::json* sc = field("score");
    // An unsigned value too large for int64_t turns negative in the conversion, so
    // 18446744073709551615 reads as -1 and is refused.
    if (!sc || !sc->is_number_integer() || sc->get<int64_t>() < 0 ||
        sc->get<int64_t>() > ScoreStore::kMaxScore) {
        error = "\"score\" must be an integer from 0 to " + std::to_string(ScoreStore::kMaxScore);
        return false;
    }
    score = sc->get<int64_t>();
    const nlohmann::json* set = field("settings");
    // Settings are optional: without them this stays an empty object, and nothing from an earlier
    // parse remains.
    settings = nlohmann::json::object();
    if (set) {
        if (!set->is_object() || set->size() > kMaxSettings) {
            error = "\"settings\" must be an object of at most " + std::to_string(kMaxSettings) +
                    " entries";
            return false;
        }
        for (const auto& [key, value] : set->items()) {
            if (!isSettingKey(key) || !(value.is_number() || value.is_boolean())) {
                error = "\"settings\": each key is 1 to " + std::to_string(kMaxSettingKey) +
                        " of A-Z a-z 0-9 _, with a number or bool";
                return false;
            }
            settings[key] = value;
        }
    }
    const nlohmann::json* r = field("replay");
    if (!r || !r->is_string()) {
        error = "\"replay\" must be the game's replay text";
        return false;
    }
    // Only the type is checked here; the replay's lines are not examined.
    replay = r->get<std::string>();
    return true;
}
