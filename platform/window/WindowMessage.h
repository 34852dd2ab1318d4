#pragma once
// The messages the window layer delivers to a window's procedure, in the order the system's own
// window manager gives them. Positions are client pixels (origin at the client area's top left,
// y downwards) for every pointer message, the wheel and drops included.
#include <cstdint>
#include <string>
#include <vector>

namespace wnd {

enum class MessageId : uint32_t {
    Create,       // the window exists; delivered inside NativeWindow::create
    Destroy,      // the window is going; delivered inside NativeWindow::destroy
    Size,         // sizeKind, width and height of the client area
    Move,         // x, y: the client area's origin on the screen
    Activate,     // active
    Close,        // a close request: the window's close button, the desktop's quit request
    SetCursor,    // hitTest; the default handling shows the arrow
    KeyDown,      // key (message key code), repeat
    KeyUp,        // key
    SysKeyDown,   // as KeyDown, for keys pressed with Alt held and for Alt and F10 themselves
    SysKeyUp,     // as KeyUp
    Char,         // character: one Unicode code point of typed text (also 8, 9, 13 and 27)
    MouseMove,    // x, y
    LeftButtonDown, LeftButtonUp, LeftButtonDoubleClick,
    MiddleButtonDown, MiddleButtonUp, MiddleButtonDoubleClick,
    RightButtonDown, RightButtonUp, RightButtonDoubleClick,
    ExtraButtonDown, ExtraButtonUp, ExtraButtonDoubleClick,  // key: 1 or 2
    MouseWheel,   // x, y, wheelDelta
    MouseLeave,   // the pointer left the client area after NativeWindow::trackMouseLeave
    DragEnter,    // x, y, files: files are being dropped on the window
    Drop,         // x, y, files: the drop itself, right after its DragEnter
};

// The system's numbers for the kinds of size change.
enum class SizeKind : uint32_t { Restored = 0, Minimized = 1, Maximized = 2 };

// Hit-test code of a SetCursor message over the client area.
constexpr uint32_t kHitClient = 1;

struct WindowMessage {
    MessageId id = MessageId::Create;
    uint32_t key = 0;          // key messages: virtual-key code; extra buttons: 1 or 2
    bool repeat = false;       // KeyDown and SysKeyDown: the key was already down
    char32_t character = 0;    // Char
    SizeKind sizeKind = SizeKind::Restored;
    int32_t width = 0;         // Size
    int32_t height = 0;
    bool active = false;       // Activate
    uint32_t hitTest = 0;      // SetCursor
    int32_t x = 0;             // pointer and drop messages: client pixels; Move: screen pixels
    int32_t y = 0;
    int32_t wheelDelta = 0;    // MouseWheel: 120 per notch, positive away from the user
    std::vector<std::string> files;  // DragEnter and Drop: UTF-8 paths in drop order
};

} // namespace wnd
