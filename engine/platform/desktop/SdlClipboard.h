#pragma once

#include <string>

#include "engine/services/Clipboard.h"

namespace eng {

// The desktop session's clipboard through SDL. It needs SDL's video up (an open window). Video
// drivers without a session (offscreen, dummy) keep copied text inside this process, where no
// other program can paste it: there this clipboard counts as none and every copy fails.
class SdlClipboard : public Clipboard {
public:
    bool setText(const std::string& text) override;
    // Whether the current video driver shares its clipboard with other programs.
    static bool isSessionClipboard();
};

}  // namespace eng
