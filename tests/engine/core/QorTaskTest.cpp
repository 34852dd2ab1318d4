// The coroutine stepper driven by bodies written with the literal protocol.
#include "engine/core/QorTask.h"
#include "TraceScenarios.h"

#include <gtest/gtest.h>

namespace {

// Drives the coroutine stepper with hand-written bodies and compares the logged lines with what
// each scenario expects. The task's main hands the task to the scenario, whose calls start the
// bodies below; each body switches on its resume point and, after every step, either pops its
// frame, pushes a callee or suspends. Arguments, locals and the task itself write to one shared
// log, so the order of runs, cleanups and destructions can be read from it. Further tests check
// the end callback, context reuse, the end flag of arguments and pausing of groups.
class QorCoArgscoTrace : public QorTask::QorCoArgs {
public:
    QorCoArgscoTrace(std::string name, uint32_t frames = 0, std::vector<std::string> rest = {}, int* ref = nullptr,
                     uint32_t group = 0)
        : name(std::move(name)), frames(frames), rest(std::move(rest)), ref(ref), group(group) {}
    std::string name;
    uint32_t frames;
    std::vector<std::string> rest;
    // Borrowed, not owned. Only coUser reads it, in its -1 branch and without a null check, so
    // whoever starts that body must pass a pointer that is still valid at cleanup.
    int* ref;
    uint32_t group;
};

class TracedLocal : public QorTask::QorCoLocal {
public:
    TracedLocal(TraceLog& log, std::string name) : log(log), name(std::move(name)) {}
    // Puts the release of the locals into the trace, so a scenario can tell it apart from the
    // body's own "cleanup" line. The log must therefore outlive every frame.
    ~TracedLocal() override { log.add("~" + name); }
    TraceLog& log;
    std::string name;
    int value = 7;
};

class LiteralTask : public QorTask, public TraceBodies {
public:
    using Args = QorCoArgscoTrace;

    LiteralTask(TraceLog& log, const TraceScenario& scenario) : log(log), scenario(scenario) {}

    // The scenario is started from inside a step, on the first run only. With mainReturns set the
    // main frame pops itself; otherwise it stays on, returning false on each later run.
    bool main(QorContext& context, Stack& entry) override {
        if (entry.resumePoint != 0) return false;
        log.add("main");
        scenario.start(*this);
        if (scenario.mainReturns) {
            context.popStack();
            return true;
        }
        // Left at 0, the next run would log "main" again and start the whole scenario a second
        // time.
        entry.resumePoint = 1;
        return false;
    }
    void onEnd() override { log.add("onEnd"); }

    // Every body holds its records for the whole run, the ones it creates included.
    struct Hold {
        // Takes shared references and a copy of the resume point, because popStack or a stop can
        // take the entry away while the body still reads its name. It also means that "~name"
        // cannot be logged before the body returns.
        explicit Hold(Stack& entry) : locals(entry.locals), args(entry.args), point(entry.resumePoint) {}
        QorTSharedPointer<QorCoLocal> locals;
        QorTSharedPointer<QorCoArgs> args;
        int32_t point;
        Args& a() { return static_cast<Args&>(*args); }
        // Valid only once makeLocals has run for this frame; before that the pointer is empty.
        TracedLocal& l() { return static_cast<TracedLocal&>(*locals); }
    };
    // The hold was copied while the entry had no locals yet, so it has to be refreshed here or it
    // would not keep the new object alive.
    void makeLocals(Hold& hold, Stack& entry) {
        entry.locals = new (coPool()) TracedLocal(log, hold.a().name);
        hold.locals = entry.locals;
    }
    bool cleanup(Hold& hold) {
        log.add("cleanup " + hold.a().name);
        return true;
    }
    // Suspends unless a stop during this run took the frame.
    static bool suspend(Hold& hold, QorContext& context, Stack& entry, uint32_t frames, int32_t label) {
        // The flag is read from the held arguments, not from the entry, which may no longer exist.
        // After a stop, neither the wait count nor the resume point is written.
        if (hold.args->isEnd == 0) {
            context.waitFrames = frames;
            entry.resumePoint = label;
        }
        return false;
    }

    bool coSay(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0:
            makeLocals(hold, entry);
            log.add(hold.a().name);
            // The entry is not touched after the pop.
            context.popStack();
            return true;
        case -1:
            return cleanup(hold);
        default:
            return false;
        }
    }

    bool coWait(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0:
            makeLocals(hold, entry);
            log.add(hold.a().name);
            // The wait length comes from the arguments, and the next run enters at label 1 to log
            // "again" and pop.
            return suspend(hold, context, entry, hold.a().frames, 1);
        case 1:
            log.add(hold.a().name + " again");
            context.popStack();
            return true;
        case -1:
            return cleanup(hold);
        default:
            return false;
        }
    }

    // Calls itself once per remaining name. For a with rest {b, c} it logs a, b, c and then "c
    // back", "b back", "a back": each frame passes on its list shortened by one, and c, having an
    // empty list, falls through to its own "back" line.
    bool coChain(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0: {
            makeLocals(hold, entry);
            log.add(hold.a().name);
            const std::vector<std::string>& rest = hold.a().rest;
            if (!rest.empty()) {
                // Recorded before the push, so that the frame continues at case 1 when its callee
                // has popped. Left at 0, it would make new locals and push the same callee again.
                entry.resumePoint = 1;
                context.pushStack(makeCoArgs<Args>(rest.front(), 0, std::vector<std::string>(rest.begin() + 1, rest.end())),
                                  qorCoBody<&LiteralTask::coChain>(), 0);
                return true;
            }
            [[fallthrough]];
        }
        case 1:
            log.add(hold.a().name + " back");
            context.popStack();
            return true;
        case -1:
            return cleanup(hold);
        default:
            return false;
        }
    }

    bool coSelfStop(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0:
            makeLocals(hold, entry);
            log.add(hold.a().name);
            // This stops the very coroutine that is running, provided the group in the arguments
            // is the one it was started in.
            stopCoroutines(hold.a().group);
            // The entry is gone now; only the held records may be read.
            log.add(hold.a().name + " isEnd=" + std::to_string(hold.args->isEnd));
            // With isEnd set this writes nothing and just returns false, which is why the switch
            // has no case for label 1.
            return suspend(hold, context, entry, 0, 1);
        case -1:
            return cleanup(hold);
        default:
            return false;
        }
    }

    bool coStarter(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0:
            makeLocals(hold, entry);
            log.add("starter");
            // Starts into two groups from within a running body, the greater number first, so the
            // trace shows how start order and group number affect the runs.
            startCoroutine(qorCoBody<&LiteralTask::coSay>(), 0, makeCoArgs<Args>("high"), 7, false);
            startCoroutine(qorCoBody<&LiteralTask::coSay>(), 0, makeCoArgs<Args>("low"), 2, false);
            context.popStack();
            return true;
        case -1:
            return cleanup(hold);
        default:
            return false;
        }
    }

    bool coForever(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0:
            makeLocals(hold, entry);
            log.add(hold.a().name);
            return suspend(hold, context, entry, 0, 1);
        case 1:
            // Suspends to the same label each time and never pops, so only a stop ends this body.
            // Its name is logged once.
            return suspend(hold, context, entry, 0, 1);
        case -1:
            return cleanup(hold);
        default:
            return false;
        }
    }

    bool coCallWait(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0:
            makeLocals(hold, entry);
            log.add(hold.a().name);
            entry.resumePoint = 1;
            // The frame count is meant for the callee; this body does not wait itself. The rest
            // list must hold the callee's name, since front() on an empty vector is undefined.
            context.pushStack(makeCoArgs<Args>(hold.a().rest.front(), hold.a().frames), qorCoBody<&LiteralTask::coWait>(), 0);
            return true;
        case 1:
            log.add(hold.a().name + " back");
            context.popStack();
            return true;
        case -1:
            return cleanup(hold);
        default:
            return false;
        }
    }

    bool coOwner(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0:
            makeLocals(hold, entry);
            log.add(hold.a().name);
            entry.resumePoint = 1;
            // Hands the callee a pointer into this frame's locals. The owner's locals must thus
            // outlive the callee's cleanup.
            context.pushStack(makeCoArgs<Args>(hold.a().name + "'s user", 0, std::vector<std::string>{}, &hold.l().value),
                              qorCoBody<&LiteralTask::coUser>(), 0);
            return true;
        case 1:
            return suspend(hold, context, entry, 0, 1);
        case -1:
            return cleanup(hold);
        default:
            return false;
        }
    }

    bool coUser(QorContext& context, Stack& entry) {
        Hold hold(entry);
        switch (hold.point) {
        case 0:
            makeLocals(hold, entry);
            log.add(hold.a().name);
            return suspend(hold, context, entry, 0, 1);
        case 1:
            return suspend(hold, context, entry, 0, 1);
        case -1:
            // Reads the owner's local during cleanup: it logs "sees 7" as long as the owner's
            // locals have not been released first.
            log.add("cleanup " + hold.a().name + " sees " + std::to_string(*hold.a().ref));
            return true;
        default:
            return false;
        }
    }

    // TraceBodies
    void start(QorCoFunction body, QorTSharedPointer<Args> args, uint32_t group) {
        startCoroutine(body, 0, args, group, false);
    }
    void say(const std::string& name, uint32_t group) override {
        start(qorCoBody<&LiteralTask::coSay>(), makeCoArgs<Args>(name), group);
    }
    void wait(const std::string& name, uint32_t frames, uint32_t group) override {
        start(qorCoBody<&LiteralTask::coWait>(), makeCoArgs<Args>(name, frames), group);
    }
    // The first name becomes the outer frame and the others its rest list, so names must not be
    // empty.
    void chain(const std::vector<std::string>& names, uint32_t group) override {
        start(qorCoBody<&LiteralTask::coChain>(),
              makeCoArgs<Args>(names.front(), 0, std::vector<std::string>(names.begin() + 1, names.end())), group);
    }
    void selfStop(const std::string& name, uint32_t group) override {
        // The group is passed twice: in the arguments for the body to stop, and to start for the
        // group it runs in. The two must match for the body to stop itself.
        start(qorCoBody<&LiteralTask::coSelfStop>(), makeCoArgs<Args>(name, 0, std::vector<std::string>{}, nullptr, group),
              group);
    }
    void starter(uint32_t group) override { start(qorCoBody<&LiteralTask::coStarter>(), makeCoArgs<Args>("starter"), group); }
    void forever(const std::string& name, uint32_t group) override {
        start(qorCoBody<&LiteralTask::coForever>(), makeCoArgs<Args>(name), group);
    }
    void callWait(const std::string& name, const std::string& inner, uint32_t frames, uint32_t group) override {
        start(qorCoBody<&LiteralTask::coCallWait>(), makeCoArgs<Args>(name, frames, std::vector<std::string>{inner}), group);
    }
    void owner(const std::string& name, uint32_t group) override {
        start(qorCoBody<&LiteralTask::coOwner>(), makeCoArgs<Args>(name), group);
    }
    QorTask& task() override { return *this; }

    TraceLog& log;
    // Held by reference like the log, so both must outlive the task.
    const TraceScenario& scenario;
};

class LiteralTrace : public testing::TestWithParam<TraceScenario> {};

} // namespace

TEST_P(LiteralTrace, FrameByFrame) {
    const TraceScenario& scenario = GetParam();
    TraceLog log;
    auto* task = new LiteralTask(log, scenario);
    EXPECT_EQ(runTraceScenario(scenario, task, log), scenario.expected);
    // A static count, read after the run, so contexts left behind by the scenario would show up
    // here.
    EXPECT_EQ(QorTask::liveContextCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(QorTask, LiteralTrace, testing::ValuesIn(traceScenarios()), scenarioName);

namespace {

class CountingTask : public QorTask {
public:
    void onEnd() override { ++ends; }
    int ends = 0;
};

class StepOnceLayer : public QorTaskNode {
public:
    bool step() override {
        if (!work) return false;
        // A layer steps the work it has just attached; the work ends in that walk and stays
        // attached until the layer lets it go.
        addChild(work.get());
        workFinished = stepTaskTree(work.get());
        // Only the layer's own reference goes; the tree link made by addChild remains for the
        // outer walk to find.
        work.reset();
        return false;
    }
    QorTSharedPointer<QorTaskNode> work;
    bool workFinished = false;
};

} // namespace

TEST(QorTask, OnEndRunsOnceEvenWhenAnEndedTaskIsSteppedAgain) {
    QorTSharedPointer<QorTask> root(new QorTask());
    auto* layer = new StepOnceLayer();
    root->addChild(layer);
    auto* task = new CountingTask();
    // Keeps the task alive after the tree has dropped it, so the checks below can still read it.
    QorTSharedPointer<CountingTask> hold(task);
    task->requestEnd();
    layer->work = task;

    stepTaskTree(root.get());
    EXPECT_TRUE(layer->workFinished);
    // The outer walk met the task again (it was added during the layer's step) and removed it.
    EXPECT_EQ(task->parentNode(), nullptr);
    EXPECT_EQ(task->ends, 1);
    // A direct step on the ended task still reports that it is finished, but must not call onEnd
    // again.
    EXPECT_TRUE(task->step());
    EXPECT_EQ(task->ends, 1);
}

TEST(QorTask, ContextSlotsAreReusedWithoutGrowingThePool) {
    QorTSharedPointer<QorTask> task(new QorTask());
    auto startAndFinish = [&] {
        // Each round starts eight contexts in group 1, stops them and steps once so that they are
        // removed.
        for (int i = 0; i < 8; ++i) task->startCoroutine(qorCoBody<&QorTask::main>(), 0, task->makeCoArgs<QorTask::QorCoArgs>(), 1, false);
        task->stopCoroutines(1);
        task->step();
    };
    startAndFinish();
    // The first round sets the baseline, since it may grow the pool. The 50 rounds after it start
    // 400 more contexts and must not add a block.
    std::size_t grown = task->coPool().blockBytes();
    for (int round = 0; round < 50; ++round) startAndFinish();
    EXPECT_EQ(task->coPool().blockBytes(), grown);
    EXPECT_EQ(task->liveContexts(), 1u);
}

TEST(QorTask, StartedCoroutineArgsReportTheEnd) {
    QorTSharedPointer<QorTask> task(new QorTask());
    // The test shares the argument record with the coroutine, so the flag can be read whatever
    // happens to the context.
    auto args = task->makeCoArgs<QorTask::QorCoArgs>();
    task->startCoroutine(qorCoBody<&QorTask::main>(), 0, args, 3, false);
    task->step();
    EXPECT_EQ(args->isEnd, 0);
    task->stopCoroutines(3);
    EXPECT_EQ(args->isEnd, 1);
    // Stopped contexts stay until the next step removes them.
    EXPECT_EQ(task->liveContexts(), 2u);
    task->step();
    EXPECT_EQ(task->liveContexts(), 1u);
}

TEST(QorTask, PausingAMissingGroupDoesNotCreateIt) {
    QorTSharedPointer<QorTask> task(new QorTask());
    task->setCoroutineGroupPaused(9, true);
    // Looked up with count, which cannot insert the group it is checking for.
    EXPECT_EQ(task->groups.count(9), 0u);
    EXPECT_FALSE(task->isCoroutineGroupPaused(9));
}
