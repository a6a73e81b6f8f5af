#pragma once

#include <string>

#include "engine/core/Ref.h"

// A text handed out for the current frame only: created autoreleased, so the
// engine's pool frees it when the frame ends. Callers that keep a text longer
// copy it.
class CTilvFrameString : public eng::Ref {
public:
    static CTilvFrameString* create(const std::string& text);

    const char* c_str() const { return m_text.c_str(); }
    const std::string& getString() const { return m_text; }

private:
    explicit CTilvFrameString(const std::string& text) : m_text(text) {}

    std::string m_text;
};
