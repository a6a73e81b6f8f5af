#include "engine/platform/web/WebLocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

// The stored text, or null when there is none; the caller frees it. -1 in *failed when the
// storage cannot be read at all.
// clang-format off
EM_JS(char*, engWebStorageRead, (const char* key, int* failed), {
    var text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        HEAP32[failed >> 2] = -1;
        return 0;
    }
    if (text === null) {
        return 0;
    }
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
});
// clang-format on

// 1 when the text was stored; 0 when the storage refused it (blocked or full).
// clang-format off
EM_JS(int, engWebStorageWrite, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, engWebStorageRemove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});
// clang-format on

namespace eng {

WebLocalStorage::Read WebLocalStorage::read(const std::string& key) {
    Read result;
    int failed = 0;
    char* text = engWebStorageRead(key.c_str(), &failed);
    result.failed = failed != 0;
    if (text != nullptr) {
        result.text = std::string(text);
        std::free(text);
    }
    return result;
}

bool WebLocalStorage::write(const std::string& key, const std::string& text) {
    return engWebStorageWrite(key.c_str(), text.c_str()) != 0;
}

void WebLocalStorage::remove(const std::string& key) {
    engWebStorageRemove(key.c_str());
}

}  // namespace eng
