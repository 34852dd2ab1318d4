#pragma once
// C++20 coroutine bodies over the task's literal protocol (QorTask.h). A body is an ordinary
// member function returning QorCo and taking its argument record; its locals live in the
// coroutine frame, which the stack entry keeps as its saved locals.
//
//   class QorCoArgswaitProc : public QorTask::QorCoArgs {
//   public:
//       explicit QorCoArgswaitProc(float duration) : duration(duration) {}
//       float duration;
//   };
//
//   QorCo cSomeWork::waitProc(QorCoArgswaitProc& args) {
//       float elapsed = 0.0f;
//       while (args.duration > elapsed) {
//           elapsed += getDeltaTime();
//           co_await qorNextFrame();
//       }
//       co_return;
//   }
//
//   QorCo cSomeWork::coActMain(QorTask::QorCoArgs&) {
//       auto cleanup = co_await qorCleanup([this] { hitFlags &= ~1u; }); // clean-up call only
//       co_await qorCall<&cSomeWork::waitProc>(this, 60.0f); // nested call, resumes in the frame it returns
//       co_await qorWaitFrames(30);                          // runs again 31 frames later
//       co_return;                                           // pops the frame
//   }
//
// Rules the adapter keeps:
// - co_await qorWaitFrames(n) / qorNextFrame() suspends with the wait count.
// - co_await qorCall<&C::coX>(this, args...) pushes coX with a new QorCoArgscoX(args...) and
//   resumes the caller in the same frame when coX returns; qorCallWith passes a record the caller
//   keeps. Literal bodies can be called the same way, and literal bodies can push C++20 ones.
// - co_return pops the frame; so does flowing off the end, but GCC then destroys the locals
//   before the pop, so a body with a clean-up guard must end with co_return (the guard's scope
//   object stops the program when one does not).
// - auto cleanup = co_await qorCleanup(f) declares the clean-up work of the body: f runs in the
//   clean-up call only, when the frame is popped or its group stopped while the owner lives, and
//   may use the body's locals; never when the task is destroyed or its end requested.
// - Destructors of the body's locals run when the frame is released; they must not touch the
//   owner (it may be half destroyed), which is what the clean-up guard is for.
// - A stop from inside the body (stopCoroutines of its own group) is safe: the awaits that follow
//   see isEnd and leave the gone frame alone; the body never resumes.
// - Frames come from the owning task's pool (QorCoPool.h) when the body is a member of a task
//   class, so steady-state calls take nothing from the general heap.
#include "engine/core/QorTask.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

class QorCo {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    explicit QorCo(Handle handle) : handle_(handle) {}
    QorCo(QorCo&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    QorCo(const QorCo&) = delete;
    QorCo& operator=(const QorCo&) = delete;
    ~QorCo();
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

class QorCo::promise_type {
public:
    promise_type() noexcept = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
        if (cleanupDestroy_ != nullptr) cleanupDestroy_(cleanupStorage_);
    }

    QorCo get_return_object() noexcept { return QorCo(Handle::from_promise(*this)); }
    // A body does not run when it is created; the stack entry's first run resumes it.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    // The frame is popped here, before the body's locals go out of scope, so that the clean-up
    // call still sees them.
    void return_void() {
        if (frameLive()) context->popStack();
    }
    // Coroutine bodies do not throw; an escaping exception is a broken invariant.
    void unhandled_exception() noexcept { std::terminate(); }

    // Frames of task members come from the task's pool (the body's object and record are passed
    // here), frames of other classes from the heap. Defined out of line: GCC takes a visible
    // placement form with the plain delete for a mismatch.
    static void* operator new(std::size_t bytes, QorTask& owner, QorTask::QorCoArgs& args);
    static void* operator new(std::size_t bytes);
    static void operator delete(void* storage);

    template <class F>
    void setCleanup(F&& work) {
        using Work = std::decay_t<F>;
        static_assert(sizeof(Work) <= kCleanupStorage && alignof(Work) <= alignof(std::max_align_t),
                      "a clean-up guard captures a few references at most");
        if (cleanupDestroy_ != nullptr) cleanupDestroy_(cleanupStorage_);
        new (cleanupStorage_) Work(std::forward<F>(work));
        cleanupRun_ = [](void* storage) { (*static_cast<Work*>(storage))(); };
        cleanupDestroy_ = [](void* storage) { static_cast<Work*>(storage)->~Work(); };
    }
    // Runs the guard once.
    void runCleanup() {
        cleanupCalled_ = true;
        void (*run)(void*) = cleanupRun_;
        cleanupRun_ = nullptr;
        if (run != nullptr) run(cleanupStorage_);
    }
    // The frame is being destroyed without a clean-up call (after a stop, or with its task).
    void frameDestroying() { frameDestroying_ = true; }
    // The scope of a guarded body ended; see QorCoGuard.
    void guardScopeEnds() const;

    // The run in progress, set by the stack function before every resume.
    QorTask::QorContext* context = nullptr;
    QorTask::Stack* entry = nullptr;
    QorTask::QorCoArgs* args = nullptr;
    // What the stack function returns when the body suspends: true after pushing a call.
    bool result = false;

    // Whether the frame may still be touched: false once the frame was popped or stopped.
    bool frameLive() const { return args->isEnd == 0; }

private:
    static constexpr std::size_t kCleanupStorage = 48;
    alignas(std::max_align_t) unsigned char cleanupStorage_[kCleanupStorage];
    void (*cleanupRun_)(void*) = nullptr;
    void (*cleanupDestroy_)(void*) = nullptr;
    bool cleanupCalled_ = false;
    bool frameDestroying_ = false;
};

inline QorCo::~QorCo() {
    if (handle_) handle_.destroy();
}

// The saved locals of a C++20 body: its suspended frame.
class QorCoFrame : public QorTask::QorCoLocal {
public:
    explicit QorCoFrame(QorCo::Handle handle) : handle_(handle) {}
    ~QorCoFrame() override {
        handle_.promise().frameDestroying();
        handle_.destroy();
    }

    // Resumes the body for one run of its stack entry; returns what the stack function returns.
    bool resume(QorTask::QorContext& context, QorTask::Stack& entry, QorTask::QorCoArgs& args);
    void runCleanup() { handle_.promise().runCleanup(); }

private:
    QorCo::Handle handle_;
};

namespace qor_detail {
// The resume point of a C++20 body while its frame exists; the frame itself knows where it is.
constexpr int32_t kCoSuspended = 1;

bool runCoFrame(QorTask::QorContext& context, QorTask::Stack& entry, QorCo (*create)(void*, QorTask::QorCoArgs&),
                void* object);
} // namespace qor_detail

template <class C, class A>
struct QorCoMethodTraits<QorCo (C::*)(A&)> {
    static_assert(std::is_base_of_v<QorTask::QorCoArgs, A>, "a body takes its QorCoArgs record");
    using Object = C;
    using Args = A;
    template <auto Method>
    static QorCo create(void* object, QorTask::QorCoArgs& args) {
        return (static_cast<C*>(object)->*Method)(static_cast<A&>(args));
    }
    template <auto Method>
    static bool body(void* object, QorTask::QorContext& context, QorTask::Stack& entry) {
        return qor_detail::runCoFrame(context, entry, &create<Method>, object);
    }
};

// co_await qorWaitFrames(n): the body runs again n + 1 frames later.
struct QorCoWaitFrames {
    uint32_t frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(QorCo::Handle handle) const noexcept {
        QorCo::promise_type& promise = handle.promise();
        if (promise.frameLive()) {
            promise.context->waitFrames = frames;
            promise.entry->resumePoint = qor_detail::kCoSuspended;
        }
        promise.result = false;
    }
    void await_resume() const noexcept {}
};

inline QorCoWaitFrames qorWaitFrames(uint32_t frames) { return QorCoWaitFrames{frames}; }
inline QorCoWaitFrames qorNextFrame() { return QorCoWaitFrames{0}; }

// co_await of a nested call.
struct QorCoCall {
    QorTask::QorCoFunction function;
    const void* object;
    QorTSharedPointer<QorTask::QorCoArgs> args;

    bool await_ready() const noexcept { return false; }
    void await_suspend(QorCo::Handle handle) {
        QorCo::promise_type& promise = handle.promise();
        if (!promise.frameLive()) {
            promise.result = false;
            return;
        }
        promise.entry->resumePoint = qor_detail::kCoSuspended;
        QorTask::QorContext& context = *promise.context;
        context.pushStack(std::move(args), function, context.owner->thisOffsetOf(object));
        promise.result = true;
    }
    void await_resume() const noexcept {}
};

// Calls Method of object (usually this) with a new record built from params.
template <auto Method, class C, class... Params>
QorCoCall qorCall(C* object, Params&&... params) {
    using Traits = QorCoMethodTraits<decltype(Method)>;
    using A = typename Traits::Args;
    auto* self = static_cast<typename Traits::Object*>(object);
    QorTask::QorCoArgs* args;
    if constexpr (std::is_base_of_v<QorTask, C>) {
        args = new (static_cast<QorTask*>(object)->coPool()) A(std::forward<Params>(params)...);
    } else {
        args = new A(std::forward<Params>(params)...);
    }
    return QorCoCall{qorCoBody<Method>(), self, QorTSharedPointer<QorTask::QorCoArgs>(args)};
}

// Calls Method of object with a record the caller made (and may keep, to read its results).
template <auto Method, class C, class A>
QorCoCall qorCallWith(C* object, const QorTSharedPointer<A>& record) {
    using Traits = QorCoMethodTraits<decltype(Method)>;
    static_assert(std::is_base_of_v<typename Traits::Args, A>, "the record fits the method");
    return QorCoCall{qorCoBody<Method>(), static_cast<typename Traits::Object*>(object),
                     QorTSharedPointer<QorTask::QorCoArgs>(record)};
}

// Kept by a guarded body for its whole scope: auto cleanup = co_await qorCleanup(f);
// When the body's scope ends before its frame was popped, control flowed off the end of the body
// and the compiler destroyed the locals before the pop: the guard can no longer see them.
class [[nodiscard]] QorCoGuard {
public:
    explicit QorCoGuard(QorCo::promise_type* promise) : promise_(promise) {}
    QorCoGuard(QorCoGuard&& other) noexcept : promise_(std::exchange(other.promise_, nullptr)) {}
    QorCoGuard(const QorCoGuard&) = delete;
    QorCoGuard& operator=(const QorCoGuard&) = delete;
    ~QorCoGuard() {
        if (promise_ != nullptr) promise_->guardScopeEnds();
    }

private:
    QorCo::promise_type* promise_;
};

// co_await qorCleanup(f): declares the body's clean-up work (see above). Does not suspend.
template <class F>
struct QorCoCleanup {
    F work;
    QorCo::promise_type* promise = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(QorCo::Handle handle) {
        promise = &handle.promise();
        promise->setCleanup(std::move(work));
        return false;  // go straight on
    }
    QorCoGuard await_resume() const noexcept { return QorCoGuard(promise); }
};

template <class F>
QorCoCleanup<std::decay_t<F>> qorCleanup(F&& work) {
    return QorCoCleanup<std::decay_t<F>>{std::forward<F>(work)};
}

// For a task whose main is a C++20 body:
//   bool main(QorContext& c, Stack& s) override { return qorCoRun<&cFoo::coMain>(this, c, s); }
template <auto Method, class C>
bool qorCoRun(C* object, QorTask::QorContext& context, QorTask::Stack& entry) {
    return QorCoMethodTraits<decltype(Method)>::template body<Method>(
        static_cast<typename QorCoMethodTraits<decltype(Method)>::Object*>(object), context, entry);
}
