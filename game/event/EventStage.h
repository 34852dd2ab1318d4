#pragma once
// The base of the per-stage events: the contract between a stage's script and the main-game
// loop. The manager calls its hooks at the start, restart and end of a play, and gathers the
// resources its scripts need; the state word tells the loop that the play must stop (2: the
// stage is finished). coEventMain (mode) runs the script of a mode; the base carries the scripts
// every stage shares: the intro, the conversation with a talker, the boss-rush intro and the
// ending card of the final episode's stages.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"
#include "engine/core/QorVec3.h"
#include "game/event/EventBase.h"

class QorWorkBase;

namespace EventStage {

class cBase : public Event::cEventBase {
public:
    using SPtr = QorTSharedPointer<cBase>;

    enum Mode : int32_t { kModeIntro = 0, kModeRestartIntro = 1, kModeTalk = 2, kModeBossRushIntro = 3 };
    static constexpr uint32_t kMainGroup = 1;
    static constexpr int32_t kTitleLayer = 20;
    static constexpr int32_t kHudReason = 0;
    static constexpr int32_t kStateFinished = 2;
    static constexpr float kTalkApproach = 24.0f;
    static constexpr int32_t kTalkMusic = 30;

    class QorCoArgscoEventMain : public QorCoArgs {
    public:
        explicit QorCoArgscoEventMain(int32_t m = 0x0FFFFFFF) : mode(m) {}
        int32_t mode;
    };
    using QorCoArgscoEventMainCommon = QorCoArgscoEventMain;
    class QorCoArgscoEventIntro : public QorCoArgs {
    public:
        explicit QorCoArgscoEventIntro(bool fade = true, bool title = true) : fadeIn(fade), showTitle(title) {}
        bool fadeIn;
        bool showTitle;
    };
    class QorCoArgscoEventEndEpFinal : public QorCoArgs {
    public:
        explicit QorCoArgscoEventEndEpFinal(int32_t stage) : stage(stage) {}
        int32_t stage;
    };

    cBase();
    ~cBase() override;

    bool isRunning() override;

    virtual void collectSoundList(std::vector<QorKEMString>& names);
    virtual void collectOSBList(std::vector<QorKEMString>& names);
    virtual void collectTTBList(std::vector<QorKEMString>& names);
    virtual void playStageBGM() {}
    virtual bool isEventBlocked();
    virtual void onPlayStart();
    virtual void onStageEnd();
    virtual void onPlayRestart();
    virtual void onPlayStartStage() { startEventMain(kModeIntro); }
    virtual void onStageEndStage() {}
    virtual void onPlayRestartStage() { startEventMain(kModeRestartIntro); }
    virtual void onPlayStartBossRush() { startEventMain(kModeBossRushIntro); }
    virtual void onStageEndBossRush() {}
    virtual void onPlayRestartBossRush() { startEventMain(kModeBossRushIntro); }
    virtual QorCo coEventMainCommon(QorCoArgscoEventMainCommon& args);
    virtual QorCo coEventMain(QorCoArgscoEventMain& args);
    // The base's own script dispatch, for a stage's coEventMain to fall back on.
    QorCo coEventMainBase(QorCoArgscoEventMain& args);

    void startEventMain(int32_t mode);
    // Refused (false, nothing changed) while a script of the event or a door or stairs
    // transition runs.
    bool startEventTalk(int32_t talkId, const QorVec3* talkerPos, uint32_t talkerDirection, int32_t player);

    QorCo coEventIntro(QorCoArgscoEventIntro& args);
    QorCo coEventTalk(QorCoArgs& args);
    QorCo coEventBossRushIntro(QorCoArgs& args);
    QorCo coEventEndEpFinal(QorCoArgscoEventEndEpFinal& args);

    int32_t talkAnswer = 0;
    int32_t talkId = 0;
    QorTSharedPointer<QorCoArgscoEventMain> mainHandle;
    uint32_t talkerDirection = 0;
    int32_t talkingPlayer = 0;
    QorVec3 talkerPosition;
    int32_t stateWord = 0;

protected:
    static bool inBossRush();
};

}  // namespace EventStage
