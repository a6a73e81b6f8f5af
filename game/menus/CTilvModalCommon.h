#pragma once

#include <string>

#include "game/menus/CTilvModalNode.h"

// The one-message dialog: an already localised text and one OK button. create shows it.
class CTilvModalCommon : public CTilvModalNode {
public:
    static CTilvModalCommon* create(const std::string& text);
    void close();
    const char* menuClassName() const override { return "CTilvModalCommon"; }

private:
    CTilvModalCommon() = default;
};
