// The C++20 body adapter: the same trace table as the literal bodies, plus what only the adapter
// has (pooled frames, the clean-up guard, mixed literal and C++20 calls).
#include "engine/core/QorCoroutine.h"
#include "TraceScenarios.h"

#include <gtest/gtest.h>

namespace {

// Argument record shared by the bodies below. startCo and qorCall pass their trailing arguments to
// this constructor by position, so a call that needs a later field must fill the earlier ones, as
// chain does with 0u for frames.
class QorCoArgscoTrace : public QorTask::QorCoArgs {
public:
    QorCoArgscoTrace(std::string name, uint32_t frames = 0, std::vector<std::string> rest = {}, int* ref = nullptr,
                     uint32_t group = 0)
        : name(std::move(name)), frames(frames), rest(std::move(rest)), ref(ref), group(group) {}
    std::string name;
    uint32_t frames;
    std::vector<std::string> rest;
    int* ref;
    uint32_t group;
};

// A local of a body's frame that logs when the frame's locals go.
class TraceMark {
public:
    TraceMark(TraceLog& log, std::string name) : log(log), name(std::move(name)) {}
    // The bodies declare their mark before the clean-up guard, and locals go in reverse order, so
    // the mark is destroyed after the guard object.
    ~TraceMark() { log.add("~" + name); }
    TraceLog& log;
    std::string name;
};

// Implements the TraceBodies operations with C++20 bodies. A scenario calls say, wait and the
// others, each starts the matching co method in the given group, and the bodies write to the
// shared log that the test compares with the expected trace.
class AdapterTask : public QorTask, public TraceBodies {
public:
    using Args = QorCoArgscoTrace;

    AdapterTask(TraceLog& log, const TraceScenario& scenario) : log(log), scenario(scenario) {}

    bool main(QorContext& context, Stack& entry) override { return qorCoRun<&AdapterTask::coMain>(this, context, entry); }
    void onEnd() override { log.add("onEnd"); }

    QorCo coMain(QorCoArgs&) {
        log.add("main");
        // The scenario starts its coroutines from inside the running main body.
        scenario.start(*this);
        // A scenario can let main finish at once; otherwise main suspends frame after frame and
        // never returns by itself.
        if (scenario.mainReturns) co_return;
        for (;;) co_await qorNextFrame();
    }

    QorCo coSay(Args& args) {
        TraceMark mark(log, args.name);
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name); });
        log.add(args.name);
        // A guarded body has to finish with an explicit co_return. The death test at the end shows
        // what GCC builds do when one runs off its end.
        co_return;
    }

    QorCo coWait(Args& args) {
        TraceMark mark(log, args.name);
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name); });
        log.add(args.name);
        co_await qorWaitFrames(args.frames);
        log.add(args.name + " again");
        co_return;
    }

    QorCo coChain(Args& args) {
        TraceMark mark(log, args.name);
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name); });
        log.add(args.name);
        // Each call takes the first remaining name and hands on the others. For a, b, c the body
        // named a has rest {b, c}, calls b with {c}, which calls c with nothing. The names are
        // logged as a, b, c and the returns as c back, b back, a back.
        if (!args.rest.empty()) {
            co_await qorCall<&AdapterTask::coChain>(this, args.rest.front(), 0u,
                                                    std::vector<std::string>(args.rest.begin() + 1, args.rest.end()));
        }
        log.add(args.name + " back");
        co_return;
    }

    QorCo coSelfStop(Args& args) {
        TraceMark mark(log, args.name);
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name); });
        log.add(args.name);
        // Stops the group this body itself runs in. The call returns here, so the next entry
        // records what isEnd shows straight after the stop, and the body then gives up control at
        // its next wait. The last entry must not appear in a trace.
        stopCoroutines(args.group);
        log.add(args.name + " isEnd=" + std::to_string(args.isEnd));
        co_await qorNextFrame();
        log.add("never resumed");
    }

    QorCo coStarter(Args& args) {
        TraceMark mark(log, args.name);
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name); });
        log.add("starter");
        // Both are started while this body is still running and in different groups, so the trace
        // shows when newly started coroutines get their first run.
        startCo<&AdapterTask::coSay>(this, 7, "high");
        startCo<&AdapterTask::coSay>(this, 2, "low");
        co_return;
    }

    QorCo coForever(Args& args) {
        TraceMark mark(log, args.name);
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name); });
        log.add(args.name);
        for (;;) co_await qorNextFrame();
    }

    QorCo coCallWait(Args& args) {
        TraceMark mark(log, args.name);
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name); });
        log.add(args.name);
        // Needs at least one name in rest; callWait supplies exactly one. The frame count is not
        // used here but passed on to the inner wait.
        co_await qorCall<&AdapterTask::coWait>(this, args.rest.front(), args.frames);
        log.add(args.name + " back");
        co_return;
    }

    QorCo coOwner(Args& args) {
        TraceMark mark(log, args.name);
        int value = 7;
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name); });
        log.add(args.name);
        // The callee gets the address of a local in this frame. Its clean-up reads that local, so
        // when the coroutine is stopped the inner guard has to run while the outer frame still
        // exists; the log then says "sees 7".
        co_await qorCall<&AdapterTask::coUser>(this, args.name + "'s user", 0u, std::vector<std::string>{}, &value);
        for (;;) co_await qorNextFrame();
    }

    QorCo coUser(Args& args) {
        TraceMark mark(log, args.name);
        auto cleanup = co_await qorCleanup([&] { log.add("cleanup " + args.name + " sees " + std::to_string(*args.ref)); });
        log.add(args.name);
        for (;;) co_await qorNextFrame();
    }

    // TraceBodies
    void say(const std::string& name, uint32_t group) override { startCo<&AdapterTask::coSay>(this, group, name); }
    void wait(const std::string& name, uint32_t frames, uint32_t group) override {
        startCo<&AdapterTask::coWait>(this, group, name, frames);
    }
    void chain(const std::vector<std::string>& names, uint32_t group) override {
        // The list must not be empty, since front() and begin() + 1 are used unchecked.
        startCo<&AdapterTask::coChain>(this, group, names.front(), 0u, std::vector<std::string>(names.begin() + 1, names.end()));
    }
    void selfStop(const std::string& name, uint32_t group) override {
        // The group is given twice: once to startCo, and once in the record so that the body can
        // name its own group to stopCoroutines.
        startCo<&AdapterTask::coSelfStop>(this, group, name, 0u, std::vector<std::string>{}, nullptr, group);
    }
    void starter(uint32_t group) override { startCo<&AdapterTask::coStarter>(this, group, "starter"); }
    void forever(const std::string& name, uint32_t group) override { startCo<&AdapterTask::coForever>(this, group, name); }
    void callWait(const std::string& name, const std::string& inner, uint32_t frames, uint32_t group) override {
        startCo<&AdapterTask::coCallWait>(this, group, name, frames, std::vector<std::string>{inner});
    }
    void owner(const std::string& name, uint32_t group) override { startCo<&AdapterTask::coOwner>(this, group, name); }
    QorTask& task() override { return *this; }

    TraceLog& log;
    // Held by reference like the log, so both must outlive the task.
    const TraceScenario& scenario;
};

class AdapterTrace : public testing::TestWithParam<TraceScenario> {};

} // namespace

TEST_P(AdapterTrace, FrameByFrameAsTheLiteralBodies) {
    const TraceScenario& scenario = GetParam();
    TraceLog log;
    auto* task = new AdapterTask(log, scenario);
    EXPECT_EQ(runTraceScenario(scenario, task, log), scenario.expected);
    // No context may be left over from the run, whichever way the scenario ended.
    EXPECT_EQ(QorTask::liveContextCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(QorCoroutine, AdapterTrace, testing::ValuesIn(traceScenarios()), scenarioName);

namespace {

// The timed wait of the documentation, over a settable time step.
class QorCoArgswaitProc : public QorTask::QorCoArgs {
public:
    explicit QorCoArgswaitProc(float duration) : duration(duration) {}
    float duration;
};

class Waiter : public QorTask {
public:
    bool main(QorContext& context, Stack& entry) override { return qorCoRun<&Waiter::coActMain>(this, context, entry); }

    QorCo waitProc(QorCoArgswaitProc& args) {
        float elapsed = 0.0f;
        // The test comes before the first suspension, so a zero or negative duration returns
        // without waiting. For 2.5 at a step of 1, elapsed goes 1, 2, 3 and the body suspends
        // three times.
        while (args.duration > elapsed) {
            elapsed += deltaTime;
            ++suspensions;
            co_await qorNextFrame();
        }
    }
    QorCo coActMain(QorCoArgs&) {
        co_await qorCall<&Waiter::waitProc>(this, duration);
        // Reached in the same run in which waitProc returns, so a wait with three suspensions is
        // done at frame 4.
        doneAtFrame = frame;
    }

    float deltaTime = 1.0f;
    float duration = 0.0f;
    int suspensions = 0;
    int frame = 0;
    int doneAtFrame = 0;
};

} // namespace

TEST(QorCoroutine, TimedWaitSuspendsCeilDurationOverStepRuns) {
    struct Case {
        float duration;
        float step;
        int suspensions;
        int doneAtFrame;
    };
    // The finishing frame is one more than the number of suspensions in each case. The durations
    // and steps are exact in binary, so the sums carry no rounding error that could add a frame.
    const Case cases[] = {{60.0f, 1.0f, 60, 61}, {2.5f, 1.0f, 3, 4}, {0.0f, 1.0f, 0, 1}, {-1.0f, 1.0f, 0, 1}, {3.0f, 0.5f, 6, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " at " << c.step);
        QorTSharedPointer<Waiter> task(new Waiter());
        task->duration = c.duration;
        task->deltaTime = c.step;
        // Frames count from 1 because a doneAtFrame of 0 means not finished. The limit of 100 ends
        // the loop if the wait never completes.
        for (task->frame = 1; task->frame <= 100 && task->doneAtFrame == 0; ++task->frame) task->step();
        EXPECT_EQ(task->suspensions, c.suspensions);
        EXPECT_EQ(task->doneAtFrame, c.doneAtFrame);
    }
}

namespace {

class Mixed : public QorTask {
public:
    bool main(QorContext& context, Stack& entry) override { return qorCoRun<&Mixed::coMain>(this, context, entry); }

    QorCo coMain(QorCoArgs&) {
        trace += "main ";
        co_await qorCall<&Mixed::literalTwice>(this);
        trace += "main back ";
        // Passes a record that the task already holds instead of having one made for the call,
        // which is how the result can be read afterwards.
        co_await qorCallWith<&Mixed::coCounted>(this, counted);
        trace += "result " + std::to_string(counted->result) + " ";
    }

    // A literal body that calls a C++20 one and returns after it.
    bool literalTwice(QorContext& context, Stack& entry) {
        switch (entry.resumePoint) {
        case 0:
            trace += "literal ";
            // The resume point moves on before the callee is pushed. Left at 0, the body would
            // start over when coInner returns and push it again.
            entry.resumePoint = 1;
            context.pushStack(makeCoArgs<QorCoArgs>(), qorCoBody<&Mixed::coInner>(), 0);
            return true;
        case 1:
            trace += "literal back ";
            // A literal body ends by popping its own entry, after which coMain carries on.
            context.popStack();
            return true;
        default:
            return false;
        }
    }
    QorCo coInner(QorCoArgs&) {
        trace += "inner ";
        co_await qorNextFrame();
        trace += "inner again ";
    }

    class QorCoArgscoCounted : public QorCoArgs {
    public:
        int result = 0;
    };
    QorCo coCounted(QorCoArgscoCounted& args) {
        args.result = 42;
        co_return;
    }

    std::string trace;
    QorTSharedPointer<QorCoArgscoCounted> counted{new QorCoArgscoCounted()};
};

} // namespace

TEST(QorCoroutine, LiteralAndCxxBodiesCallEachOther) {
    QorTSharedPointer<Mixed> task(new Mixed());
    // The first step goes down through all three bodies until coInner waits. The second resumes it
    // and runs everything that remains, because no other body waits for a frame.
    EXPECT_FALSE(task->step());
    EXPECT_EQ(task->trace, "main literal inner ");
    EXPECT_TRUE(task->step());
    EXPECT_EQ(task->trace, "main literal inner inner again literal back main back result 42 ");
    EXPECT_EQ(task->counted->isEnd, 1) << "a record the caller keeps shows the call is over";
    EXPECT_TRUE(task->hasEnded());
}

namespace {

class GuardOwner : public QorTask {
public:
    QorCo coGuarded(QorCoArgs&) {
        auto cleanup = co_await qorCleanup([this] {
            ++cleanups;
            if (seen != nullptr) ++*seen;
        });
        for (;;) co_await qorNextFrame();
    }
    int cleanups = 0;
    // Optional counter outside the task, for checks made after the task and its own cleanups field
    // are gone.
    int* seen = nullptr;
};

// Stops its own coroutines while it is being destroyed.
class StoppingGuardOwner : public GuardOwner {
public:
    ~StoppingGuardOwner() override { stopCoroutines(1); }
};

} // namespace

TEST(QorCoroutine, GuardRunsOnStopButNeverOnDestructionOrEndRequest) {
    int cleanups = 0;
    {
        QorTSharedPointer<GuardOwner> task(new GuardOwner());
        // The step brings the body to its first wait, so the guard is in place before the stop.
        task->startCo<&GuardOwner::coGuarded>(task.get(), 1);
        task->step();
        task->stopCoroutines(1);
        EXPECT_EQ(task->cleanups, 1);
        task->stopCoroutines(1);
        EXPECT_EQ(task->cleanups, 1) << "a stopped frame is gone";
    }
    {
        QorTSharedPointer<GuardOwner> task(new GuardOwner());
        task->startCo<&GuardOwner::coGuarded>(task.get(), 1);
        task->step();
        task->requestEnd();
        // Ending the task on request takes one more step, which returns true and must not run the
        // guard. The count is copied out because the task dies with this scope.
        EXPECT_TRUE(task->step());
        cleanups = task->cleanups;
    }
    EXPECT_EQ(cleanups, 0);
    // Once the last reference has gone the owner is no longer alive, also for a stop that its
    // own destructor makes.
    {
        QorTSharedPointer<StoppingGuardOwner> task(new StoppingGuardOwner());
        // The guard would raise the test's own variable, which can still be read after the
        // destructor has run.
        task->seen = &cleanups;
        task->startCo<&GuardOwner::coGuarded>(task.get(), 1);
        task->step();
    }
    EXPECT_EQ(cleanups, 0);
}

TEST(QorCoroutine, FramesComeFromTheTaskPoolAndAreReused) {
    QorTSharedPointer<GuardOwner> task(new GuardOwner());
    // The counts are compared with this baseline, so blocks the pool already has out do not
    // matter.
    const uint32_t idle = task->coPool().outstanding();
    task->startCo<&GuardOwner::coGuarded>(task.get(), 1);
    task->step();
    EXPECT_EQ(task->coPool().outstanding(), idle + 5) << "context, stack entry, record, saved locals and the frame";
    task->stopCoroutines(1);
    // The blocks are counted only after one further step that follows the stop.
    task->step();
    EXPECT_EQ(task->coPool().outstanding(), idle);
    auto cycle = [&] {
        task->startCo<&GuardOwner::coGuarded>(task.get(), 1);
        task->step();
        task->stopCoroutines(1);
        task->step();
    };
    // One cycle runs before the measurement so that the pool has grown as far as it needs. The
    // hundred that follow must then reuse its blocks, leaving both the outstanding count and the
    // block bytes unchanged.
    cycle();
    const uint32_t outstanding = task->coPool().outstanding();
    const std::size_t blocks = task->coPool().blockBytes();
    for (int i = 0; i < 100; ++i) cycle();
    EXPECT_EQ(task->coPool().outstanding(), outstanding);
    EXPECT_EQ(task->coPool().blockBytes(), blocks);
}

TEST(QorCoroutine, ArgumentRecordOutlivesItsTask) {
    // Declared outside the inner scope so that the record is still referenced when the task is
    // destroyed.
    QorTSharedPointer<QorTask::QorCoArgs> kept;
    {
        QorTSharedPointer<GuardOwner> task(new GuardOwner());
        kept = task->startCo<&GuardOwner::coGuarded>(task.get(), 1);
        task->step();
    }
    // The pool stays until the last of its records is back; the sanitizer build checks this.
    EXPECT_EQ(kept->isEnd, 0) << "the task died without stopping the coroutine";
    kept.reset();
}

namespace {

// Bodies of a secondary base run on the base's own address.
class Mixin {
public:
    virtual ~Mixin() = default;
    QorCo coMixed(QorTask::QorCoArgs&) {
        // Records the address the body was run on, for comparison with the real address of the
        // base.
        seen = this;
        co_await qorNextFrame();
        ++runs;
        co_return;
    }
    bool literalMixed(QorTask::QorContext& context, QorTask::Stack& entry) {
        literalSeen = this;
        // Pops in its first run, so this body is over after one step, while coMixed needs a
        // second.
        if (entry.resumePoint == 0) context.popStack();
        return true;
    }
    int mixinData = 5;
    const Mixin* seen = nullptr;
    const Mixin* literalSeen = nullptr;
    int runs = 0;
};

// QorTask comes first, which puts the Mixin part at a different address from the task itself.
class MixedTask : public QorTask, public Mixin {};

} // namespace

TEST(QorCoroutine, BodiesOfASecondaryBaseGetTheirOwnAddress) {
    QorTSharedPointer<MixedTask> task(new MixedTask());
    Mixin* mixin = task.get();
    // If the two addresses were equal, the checks below would pass even without any pointer
    // adjustment, so the test stops here in that case.
    ASSERT_NE(static_cast<void*>(mixin), static_cast<void*>(task.get()));
    auto args = task->startCo<&Mixin::coMixed>(mixin, 1);
    task->startCo<&Mixin::literalMixed>(mixin, 2);
    task->step();
    EXPECT_EQ(task->seen, mixin);
    EXPECT_EQ(task->literalSeen, mixin);
    // Resumes coMixed after its wait; it then counts its run and ends, which sets isEnd in the
    // record.
    task->step();
    EXPECT_EQ(task->runs, 1);
    EXPECT_EQ(args->isEnd, 1);
}

#if defined(__GNUC__) && !defined(__clang__)
namespace {
class FallsOffTheEnd : public QorTask {
public:
    QorCo coGuardedWithoutReturn(QorCoArgs&) {
        // The co_await alone makes this function a coroutine, so it compiles without a co_return
        // and control runs off its end while the guard is still active.
        auto cleanup = co_await qorCleanup([] {});
    }
};
} // namespace

// GCC destroys a body's locals before the pop when control flows off its end; a guarded body
// that does so is stopped at once rather than left to run its guard over dead locals.
TEST(QorCoroutineDeathTest, GuardedBodyMustEndWithCoReturn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            QorTSharedPointer<FallsOffTheEnd> task(new FallsOffTheEnd());
            task->startCo<&FallsOffTheEnd::coGuardedWithoutReturn>(task.get(), 1);
            task->step();
        },
        "without co_return");
}
#endif
