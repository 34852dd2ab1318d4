#pragma once
// The effects of boss 10's room: the energy shell of the last attack, the poison floor's smoke,
// the sofa and the pieces it breaks into.
#include <cstdint>
#include <vector>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace EffBs10 {

inline constexpr const char* kOsbName = "Bs_20_ef.osb";
inline constexpr int32_t kEffectLayer = 16;

// Forms at the top of the view, hovers humming, charges, and on its request drops to the floor
// and spreads a wave there (1) or vanishes (any other value but 0).
class cEffBs10 : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs10>;
    static constexpr float kHoverFrames = 120.0f;
    static constexpr float kHumInterval = 33.0f;

    struct Sound {
        uint32_t id;
        uint16_t bank;
    };
    class QorCoArgscoLoopSound : public QorTask::QorCoArgs {
    public:
        QorCoArgscoLoopSound(std::vector<Sound> list, float every) : sounds(static_cast<std::vector<Sound>&&>(list)), interval(every) {}
        std::vector<Sound> sounds;
        float interval;
        uint8_t stop = 0;
    };

    static cEffBs10* create(QorVec3 pos);
    explicit cEffBs10(const QorVec3& pos);
    ~cEffBs10() override;

    float getMaxSpeedX() override { return 16.0f; }
    QorCo coActEnergyShell(QorTask::QorCoArgs& args);
    QorCo coLoopSound(QorCoArgscoLoopSound& args);

    // What the fight's event asks of the shell: nothing yet (it hums and charges), the shot, or
    // to go without one.
    enum ShotRequest : int32_t { kShotWait = 0, kShotFire = 1, kShotCancel = 2 };
    int32_t shotRequest = kShotWait;
    uint8_t loopSoundMuted = 0;
};

// Three smoke puffs rising at random places on the floor until told to end.
class cEffBs10Poison : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs10Poison>;
    static constexpr uint32_t kPuffs = 3;

    static cEffBs10Poison* create(QorVec3 pos);
    explicit cEffBs10Poison(const QorVec3& pos);

    void startEnd();
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActEnd(QorTask::QorCoArgs& args);
};

// A full-screen transition of the bad ending: kind 0 fades the screen out and, when told to end,
// in again; any other kind shows the flash-back picture with its two sounds.
class cEffBs10ScreenEff : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs10ScreenEff>;
    static constexpr const char* kFlashBackOsb = "FlashBack.osb";

    static cEffBs10ScreenEff* create(int32_t kind, QorVec3 pos);
    cEffBs10ScreenEff(int32_t kind, const QorVec3& pos);

    void startEnd();
    // Whether part 0 still plays its animation.
    bool isPlaying() const;
    QorCo coActStay(QorTask::QorCoArgs& args);
    QorCo coActEnd(QorTask::QorCoArgs& args);
};

// The room's sofa; the first javelin's landing breaks it into three pieces.
class cEffBs10Sofa : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs10Sofa>;
    explicit cEffBs10Sofa(const QorVec3& pos);
    void breakSofa();
};

// One piece of the sofa: it hops up and falls away, pieces 0 and 2 drifting aside.
class cEffBs10SofaPiece : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs10SofaPiece>;
    cEffBs10SofaPiece(const QorVec3& pos, int32_t index, uint32_t labelWord);
};

}  // namespace EffBs10
