#include "engine/core/QorThread.h"

#include "platform/os/RecursiveLock.h"
#include "platform/os/Thread.h"

QorThread::QorThread(StepCallback stepCallback, void* userData, ExitCallback exitCallback, int32_t priorityLevel)
    : control_(std::make_unique<Control>()) {
    control_->stepCallback = stepCallback;
    control_->exitCallback = exitCallback;
    control_->userData = userData;
    control_->priorityLevel = priorityLevel;
    control_->threadHandle = std::make_unique<os::Thread>();
}

QorThread::~QorThread() {
    {
        QorScopedLock lock(sharedReferenceLock());
        // Only null here: a running thread's own reference keeps its object alive.
        control_->selfReference.detach();
    }
    // The handle's destructor waits for an ended thread, or lets it go on its own thread.
    control_.reset();
}

int32_t QorThread::priorityForLevel(int32_t level) {
    if (level >= 0 && level <= 3) return -2;
    if (level >= 4 && level <= 6) return -1;
    if (level == 7) return 0;
    if (level >= 8 && level <= 10) return 1;
    if (level >= 11 && level <= 14) return 2;
    return level;
}

bool QorThread::isRunning() const {
    QorScopedLock lock(sharedReferenceLock());
    return static_cast<bool>(control_->selfReference);
}

int32_t QorThread::appliedPriority() const { return control_->threadHandle->priority(); }

void QorThread::start() {
    QorTSharedPointer<QorThread> temporary(this);
    {
        QorScopedLock lock(sharedReferenceLock());
        if (control_->selfReference) return;
        control_->selfReference = this;
    }
    // A loop that ended left its thread to be reaped; it has released its reference already.
    control_->threadHandle->join();
    if (control_->threadHandle->start(&QorThread::threadProcedure, this)) {
        control_->threadHandle->setPriority(priorityForLevel(control_->priorityLevel));
    } else {
        QorScopedLock lock(sharedReferenceLock());
        control_->selfReference.reset();
    }
}

void QorThread::requestStop() {
    control_->stopRequested.store(1);
    wake();
}

void QorThread::join() { control_->threadHandle->join(); }

void QorThread::threadProcedure(void* argument) {
    auto* thread = static_cast<QorThread*>(argument);
    Control& control = *thread->control_;
    while (control.stopRequested.load() == 0) {
        if (control.stepCallback(control.userData)) break;
    }
    if (control.exitCallback != nullptr) control.exitCallback(control.userData);
    QorTSharedPointer<QorThread> last;
    {
        QorScopedLock lock(sharedReferenceLock());
        last = std::move(control.selfReference);
    }
    // This may destroy the thread object; nothing of it is touched afterwards.
    last.reset();
}
