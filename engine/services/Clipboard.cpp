/*
 * Keeps one process-wide clipboard in a function-local static, built on first use; setShared()
 * swaps null for a new base object, so getShared() has one to return.
 */
#include "engine/services/Clipboard.h"

namespace eng {

namespace {
std::unique_ptr<Clipboard>& sharedSlot() {
    static std::unique_ptr<Clipboard> clipboard = std::make_unique<Clipboard>();
    return clipboard;
}
}  // namespace

bool Clipboard::setText(const std::string& /*text*/) {
    return false;
}

void Clipboard::setShared(std::unique_ptr<Clipboard> clipboard) {
    sharedSlot() = clipboard ? std::move(clipboard) : std::make_unique<Clipboard>();
}

Clipboard& Clipboard::getShared() {
    return *sharedSlot();
}

}  // namespace eng
