#pragma once
// Everything the sea creature puts into its arena: the tsunami and its spawner, the water breath
// and its columns, the icicles, the filth shells, their rain and its spawner, splashes and other
// one-shot effects, the sword it drops, its blood, its fallen head, the neck blood and its
// tentacles. One class, a kind chosen at construction; the boss steers some kinds afterwards
// through their public fields and ends the ones it keeps through disappear.
#include <array>
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEshWork.h"

class cEshBs04 : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cEshBs04>;

    enum Kind : uint32_t {
        kTsunami = 0,
        kTsunamiMaster = 1,
        kWater = 2,
        kWaterShot = 3,
        kIcicle = 4,
        kPoisonMaster = 5,
        kPoisonShot = 6,
        kPoisonFall = 7,
        kEffect = 8,
        kSword = 9,
        kBlood = 10,
        kNeck = 11,
        kNeckBlood = 12,
        kTentacles = 13,
    };
    // Effect variants.
    enum EffectVariant : uint32_t {
        kEffWave1 = 0, kEffWave2 = 1, kEffWave3 = 2, kEffWave4 = 3, kEffSplash = 4, kEffHowl = 5, kEffBreathCharge = 6,
    };

    static constexpr int32_t kShellLayer = 14;
    static constexpr uint32_t kShellSubKind = 47;
    static constexpr const char* kOsbName = "Bs_14.osb";
    static constexpr const char* kHeadOsbName = "Bs_14_Head.osb";
    static constexpr const char* kItemOsbName = "Item01.osb";
    static constexpr const char* kBloodOsbName = "EffCmm.osb";
    // The poison shot stops this far above the arena's top.
    static constexpr float kPoisonShotStopHeight = 82.0f;
    // Kinds that never end themselves leave once this far beyond the screen.
    static constexpr float kLeaveMargin = 64.0f;
    static constexpr uint32_t kWaveSteps = 29;
    static constexpr uint32_t kDropCount = 14;

    // arena = {centre x, centre y, width, height}. Every shell starts unmirrored: the effects
    // choose their own mirroring.
    cEshBs04(const QorVec3& position, const std::array<float, 4>& arena, uint32_t kind, uint32_t variant,
             uint32_t option);
    ~cEshBs04() override;

    // Made and put into the shell layer; null without that layer.
    static cEshBs04* create(const QorVec3& position, const std::array<float, 4>& arena, uint32_t kind,
                            uint32_t variant, uint32_t option = 0);

    bool isClipToPlayArea() override;
    void onDamage(DamageInfo& info) override;
    void onBrokenByGuard() override;

    // Ends the shell through its disappearance, each time it is called.
    void disappear();

    uint32_t kind() const { return static_cast<uint32_t>(createWord1); }
    uint32_t variantWord() const { return static_cast<uint32_t>(createWord2); }
    uint32_t option() const { return static_cast<uint32_t>(createWord3); }
    float arenaBottom() const { return arenaRect[1] - arenaRect[3] * 0.5f; }
    float arenaTop() const { return arenaRect[1] + arenaRect[3] * 0.5f; }

    float targetX = 0.0f;
    uint32_t tentacleStep = 0;
    uint8_t dropArmed = 0;
    uint8_t dropNow = 0;
    std::array<QorTWeakPointer<cEshBs04>, kWaveSteps> waveChildren;
    std::array<QorTWeakPointer<cEshBs04>, kDropCount> dropChildren;
    std::array<float, 4> arenaRect{};
    uint8_t isDisappearing = 0;
    uint8_t stopNeckBlood = 0;

    QorCo coActTsunami(QorTask::QorCoArgs& args);
    QorCo coActTsunamiMaster(QorTask::QorCoArgs& args);
    QorCo coActWater(QorTask::QorCoArgs& args);
    QorCo coActWaterShot(QorTask::QorCoArgs& args);
    QorCo coActQorNeedle(QorTask::QorCoArgs& args);
    QorCo coActPoisunMaster(QorTask::QorCoArgs& args);
    QorCo coActPoisun(QorTask::QorCoArgs& args);
    QorCo coActPoisunFall(QorTask::QorCoArgs& args);
    QorCo coActEffect(QorTask::QorCoArgs& args);
    QorCo coActSowd(QorTask::QorCoArgs& args);
    QorCo coActBlood(QorTask::QorCoArgs& args);
    QorCo coActNeck(QorTask::QorCoArgs& args);
    QorCo coActNeckBlood(QorTask::QorCoArgs& args);
    QorCo coActTetacles(QorTask::QorCoArgs& args);
    QorCo coActDisappear(QorTask::QorCoArgs& args);

private:
    void setUpKind();
    void startKind();
    void randomMirror();
    bool animationEnded() const;
    cEshBs04* spawnChild(const QorVec3& position, uint32_t childKind, uint32_t childVariant);
};
