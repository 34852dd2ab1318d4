#pragma once
// Frame-by-frame trace scenarios of the coroutine stepper. The same table runs against bodies
// written with the literal protocol (QorTaskTest.cpp) and with the C++20 adapter
// (QorCoroutineTest.cpp): both forms must give the same trace.
#include "engine/core/QorTask.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

struct TraceLog {
    std::string frame = "0";
    std::vector<std::string> events;
    void add(const std::string& event) { events.push_back(frame + " " + event); }
};

// What a scenario may start; each form implements the same bodies:
// - say(n): logs n and returns.
// - wait(n, f): logs n, waits f frames, logs "n again", returns.
// - chain(names): logs the first name, calls chain(rest) when there is a rest, logs "name back",
//   returns.
// - selfStop(n, g): logs n, stops its own group g, logs "n isEnd=<isEnd>", then tries to wait.
// - starter(): logs "starter", starts say("high") in group 7 and say("low") in group 2, returns.
// - forever(n): logs n once and waits one frame at a time for ever.
// - callWait(n, inner, f): logs n, calls wait(inner, f), logs "n back", returns.
// - owner(n): keeps a local value 7 and calls user(n + "'s user", &value), whose clean-up reads
//   the value through its argument; then waits.
// Every body with locals logs "cleanup n" in its clean-up call and "~n" when its locals go.
class TraceBodies {
public:
    virtual ~TraceBodies() = default;
    virtual void say(const std::string& name, uint32_t group) = 0;
    virtual void wait(const std::string& name, uint32_t frames, uint32_t group) = 0;
    virtual void chain(const std::vector<std::string>& names, uint32_t group) = 0;
    virtual void selfStop(const std::string& name, uint32_t group) = 0;
    virtual void starter(uint32_t group) = 0;
    virtual void forever(const std::string& name, uint32_t group) = 0;
    virtual void callWait(const std::string& name, const std::string& inner, uint32_t frames, uint32_t group) = 0;
    virtual void owner(const std::string& name, uint32_t group) = 0;
    virtual QorTask& task() = 0;
};

struct TraceScenario {
    const char* name;
    int frames;
    // main logs "main" on its first run, starts the scenario, then returns at once or waits for ever.
    bool mainReturns;
    std::function<void(TraceBodies&)> start;
    std::map<int, std::function<void(QorTask&)>> beforeFrame;
    std::vector<std::string> expected;  // "<frame> <event>"; frame T is the teardown
};

inline std::vector<TraceScenario> traceScenarios() {
    return {
        {"MainReturningAtOnceEndsInSameFrame", 3, true, [](TraceBodies&) {}, {},
         {"1 main", "1 onEnd"}},
        {"HigherGroupSameFrameLowerGroupNextFrame", 3, false, [](TraceBodies& b) { b.starter(5); }, {},
         {"1 main", "1 starter", "1 cleanup starter", "1 ~starter", "1 high", "1 cleanup high", "1 ~high",
          "2 low", "2 cleanup low", "2 ~low"}},
        {"WaitThirtyRunsAgainInThirtyFirstFrame", 40, false, [](TraceBodies& b) { b.wait("w", 30, 1); }, {},
         {"1 main", "1 w", "32 w again", "32 cleanup w", "32 ~w"}},
        {"PausedGroupKeepsItsWait", 20, false, [](TraceBodies& b) { b.wait("p", 5, 1); },
         {{4, [](QorTask& t) { t.setCoroutineGroupPaused(1, true); }},
          {11, [](QorTask& t) { t.setCoroutineGroupPaused(1, false); }}},
         {"1 main", "1 p", "14 p again", "14 cleanup p", "14 ~p"}},
        {"ThreeDeepChainCompletesInOneFrame", 2, false, [](TraceBodies& b) { b.chain({"A", "B", "C"}, 1); }, {},
         {"1 main", "1 A", "1 B", "1 C", "1 C back", "1 cleanup C", "1 ~C", "1 B back", "1 cleanup B", "1 ~B", "1 A back",
          "1 cleanup A", "1 ~A"}},
        {"NestedCallThatWaits", 6, false, [](TraceBodies& b) { b.callWait("outer", "inner", 2, 1); }, {},
         {"1 main", "1 outer", "1 inner", "4 inner again", "4 cleanup inner", "4 ~inner", "4 outer back",
          "4 cleanup outer", "4 ~outer"}},
        {"StoppingOwnGroupFromInside", 3, false,
         [](TraceBodies& b) {
             b.wait("sib", 10, 3);
             b.selfStop("stopper", 3);
         },
         {},
         {"1 main", "1 sib", "1 stopper", "1 cleanup sib", "1 cleanup stopper", "1 ~sib", "1 stopper isEnd=1",
          "1 ~stopper"}},
        {"EndRequestRunsNoCleanup", 4, false, [](TraceBodies& b) { b.forever("f", 1); },
         {{3, [](QorTask& t) { t.requestEnd(); }}},
         {"1 main", "1 f", "3 onEnd", "T ~f"}},
        {"StopKeepsCallerLocalsUntilEveryCleanup", 3, false, [](TraceBodies& b) { b.owner("owner", 4); },
         {{2, [](QorTask& t) { t.stopCoroutines(4); }}},
         {"1 main", "1 owner", "1 owner's user", "2 cleanup owner", "2 cleanup owner's user sees 7",
          "2 ~owner's user", "2 ~owner"}},
    };
}

// Runs the scenario on task (which takes the log and the scenario) under a plain root task, one
// walk per frame; the teardown releases the task last.
inline std::vector<std::string> runTraceScenario(const TraceScenario& scenario, QorTask* task, TraceLog& log) {
    QorTSharedPointer<QorTask> hold(task);
    QorTSharedPointer<QorTask> root(new QorTask());
    root->addChild(task);
    for (int frame = 1; frame <= scenario.frames; ++frame) {
        log.frame = std::to_string(frame);
        auto hook = scenario.beforeFrame.find(frame);
        if (hook != scenario.beforeFrame.end()) hook->second(*task);
        stepTaskTree(root.get());
    }
    if (scenario.mainReturns) {
        EXPECT_EQ(task->parentNode(), nullptr) << "a task whose main returned leaves the tree";
    }
    log.frame = "T";
    root.reset();
    hold.reset();
    return log.events;
}

inline void PrintTo(const TraceScenario& scenario, std::ostream* out) { *out << scenario.name; }

inline std::string scenarioName(const testing::TestParamInfo<TraceScenario>& info) { return info.param.name; }
