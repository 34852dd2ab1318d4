#pragma once
// The events the frame window queues in the keyboard engine and the window toolkit consumes.
#include "engine/core/QorKEMString.h"

#include <cstdint>
#include <vector>

// Modifier bits of key events (a sum) and of pointer events (only the strongest one).
constexpr uint32_t kQorModifierShift = 1;
constexpr uint32_t kQorModifierCtrl = 2;
constexpr uint32_t kQorModifierAlt = 4;

struct QorKeyEvent {
    uint32_t reserved = 0;
    uint32_t code = 0;       // keyboard input code
    uint32_t modifiers = 0;  // 1 Shift + 2 Ctrl + 4 Alt
};

struct QorTextEvent {
    enum Type : uint32_t { Composition = 0, CompositionEnded = 1, Characters = 2, Delete = 3, Backspace = 4 };
    uint32_t type = Characters;
    QorKEMString text;
    uint32_t flags = 0;
    int32_t selectionStart = 0;
    int32_t selectionLength = 0;
};

struct QorPointerEvent {
    enum Kind : uint32_t {
        Move = 0,
        LeftDown = 1, LeftDoubleClick = 2, LeftUp = 3,
        MiddleDown = 4, MiddleDoubleClick = 5, MiddleUp = 6,
        RightDown = 7, RightDoubleClick = 8, RightUp = 9,
        Wheel = 10,
        DragEnter = 11, DragOver = 12, DragLeave = 13, Drop = 14,
        Leave = 15,
    };
    uint32_t kind = Move;
    float position[3] = {0, 0, 0};  // view coordinates: (0, 0) at the picture's centre, y upwards
    float delta[3] = {0, 0, 0};
    uint32_t modifiers = 0;         // 4 Alt, else 2 Ctrl, else 1 Shift
    std::vector<QorKEMString> files;  // drops only
};
