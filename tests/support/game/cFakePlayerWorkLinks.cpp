/*
 * Answers each item request with a blank work and logs both, oldest first.
 */
#include "tests/support/game/cFakePlayerWorkLinks.h"

#include "game/framework/work/cWork.h"

QorWorkBase* cFakePlayerWorkLinks::createItem(const QorVec3& position, uint32_t kind) {
    QorWorkBase* work = new cWork(0, 0, 0, 0);
    items.push_back(Item{position, kind, work});
    return work;
}
