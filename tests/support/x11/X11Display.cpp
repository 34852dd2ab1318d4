// Kept apart from the tests: Xlib's macros (None, True, Bool ...) clash with GoogleTest's names.
#include "tests/support/x11/X11Display.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <X11/keysym.h>

#include <cstring>
#include <thread>
#include <chrono>

namespace {

// Searches depth first: a window's own name is compared before its children are visited, and the
// first exact match ends the search, so of two windows with one title only the earlier in this
// order is reported. found is written only on a match.
bool findNamed(Display* display, ::Window window, const char* title, unsigned long* found) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        const bool same = std::strcmp(name, title) == 0;
        // Xlib allocated the name, so it is freed on both ways out; the result is kept in same
        // because name is gone afterwards.
        XFree(name);
        if (same) {
            *found = window;
            return true;
        }
    }
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
    bool hit = false;
    for (unsigned int i = 0; i < count && !hit; ++i) hit = findNamed(display, children[i], title, found);
    // XQueryTree leaves children null for a window that has none, and otherwise hands over a list
    // that the caller must free.
    if (children != nullptr) XFree(children);
    return hit;
}

} // namespace

bool findX11Window(const char* title, X11WindowInfo& info) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    unsigned long window = 0;
    bool ok = findNamed(display, DefaultRootWindow(display), title, &window);
    if (ok) {
        XWindowAttributes attributes;
        // A window can exist before it is shown; IsViewable asks that it and its ancestors are
        // mapped.
        ok = XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
        ::Window child = 0;
        int x = 0, y = 0;
        // The position in the attributes is relative to the parent, which may be a window
        // manager's frame, so the client area's corner (0, 0) is translated to root coordinates
        // instead.
        if (ok) XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
        info = {window, x, y, attributes.width, attributes.height};
    }
    XCloseDisplay(display);
    return ok;
}

bool sendX11DeleteWindow(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask the event goes to the client that created the window, whatever events that
    // client has selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

namespace {

void fillCommon(XEvent& event, Display* display, ::Window window, int type) {
    event.xany.type = type;
    event.xany.display = display;
    event.xany.window = window;
}

// XSync returns when the server has handled the requests, not when the receiving program has; the
// pause gives that program time to take one event before the next is sent.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(60)); }

} // namespace

bool sendX11Return(unsigned long window) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const ::Window root = DefaultRootWindow(display);
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    for (const int type : {KeyPress, KeyRelease}) {
        XEvent event{};
        fillCommon(event, display, window, type);
        event.xkey.root = root;
        event.xkey.subwindow = 0;
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = 1;
        // Key codes differ between keyboards, so the code for Return is asked of the server.
        event.xkey.keycode = XKeysymToKeycode(display, XK_Return);
        XSendEvent(display, window, 1, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
        XSync(display, 0);
        settle();
    }
    XCloseDisplay(display);
    return true;
}

bool sendX11LeftClick(unsigned long window, int x, int y) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const ::Window root = DefaultRootWindow(display);
    // With no source window the move is unconditional, and (x, y) counts from the window's own
    // origin.
    XWarpPointer(display, 0, window, 0, 0, 0, 0, x, y);
    XSync(display, 0);
    settle();
    XEvent motion{};
    fillCommon(motion, display, window, MotionNotify);
    motion.xmotion.root = root;
    motion.xmotion.x = x;
    motion.xmotion.y = y;
    motion.xmotion.same_screen = 1;
    XSendEvent(display, window, 1, PointerMotionMask, &motion);
    XSync(display, 0);
    settle();
    for (const int type : {ButtonPress, ButtonRelease}) {
        XEvent event{};
        fillCommon(event, display, window, type);
        event.xbutton.root = root;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.button = Button1;
        event.xbutton.same_screen = 1;
        // An event's state tells which buttons were down just before it: none at the press, the
        // first button at the release.
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        XSendEvent(display, window, 1, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        XSync(display, 0);
        settle();
    }
    XCloseDisplay(display);
    return true;
}

// argb is resized and overwritten only when the image was obtained. Pixel (column, row) lands at
// row * width + column, so with width 10 the pixel (3, 2) is word 23.
bool grabX11Region(unsigned long window, int x, int y, int width, int height, std::vector<uint32_t>& argb) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes,
                              ZPixmap);
    bool ok = image != nullptr;
    if (ok) {
        argb.assign(static_cast<size_t>(width) * height, 0);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const unsigned long value = XGetPixel(image, column, row);
                // The low 24 bits are kept and the top byte is forced to opaque: 0x00123456
                // becomes 0xff123456.
                argb[static_cast<size_t>(row) * width + column] = 0xff000000u | static_cast<uint32_t>(value & 0xffffffu);
            }
        }
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return ok;
}
