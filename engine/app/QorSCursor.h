#pragma once
// The cursor service: the window toolkit asks here for the cursor shape it wants. The frame
// window holds the shape and shows it at its next cursor request; the service keeps no state of
// its own.
#include "engine/core/QorSingleton.h"

#include <cstdint>

class QorSCursor : public QorTSingleton<QorSCursor> {
public:
    // The shape the window shows from its next cursor request on (0 arrow ... 7 "no").
    void setCursorIndex(uint32_t index);
    // The arrow, shown at once: the pointer has left the toolkit's windows.
    void showArrow();
};
