#pragma once
// An owned holder of one event, as the storage reader and the graphics engine keep them. The
// event itself is shared: a thread that waits on it holds its own reference, so releasing the
// holder (which signals first) never frees an event under a waiter.
#include <memory>

namespace os { class ManualResetEvent; }

class QorEvent {
public:
    explicit QorEvent(std::shared_ptr<os::ManualResetEvent> event) : event(std::move(event)) {}
    // A holder with a new unsignalled event.
    static std::unique_ptr<QorEvent> create();
    // When the holder is set: signals its event (releasing any waiter), lets go of it, frees the
    // holder and clears the pointer.
    static void destroy(std::unique_ptr<QorEvent>& holder);

    // May be null.
    std::shared_ptr<os::ManualResetEvent> event;
};
