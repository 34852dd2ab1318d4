#pragma once
// A task is a task node whose behaviour is written as coroutines: bodies that run a little each
// frame, suspend, and resume where they left off. Each running coroutine has its own context in a
// numbered group; each frame the task's step resumes the groups in ascending id, the contexts of a
// group in ring order.
//
// The literal protocol (the script interpreter uses it directly):
// - A body has the form bool body(QorContext&, Stack&) and switches on entry.resumePoint: 0 is
//   the first run, a label of the body continues there, -1 is the clean-up call.
// - On entry it holds strong references to entry.locals and entry.args until it returns, so a
//   stop or pop during this very run cannot free them under it.
// - Suspend: if args->isEnd is still 0, set context.waitFrames (0: next frame, N: skip N frames)
//   and entry.resumePoint, return false. With isEnd 1 the entry may be gone: only return.
// - Call: set entry.resumePoint to the label after the call, pushStack the callee, return true;
//   the callee runs at once and the caller again, in the same frame, when the callee returns.
// - Return: context.popStack() and return true; the popped body gets its clean-up call there.
// Engine and game code write bodies as C++20 coroutines instead (QorCoroutine.h).
#include "engine/core/QorClass.h"
#include "engine/core/QorCoPool.h"
#include "engine/core/QorTaskNode.h"

#include <cstdint>
#include <map>
#include <type_traits>

class QorTask : public QorTaskNode {
    QOR_SCRIPT_CLASS_PROTOTYPE()
public:
    using SPtr = QorTSharedPointer<QorTask>;

    // The argument record of one call; coroutine methods derive QorCoArgs<methodName> from it with
    // their arguments after isEnd. isEnd turns 1 when the call's frame is popped or its group is
    // stopped, so a caller that keeps the record learns that the coroutine is over.
    class QorCoArgs : public QorTSharedInstance<QorCoArgs>, public QorCoPooled {
        QOR_DECLARE_KEM_TYPE_INFO()
        QOR_DECLARE_KEM_SPTR_TYPE_INFO()
    public:
        using SPtr = QorTSharedPointer<QorCoArgs>;
        uint8_t isEnd = 0;
    };

    // A coroutine's saved locals; literal bodies derive a local QorCoLocalImpl from it.
    class QorCoLocal : public QorTSharedInstance<QorCoLocal>, public QorCoPooled {};

    struct ContextLink {
        ContextLink* prev = this;
        ContextLink* next = this;
    };

    // One running coroutine.
    class QorContext : public ContextLink {
    public:
        class Stack;
        // A body as the stack stores it: the object pointer is the owner's address plus the
        // entry's thisOffset.
        using Function = bool (*)(void* object, QorContext& context, Stack& entry);

        // One call frame.
        class Stack {
        public:
            Stack* below = nullptr;
            Stack* above = nullptr;
            QorContext* context = nullptr;
            Function function = nullptr;
            int32_t thisOffset = 0;
            QorTSharedPointer<QorCoLocal> locals;
            QorTSharedPointer<QorCoArgs> args;
            int32_t resumePoint = 0;

            // Runs the body once on its object.
            bool run() { return function(object(), *context, *this); }
            void* object() const;
            // The clean-up call: only while the owner is held by a strong reference and once the
            // body has run (it has locals); resumePoint is -1 during it.
            void cleanupCall();
            void releaseRecords();
        };

        // Pushes a callee: its body runs at once when the caller returns true.
        void pushStack(QorTSharedPointer<QorCoArgs> args, Function function, int32_t thisOffset);
        // Pops the top frame: its isEnd turns 1 and it gets its clean-up call before its locals go.
        void popStack();

        Stack* top() const { return stackTop; }

        QorTask* owner = nullptr;
        Stack* stackBottom = nullptr;
        Stack* stackTop = nullptr;
        uint32_t depth = 0;
        uint32_t waitFrames = 0;
    };
    using Stack = QorContext::Stack;
    using QorCoFunction = QorContext::Function;

    QorTask();
    ~QorTask() override;

    bool step() override;
    // Called once, from the step that reports the end of the task.
    virtual void onEnd() {}
    // The main coroutine, started in group 0 by the constructor. The default suspends for ever, so
    // a task without its own main lives until its end is requested.
    virtual bool main(QorContext& context, Stack& entry);

    // Starts a coroutine in a new context of the group (created on first use), at the end of the
    // group's ring or at its front. It first runs at the group's next visit by step, which may be
    // in this very frame (a group not yet visited, or the running ring behind the current one).
    void startCoroutine(QorCoFunction function, int32_t thisOffset, QorTSharedPointer<QorCoArgs> args,
                        uint32_t group, bool atFront);
    // Stops every coroutine of the group with everything it called: each frame's isEnd turns 1,
    // the frames get their clean-up calls bottom first, and only then are their locals released,
    // top first (a callee's arguments may refer into its caller's locals). The contexts are
    // removed by the next step.
    void stopCoroutines(uint32_t group);
    // A paused group neither runs nor counts down its waits; a missing group is not created.
    void setCoroutineGroupPaused(uint32_t group, bool paused);
    bool isCoroutineGroupPaused(uint32_t group) const;
    // Walks this task's subtree in pre-order, the task first, and detaches (with notification)
    // every node whose inheritedWord equals key, together with its subtree; the walk goes on
    // behind each removed subtree.
    void detachTagged(const void* key);
    // The next step ends the task without running any coroutine or clean-up call.
    void requestEnd() { endRequested = 1; }

    // The offset that turns this task's address into object's, for bodies of secondary bases.
    int32_t thisOffsetOf(const void* object) const {
        return static_cast<int32_t>(static_cast<const char*>(object) - reinterpret_cast<const char*>(this));
    }
    // A new argument record of type A from this task's pool.
    template <class A, class... Params>
    QorTSharedPointer<A> makeCoArgs(Params&&... params) {
        return QorTSharedPointer<A>(new (coPool()) A(static_cast<Params&&>(params)...));
    }
    // Starts a body (literal or C++20) of object, usually this, with a new record built from
    // params; returns the record, whose isEnd tells when the coroutine is over.
    template <auto Method, class C, class... Params>
    auto startCo(C* object, uint32_t group, Params&&... params);
    template <auto Method, class C, class... Params>
    auto startCoAtFront(C* object, uint32_t group, Params&&... params);

    QorCoPool& coPool() { return *pool; }
    uint32_t liveContexts() const { return contextCount; }
    bool hasEnded() const { return ended != 0; }
    // The number of contexts alive in every task.
    static int32_t liveContextCount();

    struct Group {
        ContextLink ring;
        uint8_t paused = 0;
    };

    QorCoPool* pool;
    std::map<uint32_t, Group> groups;
    uint32_t contextCount = 0;
    uint8_t endRequested = 0;

private:
    bool end();
    void removeContext(QorContext* context);
    Stack* newEntry(QorContext* context, QorTSharedPointer<QorCoArgs>&& args, QorCoFunction function,
                    int32_t thisOffset);
    void freeEntry(Stack* entry);
    friend class QorContext;

    uint8_t ended = 0;
};

// How a coroutine method becomes a stack function. The literal form is here; QorCoroutine.h adds
// the C++20 form.
template <class MethodType>
struct QorCoMethodTraits;

template <class C>
struct QorCoMethodTraits<bool (C::*)(QorTask::QorContext&, QorTask::Stack&)> {
    using Object = C;
    using Args = QorTask::QorCoArgs;
    template <auto Method>
    static bool body(void* object, QorTask::QorContext& context, QorTask::Stack& entry) {
        return (static_cast<C*>(object)->*Method)(context, entry);
    }
};

// The stack function of a coroutine method.
template <auto Method>
constexpr QorTask::QorCoFunction qorCoBody() {
    return &QorCoMethodTraits<decltype(Method)>::template body<Method>;
}

template <auto Method, class C, class... Params>
auto QorTask::startCo(C* object, uint32_t group, Params&&... params) {
    using A = typename QorCoMethodTraits<decltype(Method)>::Args;
    QorTSharedPointer<A> args = makeCoArgs<A>(static_cast<Params&&>(params)...);
    startCoroutine(qorCoBody<Method>(), thisOffsetOf(static_cast<typename QorCoMethodTraits<decltype(Method)>::Object*>(object)), args, group, false);
    return args;
}

template <auto Method, class C, class... Params>
auto QorTask::startCoAtFront(C* object, uint32_t group, Params&&... params) {
    using A = typename QorCoMethodTraits<decltype(Method)>::Args;
    QorTSharedPointer<A> args = makeCoArgs<A>(static_cast<Params&&>(params)...);
    startCoroutine(qorCoBody<Method>(), thisOffsetOf(static_cast<typename QorCoMethodTraits<decltype(Method)>::Object*>(object)), args, group, true);
    return args;
}
