#pragma once
// Stage 8's event. At the stage end of the first episode it plays that episode's ending on the
// stage's last screen: the boss falls, the black sphere it leaves circles and rushes at the
// exorcist, who guards the party, and its burst blows the others away. Beside the script the
// screen shakes, the pads rumble and rubble falls, steered only through the fields below; the
// timings come from the ending's parameter sheet, read again each time the ending starts.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/QorVec3.h"
#include "engine/storage/QorSSoundEng.h"
#include "game/event/EventStageScript.h"

namespace EventStage {

class cStage08 : public cScriptBase {
public:
    enum Mode : int32_t { kModeEndEp1 = 4 };
    static constexpr uint32_t kEndFlag = 33;
    static constexpr uint32_t kActionGroup = 128;
    static constexpr uint32_t kSettleGroup = 96;
    static constexpr uint32_t kEffectGroup = 384;
    static constexpr int32_t kPhaseCalm = 0;
    static constexpr int32_t kPhaseStrong = 1;
    static constexpr int32_t kPhaseOver = -1;
    // Party actors: the exorcist, the mech dog, the gunner, the sword user's copy, the sword user.
    static constexpr int kPartySize = 5;
    static constexpr int kCopyActor = 3;
    // The rumble cue sounds once the timer has counted past this.
    static constexpr float kRumbleFrames = 28.0f;

    struct Extent {
        float width = 0.0f;
        float height = 0.0f;
    };

    class QorCoArgscoPalvenaAction : public QorCoArgs {
    public:
        QorCoArgscoPalvenaAction(QorTWeakPointer<cDemoWork> actor, float d, float d75)
            : actor(std::move(actor)), d(d), d75(d75) {}
        QorTWeakPointer<cDemoWork> actor;
        float d;
        float d75;
    };
    class QorCoArgscoBossAction : public QorCoArgs {
    public:
        QorCoArgscoBossAction(QorTWeakPointer<cDemoWork> actor, const QorVec3& target)
            : actor(std::move(actor)), target(target) {}
        QorTWeakPointer<cDemoWork> actor;
        QorVec3 target;
    };
    class QorCoArgscoAntagonism : public QorCoArgs {
    public:
        QorCoArgscoAntagonism(QorTWeakPointer<cDemoWork> exorcist, QorTWeakPointer<cDemoWork> sphere)
            : exorcist(std::move(exorcist)), sphere(std::move(sphere)) {}
        QorTWeakPointer<cDemoWork> exorcist;
        QorTWeakPointer<cDemoWork> sphere;
    };
    class QorCoArgscoShakePowerCheck : public QorCoArgs {
    public:
        explicit QorCoArgscoShakePowerCheck(float settle = 120.0f) : settleTime(settle) {}
        float settleTime;
    };

    cStage08();
    ~cStage08() override;

    void collectOSBList(std::vector<QorKEMString>& names) override;
    void playStageBGM() override;
    void onStageEndStage() override;
    QorCo coEventMain(QorCoArgscoEventMain& args) override;
    QorCo coEventEndEp1(QorCoArgs& args) override;

    // The locals of the first episode's ending that its steps share: the effect actors (the boss
    // becomes the black sphere), which party actors are shown and the layout's gaps, and the
    // sphere's target point. The ending's clean-up detaches the actors.
    struct EndEp1Cast {
        QorTSharedPointer<cDemoWork> boss, energy, white, blackBg;
        std::array<bool, kPartySize> shown{};
        int gapCount = 0;
        float totalGap = 0.0f;
        QorVec3 sphereTarget;
    };
    class QorCoArgsEndEp1Step : public QorCoArgs {
    public:
        explicit QorCoArgsEndEp1Step(EndEp1Cast& endCast) : cast(endCast) {}
        EndEp1Cast& cast;
    };
    using QorCoArgscoEndEp1Cast = QorCoArgsEndEp1Step;
    using QorCoArgscoEndEp1BossEnd = QorCoArgsEndEp1Step;
    using QorCoArgscoEndEp1Struggle = QorCoArgsEndEp1Step;
    using QorCoArgscoEndEp1Burst = QorCoArgsEndEp1Step;
    using QorCoArgscoEndEp1Close = QorCoArgsEndEp1Step;
    // The ending's steps: the cast made and lined up; the fade-in, the boss's death and the
    // whiteouts; the sphere against the exorcist; the exorcist taken and the burst that blows the
    // others away; the fade-out, until the burst's sounds have ended.
    QorCo coEndEp1Cast(QorCoArgscoEndEp1Cast& args);
    QorCo coEndEp1BossEnd(QorCoArgscoEndEp1BossEnd& args);
    QorCo coEndEp1Struggle(QorCoArgscoEndEp1Struggle& args);
    QorCo coEndEp1Burst(QorCoArgscoEndEp1Burst& args);
    QorCo coEndEp1Close(QorCoArgscoEndEp1Close& args);
    QorCo coPalvenaAction(QorCoArgscoPalvenaAction& args);
    QorCo coBossAction(QorCoArgscoBossAction& args);
    QorCo coAntagonism(QorCoArgscoAntagonism& args);
    QorCo coShake(QorCoArgs& args);
    QorCo coViblation(QorCoArgs& args);
    QorCo coShakePowerCheck(QorCoArgscoShakePowerCheck& args);
    QorCo coRubblesFall(QorCoArgs& args);

    // The sheet's values into the fields, then the calm shake and rubble values.
    void readParamSheet();
    float sheetValue(uint32_t entry) const { return sheet[entry]; }
    // The sphere's rush: what is left of the exorcist's run-up once the sphere has circled.
    float rushTime() const;
    // The centre of the screen cell holding the screen label and the left edge of the land
    // label's screen column at its height; "Start0" stands in for a missing label.
    void updateFixedPoints();
    static QorVec3 screenCellCentre(const QorVec3& label);
    static QorVec3 screenColumnRoot(const QorVec3& label);

    // x of each shown actor from the left edge: 24, then each actor's half width, the gap and
    // the previous actor's half width. Hidden actors keep x 0.
    static std::array<float, kPartySize> layoutParty(const std::array<Extent, kPartySize>& extents,
                                                     const std::array<bool, kPartySize>& shown, int gapCount,
                                                     float totalGap);
    // The blow-away angle (radians) of party actors 1 to 4; hidden ones get none (negative).
    static std::array<float, kPartySize> blowAwayAngles(const std::array<bool, kPartySize>& shown, int gapCount);
    // The width and height of what the actor's sequence draws now; zero without a sprite.
    static Extent spriteExtent(const cDemoWork* actor);

    uint8_t shakeActive = 0;
    float shakePower = 0.33f;
    float shakeTarget = 0.33f;
    float rubbleInterval = 10.0f;
    int32_t demoPhase = kPhaseOver;
    QorVec3 screenCentre;
    QorVec3 landRoot;
    std::array<float, 15> sheet{};
    float whiteHold = 5.0f;
    float exorcistPause = 15.0f;
    float poseHold = 10.0f;
    std::array<uint8_t, 4> vibrationBytes{};
    std::array<uint8_t, 4> rubbleBytes{};
    uint32_t actionFlags = 0;
    // The burst's sounds; the script ends once none of them plays.
    std::array<QorTWeakPointer<QorSSoundEng::QorPlayer>, 4> burstSounds;
    // The party actors of the running ending (the exorcist first), for the blow-away.
    std::array<QorTSharedPointer<cDemoWork>, kPartySize> party;
    std::vector<QorTWeakPointer<cDemoWork>> rubbles;
};

}  // namespace EventStage
