#pragma once
// The toolkit's built-in part images: plain blocks, the cursor, the close cross, the shadow
// pieces, folders, arrows, check boxes, radio buttons, the message icons and the item frame.
// Each is width x height 32-bit pixels with red in the low byte (the texture wants it in the third).
#include <cstdint>
#include <vector>

struct QorWndBuiltinPart {
    const char* name;
    int width;
    int height;
    std::vector<uint32_t> pixels;
};

// In the order they are registered.
const std::vector<QorWndBuiltinPart>& qorWndBuiltinParts();
