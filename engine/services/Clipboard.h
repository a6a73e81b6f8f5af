#pragma once

#include <memory>
#include <string>

namespace eng {

// The system clipboard that other programs read. This base is the platform without one (headless
// runs, tests): every copy fails. A platform that has a clipboard installs its own at start-up.
class Clipboard {
public:
    Clipboard() = default;
    virtual ~Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // Puts UTF-8 text on the clipboard; false when it is not there afterwards.
    virtual bool setText(const std::string& text);

    // The process-wide clipboard; until a platform installs one (and after setShared(nullptr)),
    // none.
    static void setShared(std::unique_ptr<Clipboard> clipboard);
    static Clipboard& getShared();
};

}  // namespace eng
