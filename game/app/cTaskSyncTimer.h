#pragma once
// The shared frame counters of a scene: stage gimmicks that must move in step name a timer by a
// hash of their choosing and read its count. Every timer grows by exactly one each frame the
// task runs, whatever the scene's time scale, and stands still while the task sleeps.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjParams.h"
#include "engine/core/QorTask.h"
#include "game/framework/links/cSyncTimerLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <map>

// The framework's gimmicks reach the timers through the sync-timer link it offers.
class cTaskSyncTimer : public QorTask, public QorObjParams, public cSyncTimerLink {
public:
    using SPtr = QorTSharedPointer<cTaskSyncTimer>;

    struct Timer {
        uint32_t bits = 0;
        float count = 0.0f;  // frames
    };

    // No timers, mask 0.
    cTaskSyncTimer();
    ~cTaskSyncTimer() override;
    const QorKEMTypeInfo* getKEMTypeInfo() const override;

    bool main(QorContext& context, Stack& entry) override;

    bool hasTimer(uint32_t id) const;
    // Creates the timer when missing; its bits and count start again from 0.
    void resetTimer(uint32_t id);
    // The count of the timer; 0 for one that does not exist, which is not created.
    float getTimer(uint32_t id) const;

    void reset(uint32_t id) override { resetTimer(id); }
    bool has(uint32_t id) const override { return hasTimer(id); }
    float get(uint32_t id) const override { return getTimer(id); }

    // Hangs the timer's parameters below the scene's and the task under the scene's root.
    void attach(QorTask& root, QorObjParams& sceneParams);

    // While it lives, the gimmicks' shared timers are those of the timer that `current` gives
    // (the current scene's, null without one).
    class cLink final : public cSyncTimerLinks {
    public:
        explicit cLink(std::function<cTaskSyncTimer*()> current) : current_(std::move(current)) {}
        cSyncTimerLink* current() override { return current_ ? current_() : nullptr; }

    private:
        std::function<cTaskSyncTimer*()> current_;
        cLinkInstall<cSyncTimerLinks> install_{*this};
    };

    // A timer whose bits share one with the mask stands still.
    uint32_t mask = 0;
    std::map<uint32_t, Timer> timers;

private:
    QorCo coMain(QorCoArgs& args);
};
