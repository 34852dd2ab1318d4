#pragma once
// A handle's back-end part as the part class of one back end.
#include "engine/core/QorSharedPointer.h"

// Null when the handle is null or its part belongs to another back end (a handle made while no
// engine existed holds a plain part, which has no device objects).
template <class Part, class Handle>
Part* partOf(const QorTSharedPointer<Handle>& handle) {
    return handle ? dynamic_cast<Part*>(handle->impl.get()) : nullptr;
}
