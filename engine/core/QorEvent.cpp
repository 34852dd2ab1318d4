/*
 * Creates event holders and tears them down; destroy accepts an empty pointer, so a second call on
 * one holder does nothing.
 */
#include "engine/core/QorEvent.h"

#include "platform/os/ManualResetEvent.h"

std::unique_ptr<QorEvent> QorEvent::create() {
    return std::make_unique<QorEvent>(std::make_shared<os::ManualResetEvent>(false));
}

void QorEvent::destroy(std::unique_ptr<QorEvent>& holder) {
    if (!holder) return;
    if (holder->event) {
        holder->event->set();
        holder->event.reset();
    }
    holder.reset();
}
