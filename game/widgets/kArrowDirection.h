#pragma once

// The side of a circle on which its pointing arrow hangs. Stored as a plain int
// by callers; any other value leaves the arrow on the centre, unrotated and still.
enum kArrowDirection {
    kArrowDirectionTop = 0,
    kArrowDirectionBottom = 1,
    kArrowDirectionLeft = 2,
    kArrowDirectionRight = 3,
};
