#pragma once
// What the scripted stage events share beyond the base: their cast of cut-scene actors, the
// Yoko fades, the waits on an animation or a conversation that never hang, the sound cues, and
// the character tutorial that follows the first episode's endings of stages 1 to 4.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/QorVec3.h"
#include "engine/render/QorObjSeq.h"
#include "game/event/EventStage.h"
#include "game/framework/work/cDemoWork.h"

namespace EventStage {

class cScriptBase : public cBase {
public:
    static constexpr uint32_t kActorPass = 19;
    static constexpr int32_t kStageHudReason = 1;
    static constexpr uint32_t kNoCostOption = 1u << 0;
    static constexpr uint32_t kCharacterChangeOption = 1u << 1;
    static constexpr int32_t kTutorialMusic = 35;
    static constexpr int32_t kMeetingMusic = 37;
    static constexpr int32_t kJoinMusic = 29;
    static constexpr uint32_t kJoinCue = 0xa34154ba;
    static constexpr uint16_t kJoinBank = 0x8001;
    static constexpr float kSecondPlayerGap = 32.0f;
    // Past the end point's x by this, a player has left the tutorial's stretch.
    static constexpr float kTutorialLine = 168.0f;
    static constexpr float kTutorialWalkOut = 264.0f;

    struct Cue {
        uint32_t hash;
        uint16_t bank;
    };
    struct Line {
        const char* key;
        int32_t speaker;
        float wait = 0.0f;
    };

    // The tutorial of one stage: who plays it, where the players start and where it ends.
    struct Tutorial {
        uint32_t character = 0;
        uint32_t secondCharacter = 0xff;  // 0xff: player 2 keeps his, or takes the copy
        QorVec3 endPoint;
        QorVec3 floorPoint;
        float placeX = 0.0f;
        float lineX = 0.0f;
        float walkOutX = 0.0f;
    };
    // Stages 1 to 4; stage 1's values for any other.
    static Tutorial tutorialOf(int32_t stage);

    // The stage's number, the modes of its first-episode ending (the tutorial follows it) and of
    // the final episode's card, and the flag that suppresses the card.
    struct Endings {
        int32_t stage;
        int32_t endMode;
        int32_t finalMode;
        uint32_t finalCardFlag;
    };
    explicit cScriptBase(const Endings& endings) : endings_(endings) {}

    // The first episode plays the ending, the final episode its card unless the flag is set.
    void onStageEndStage() override;
    QorCo coEventMain(QorCoArgscoEventMain& args) override;
    // The endings' modes, then the base's; for a stage's own dispatch to fall back on.
    QorCo coScriptMain(QorCoArgscoEventMain& args);
    // The stage's first-episode ending; none in the base.
    virtual QorCo coEventEndEp1(QorCoArgs& args);

    class QorCoArgscoEventTutorialEp1 : public QorCoArgs {
    public:
        explicit QorCoArgscoEventTutorialEp1(int32_t stage) : stage(stage) {}
        int32_t stage;
    };
    using TalkRecord = QorTSharedPointer<QorCoArgscoOpenTalkWindow>;
    class QorCoArgscoWaitTalkLine : public QorCoArgs {
    public:
        explicit QorCoArgscoWaitTalkLine(TalkRecord talk) : talk(std::move(talk)) {}
        TalkRecord talk;
    };
    class QorCoArgscoWaitAnimTime : public QorCoArgs {
    public:
        QorCoArgscoWaitAnimTime(QorObjSeq::QorPlayer::SPtr player, float time) : player(std::move(player)), time(time) {}
        QorObjSeq::QorPlayer::SPtr player;
        float time;
    };
    class QorCoArgscoWaitWalks : public QorCoArgs {
    public:
        explicit QorCoArgscoWaitWalks(cDemoWork* first, cDemoWork* second = nullptr) : actors{first, second} {}
        cDemoWork* actors[2];
    };

    // The tutorial (values of the stage).
    QorCo coEventTutorialEp1(QorCoArgscoEventTutorialEp1& args);
    // Fade colour clear, Yoko in, wait while fading; Yoko out, wait, then opaque black.
    QorCo coFadeIn(QorCoArgs& args);
    QorCo coFadeOut(QorCoArgs& args);
    // Until the window shows its last line, or has closed or gone before it.
    QorCo coWaitTalkLastLine(QorCoArgscoWaitTalkLine& args);
    QorCo coWaitTalkEnd(QorCoArgscoWaitTalkLine& args);
    // Until the animation reaches the time; a missing or ended animation has reached every time.
    QorCo coWaitAnimTime(QorCoArgscoWaitAnimTime& args);
    // The rest of the animation as read now (its length minus its time), none once it has ended.
    QorCo coWaitAnimRest(QorCoArgscoWaitAnimTime& args);
    // Until every listed actor's walk has finished.
    QorCo coWaitWalks(QorCoArgscoWaitWalks& args);
    class QorCoArgscoJoinFinish : public QorCoArgs {
    public:
        QorCoArgscoJoinFinish(TalkRecord talk, std::array<cDemoWork*, 4> cast) : talk(std::move(talk)), cast(cast) {}
        TalkRecord talk;
        std::array<cDemoWork*, 4> cast;
    };
    // The end of a meeting once its last line shows: the joining music, the cast strikes a pose
    // with its cue, then the rest of the talk, and the screen fades out.
    QorCo coJoinFinish(QorCoArgscoJoinFinish& args);

    // A meeting's first steps: the stage HUD hidden, demo mode, no spawning, the camera held on
    // the point and the players hidden; and its clean-up, which also sets the joined flag.
    static void beginMeeting(const QorVec3& cameraPoint);
    static void endMeeting(uint32_t joinedFlag);

    // A conversation window started beside the script (group 1); its record tells its end.
    TalkRecord startTalk(std::span<const Line> lines, bool option = true, int32_t style = 0);

    // The episode word of the slot, 5 without a valid one (none, or past the boss rush's).
    static uint32_t episodeWord();
    static bool hasSecondPlayer();
    static void setStageHudVisible(bool visible);
    static void playCues(std::initializer_list<Cue> cues);
    static void setOptionFlag(uint32_t bit, bool on);
    // An actor of the character's sprite file for its costume (none when it has none), standing
    // at the position with its stay animation. Hidden actors are not started.
    static cDemoWork* createActor(uint32_t character, const char* stay, const QorVec3& position, bool facingLeft,
                                  bool visible, uint32_t pass = kActorPass);
    static void startWalk(cDemoWork* actor, float targetX, uint32_t character, bool run = false);
    static void detach(QorTSharedPointer<cDemoWork>& actor);
    static QorObjSeq::QorPlayer* play(cDemoWork* actor, const char* label);

protected:
    Endings endings_;
    // Stage 3 keeps a loop sound over its tutorial.
    virtual void onTutorialFadeIn() {}
    virtual void onTutorialEnd() {}
};

}  // namespace EventStage
