#include "game/app/cTaskBGM.h"

#include "engine/app/QorSApplication.h"
#include "game/app/cApplicationLinks.h"

namespace {

float bgmFrameStep() {
    const QorSApplication* application = QorSApplication::instance();
    return application != nullptr ? application->frameStepScale : 1.0f;
}

cTaskBGM* primaryMusicTask() { return applicationLinks().getPrimaryMusicTask(); }

} // namespace

cTaskBGM::cTaskBGM(const cMusicTable& musicTable) : table(musicTable) {}

cTaskBGM::~cTaskBGM() = default;

void cTaskBGM::playBGM(int32_t bgmId, float delay) {
    // Every request replaces the play still waiting, one of an id outside the table too; that
    // one plays nothing when its wait is over.
    stopCoroutines(kGroupPlay);
    startCo<&cTaskBGM::coPlayBGM>(this, kGroupPlay, bgmId, false, delay);
}

void cTaskBGM::stopBGM(float stagger, float delay) {
    stopCoroutines(kGroupStop);
    startCo<&cTaskBGM::coStopBGM>(this, kGroupStop, stagger, delay);
}

QorCo cTaskBGM::coPlayBGM(QorCoArgscoPlayBGM& args) {
    // With a whole delay d the music starts at this body's (d + 1)-th step.
    for (args.delay -= bgmFrameStep(); args.delay >= 0.0f; args.delay -= bgmFrameStep()) {
        co_await qorNextFrame();
    }
    if (isMusicId(args.bgmId)) {
        applicationLinks().playBGM(args.bgmId, &table[static_cast<size_t>(args.bgmId)], args.restart);
    }
    co_return;
}

QorCo cTaskBGM::coStopBGM(QorCoArgscoStopBGM& args) {
    for (args.delay -= bgmFrameStep(); args.delay >= 0.0f; args.delay -= bgmFrameStep()) {
        co_await qorNextFrame();
    }
    applicationLinks().stopBGM(args.stagger);
    co_return;
}

void playBGM(int32_t bgmId, float delay) {
    if (cTaskBGM* task = primaryMusicTask()) task->playBGM(bgmId, delay);
}

void stopBGM(float stagger, float delay) {
    if (cTaskBGM* task = primaryMusicTask()) task->stopBGM(stagger, delay);
}
