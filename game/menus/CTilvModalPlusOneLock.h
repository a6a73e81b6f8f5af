#pragma once

#include "game/menus/CTilvModalNode.h"

// The "+1" dialog that opens a locked Try Mode once the host reports a "+1". create shows it.
class CTilvModalPlusOneLock : public CTilvModalNode {
public:
    static CTilvModalPlusOneLock* create();
    void close();
    const char* menuClassName() const override { return "CTilvModalPlusOneLock"; }

private:
    CTilvModalPlusOneLock() = default;
};
