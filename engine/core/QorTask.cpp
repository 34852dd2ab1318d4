#include "engine/core/QorTask.h"

#include "platform/os/Assert.h"
#include <new>

namespace {
// Coroutines run on the main thread only, so the count needs no lock.
int32_t gLiveContexts = 0;

bool runMain(void* object, QorTask::QorContext& context, QorTask::Stack& entry) {
    return static_cast<QorTask*>(object)->main(context, entry);
}

QorTask::QorContext* asContext(QorTask::ContextLink* link) { return static_cast<QorTask::QorContext*>(link); }

void linkBefore(QorTask::ContextLink* link, QorTask::ContextLink* position) {
    link->next = position;
    link->prev = position->prev;
    position->prev->next = link;
    position->prev = link;
}

void unlink(QorTask::ContextLink* link) {
    link->prev->next = link->next;
    link->next->prev = link->prev;
    link->prev = link->next = link;
}

} // namespace

// ---- stack entries

void* QorTask::Stack::object() const {
    return reinterpret_cast<char*>(context->owner) + thisOffset;
}

void QorTask::Stack::cleanupCall() {
    // The owner lives while it is held: from the moment its last strong reference goes (its
    // destructors, the derived ones first, are running) no body may run on it.
    if (context == nullptr || context->owner->sharedCount() <= 0 || !locals) return;
    resumePoint = -1;
    run();
}

void QorTask::Stack::releaseRecords() {
    // Locals go before the arguments: their destructors may still read the arguments.
    locals.reset();
    args.reset();
}

void QorTask::QorContext::pushStack(QorTSharedPointer<QorCoArgs> args, Function function, int32_t thisOffset) {
    Stack* entry = owner->newEntry(this, std::move(args), function, thisOffset);
    entry->below = stackTop;
    if (stackTop != nullptr) {
        stackTop->above = entry;
    } else {
        stackBottom = entry;
    }
    stackTop = entry;
    ++depth;
}

void QorTask::QorContext::popStack() {
    if (depth == 0) return;
    Stack* entry = stackTop;
    entry->args->isEnd = 1;
    stackTop = entry->below;
    if (stackTop != nullptr) {
        stackTop->above = nullptr;
    } else {
        stackBottom = nullptr;
    }
    --depth;
    QorTask* task = owner;
    entry->cleanupCall();
    entry->releaseRecords();
    task->freeEntry(entry);
}

QorTask::Stack* QorTask::newEntry(QorContext* context, QorTSharedPointer<QorCoArgs>&& args, QorCoFunction function,
                                  int32_t thisOffset) {
    QOR_ASSERT(args && "every call has an argument record");
    Stack* entry = new (pool->allocate(sizeof(Stack))) Stack();
    entry->context = context;
    entry->function = function;
    entry->thisOffset = thisOffset;
    entry->args = std::move(args);
    return entry;
}

void QorTask::freeEntry(Stack* entry) {
    entry->~Stack();
    QorCoPool::release(entry);
}

// ---- the task

QorTask::QorTask() : pool(QorCoPool::create()) {
    startCoroutine(&runMain, 0, QorTSharedPointer<QorCoArgs>(new (*pool) QorCoArgs()), 0, false);
}

QorTask::~QorTask() {
    // The owner is going (its count is 0): no clean-up call runs, the records are only released.
    for (auto& [id, group] : groups) {
        while (group.ring.next != &group.ring) {
            QorContext* context = asContext(group.ring.next);
            for (Stack* entry = context->stackTop; entry != nullptr;) {
                Stack* below = entry->below;
                entry->releaseRecords();
                freeEntry(entry);
                entry = below;
            }
            context->stackBottom = context->stackTop = nullptr;
            context->depth = 0;
            removeContext(context);
        }
    }
    groups.clear();
    pool->ownerGone();
}

bool QorTask::main(QorContext&, Stack&) { return false; }

int32_t QorTask::liveContextCount() { return gLiveContexts; }

void QorTask::startCoroutine(QorCoFunction function, int32_t thisOffset, QorTSharedPointer<QorCoArgs> args,
                             uint32_t group, bool atFront) {
    auto* context = new (pool->allocate(sizeof(QorContext))) QorContext();
    context->owner = this;
    ++gLiveContexts;
    ++contextCount;
    context->pushStack(std::move(args), function, thisOffset);
    Group& record = groups[group];
    linkBefore(context, atFront ? record.ring.next : &record.ring);
}

void QorTask::removeContext(QorContext* context) {
    QOR_ASSERT(context->depth == 0);
    unlink(context);
    context->~QorContext();
    QorCoPool::release(context);
    --gLiveContexts;
    --contextCount;
}

void QorTask::stopCoroutines(uint32_t group) {
    Group& record = groups[group];
    // Take every stack out of its context first, marking each frame ended, so that whatever the
    // clean-up calls do (start coroutines, stop this group again) meets empty stacks.
    Stack* chainBottom = nullptr;
    Stack* chainTop = nullptr;
    for (ContextLink* link = record.ring.next; link != &record.ring; link = link->next) {
        QorContext* context = asContext(link);
        if (context->depth == 0) continue;
        for (Stack* entry = context->stackBottom; entry != nullptr; entry = entry->above) entry->args->isEnd = 1;
        context->stackBottom->below = chainTop;
        if (chainTop != nullptr) {
            chainTop->above = context->stackBottom;
        } else {
            chainBottom = context->stackBottom;
        }
        chainTop = context->stackTop;
        context->stackBottom = context->stackTop = nullptr;
        context->depth = 0;
    }
    // Every clean-up call runs while all the locals of the stop are still alive.
    for (Stack* entry = chainBottom; entry != nullptr; entry = entry->above) entry->cleanupCall();
    for (Stack* entry = chainTop; entry != nullptr;) {
        Stack* below = entry->below;
        entry->releaseRecords();
        freeEntry(entry);
        entry = below;
    }
}

void QorTask::setCoroutineGroupPaused(uint32_t group, bool paused) {
    auto found = groups.find(group);
    if (found != groups.end()) found->second.paused = paused ? 1 : 0;
}

bool QorTask::isCoroutineGroupPaused(uint32_t group) const {
    auto found = groups.find(group);
    return found != groups.end() && found->second.paused != 0;
}

bool QorTask::end() {
    if (ended == 0) {
        ended = 1;
        onEnd();
    }
    return true;
}

bool QorTask::step() {
    // A task that has ended stays ended, even when a subtree walk left it in the tree.
    if (endRequested != 0 || ended != 0) return end();
    // Groups created meanwhile with a higher id are met later in this loop; map nodes are stable.
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        Group& group = it->second;
        if (group.paused != 0) continue;
        for (ContextLink* link = group.ring.next; link != &group.ring;) {
            QorContext* context = asContext(link);
            if (context->waitFrames != 0) {
                --context->waitFrames;
                link = link->next;
                continue;
            }
            while (context->depth != 0) {
                if (!context->stackTop->run()) break;
            }
            link = link->next;
            if (context->depth == 0) removeContext(context);
        }
    }
    if (contextCount == 0) return end();
    return false;
}

#include "engine/core/QorKEMOperators.h"
#include "engine/core/QorKEMStackEntry.h"
#include "engine/core/QorTKEMNodeTypeInfo.h"

#include <cstring>

QOR_SCRIPT_CLASS_DECLARATION(QorTask, QorTaskNode)

// A record copies as its end flag; scripts ask for the flag through "isEnd".
class QorTask::QorCoArgs::QorKEMTypeInfoImpl : public QorTKEMTypeInfoImpl<QorTask::QorCoArgs> {
public:
    using QorTKEMTypeInfoImpl<QorTask::QorCoArgs>::QorTKEMTypeInfoImpl;
    void registerMembers() override { declareMethod("bool", "isEnd", "", false, &isEndMethod); }
    void copyInstance(void* dst, const void* src) override {
        if (dst == nullptr || src == nullptr) return;
        static_cast<QorCoArgs*>(dst)->isEnd = static_cast<const QorCoArgs*>(src)->isEnd;
    }

private:
    static void isEndMethod(void* instance, void* result, QorKEMStackEntry*) {
        if (instance == nullptr || result == nullptr) return;
        const uint8_t flag = static_cast<const QorCoArgs*>(instance)->isEnd != 0 ? 1 : 0;
        std::memcpy(result, &flag, 1);
    }
};

static bool qorCoArgsAssign(QorKEMValueStack& stack, void*) {
    const QorKEMStackEntry& right = stack.top(0);
    QorKEMStackEntry& left = stack.top(1);
    void* to = left.elementAddress();
    const void* from = right.elementAddress();
    if (to != nullptr && from != nullptr) {
        static_cast<QorTask::QorCoArgs*>(to)->isEnd = static_cast<const QorTask::QorCoArgs*>(from)->isEnd;
    }
    stack.pop();
    return true;
}

QOR_DEFINE_KEM_TYPE_INFO(QorTask::QorCoArgs, nullptr, "QorTask::QorCoArgs", &qorCoArgsAssign)
QOR_DEFINE_KEM_SPTR_TYPE_INFO(QorTask::QorCoArgs, "QorTask::QorCoArgs::SPtr")

void QorTask::detachTagged(const void* key) {
    using Link = QorTNode<QorTaskNode, QorTNodeBase>;
    QorTaskNode::SPtr self(this);
    // The first node behind the subtree (this task itself when it heads its own ring).
    QorTaskNode::SPtr behind(Link::asNode(lastInSubtree->nextInOrder));
    QorTaskNode::SPtr cur(this);
    for (;;) {
        Link* link = cur.get();
        QorTaskNode::SPtr next;
        if (link->inheritedWord == key && link->parent != nullptr) {
            next = Link::asNode(link->lastInSubtree->nextInOrder);
            cur->removeFromParent(true);
            if (cur.get() == this) break;
        } else {
            next = Link::asNode(link->nextInOrder);
        }
        if (next == behind || next.get() == this) break;
        cur = std::move(next);
    }
}
