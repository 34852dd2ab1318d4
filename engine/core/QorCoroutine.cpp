#include "engine/core/QorCoroutine.h"

#include <cstdio>
#include <cstdlib>

void* QorCo::promise_type::operator new(std::size_t bytes, QorTask& owner, QorTask::QorCoArgs&) {
    return owner.coPool().allocate(bytes);
}

void* QorCo::promise_type::operator new(std::size_t bytes) { return QorCoPool::allocateUnpooled(bytes); }

void QorCo::promise_type::operator delete(void* storage) { QorCoPool::release(storage); }

void QorCo::promise_type::guardScopeEnds() const {
    if (cleanupCalled_ || frameDestroying_) return;
    std::fputs("a coroutine body with a clean-up guard ended without co_return; its locals are gone "
               "before the clean-up call\n", stderr);
    std::abort();
}

bool QorCoFrame::resume(QorTask::QorContext& context, QorTask::Stack& entry, QorTask::QorCoArgs& args) {
    QorCo::promise_type& promise = handle_.promise();
    promise.context = &context;
    promise.entry = &entry;
    promise.args = &args;
    promise.result = false;
    handle_.resume();
    if (!handle_.done()) return promise.result;
    // co_return has popped the frame already (or a stop during this run took it).
    return true;
}

namespace qor_detail {

bool runCoFrame(QorTask::QorContext& context, QorTask::Stack& entry, QorCo (*create)(void*, QorTask::QorCoArgs&),
                void* object) {
    // Held for the whole run: a stop or pop during it must not free the frame or the record.
    // The frame goes before the record: the frame's locals may still read it.
    QorTSharedPointer<QorTask::QorCoArgs> args = entry.args;
    QorTSharedPointer<QorTask::QorCoLocal> locals = entry.locals;
    const int32_t point = entry.resumePoint;
    if (point == -1) {
        if (locals) static_cast<QorCoFrame*>(locals.get())->runCleanup();
        return true;
    }
    if (point == 0) {
        QorCo body = create(object, *args);
        entry.locals = new (context.owner->coPool()) QorCoFrame(body.release());
        locals = entry.locals;
        entry.resumePoint = kCoSuspended;
    } else if (point != kCoSuspended || !locals) {
        return false;
    }
    return static_cast<QorCoFrame*>(locals.get())->resume(context, entry, *args);
}

} // namespace qor_detail
