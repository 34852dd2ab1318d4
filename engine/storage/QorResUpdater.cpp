#include "engine/storage/QorResUpdater.h"

#include <thread>

QorResUpdater::AddTaskFunction QorResUpdater::addTaskHook = nullptr;

QorResUpdater::QorResUpdater() = default;
QorResUpdater::~QorResUpdater() = default;

bool QorResUpdater::main(QorContext& context, Stack&) {
    context.popStack();
    return true;
}

void QorResUpdater::startLoading(bool attach) {
    if (attach && addTaskHook != nullptr) {
        addTaskHook(this);
        return;
    }
    // Runs inside the constructor, before anyone holds the loader: no strong pointer to it may
    // be taken here, or its release would delete the loader under construction.
    while (!isFinished()) {
        if (step()) {
            markFinished();
            break;
        }
        std::this_thread::yield();
    }
}
