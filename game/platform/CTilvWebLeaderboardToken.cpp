/*
 * Keeps a token under the key the constructor built from the service's address. No copy is held in
 * memory, so every load reads the storage anew.
 */
#include "game/platform/CTilvWebLeaderboardToken.h"

#include "engine/platform/web/WebLocalStorage.h"

std::string CTilvWebLeaderboardToken::load() const {
    const eng::WebLocalStorage::Read stored = eng::WebLocalStorage::read(m_key);
    // A failed read, a missing entry and an oversized text all look the same to the caller: an
    // empty token. Exactly kMaxTokenBytes is still accepted.
    if (stored.failed || !stored.text || stored.text->size() > kMaxTokenBytes) {
        return {};
    }
    return *stored.text;
}

bool CTilvWebLeaderboardToken::save(const std::string& token) const {
    return eng::WebLocalStorage::write(m_key, token);
}

void CTilvWebLeaderboardToken::remove() const {
    eng::WebLocalStorage::remove(m_key);
}

std::string CTilvWebLeaderboardToken::describe() const {
    return "the browser's storage";
}
