#pragma once
// Boss 09's stormy sky: five cloud layers fixed to the camera that flash white and go dark on the
// boss's request, the lightning strips each calm spell adds, the black sheet of the dark spell,
// and the cloud in front of the scene that rises away as the fight opens.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/framework/work/cEffWork.h"

namespace EffBs09 {

inline constexpr int32_t kEffectLayer = 16;
inline constexpr uint32_t kSkySubKind = 14;

class cEffectBs09BlackScreen;

// Puts a new effect into the effects' layer; the layer holds it.
template <class T>
T* addToEffects(T* made) {
    typename T::SPtr hold(made);
    QorWorkBase::addToSceneLayer(made, kEffectLayer, nullptr);
    return made;
}

class cEffBs09BgCloud : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs09BgCloud>;
    using WPtr = QorTWeakPointer<cEffBs09BgCloud>;

    enum Phase : uint8_t { kStay = 0, kWhiteOut = 1, kBlackOut = 2, kReturn = 3 };

    static cEffBs09BgCloud* create(cHitWork* owner);
    cEffBs09BgCloud();
    ~cEffBs09BgCloud() override;

    // The battle passes of the five layers, and the single pass of the opening and the scythe.
    void setListedPartsRenderPassStaggered();
    void setListedPartsRenderPass();

    QorTWeakPointer<cHitWork> owner;
    uint8_t phaseRequest = 0;
    uint8_t flashActive = 0;

    class QorCoArgscActReturn : public QorTask::QorCoArgs {
    public:
        explicit QorCoArgscActReturn(QorTSharedPointer<cEffectBs09BlackScreen> s) : screen(static_cast<decltype(s)&&>(s)) {}
        QorTSharedPointer<cEffectBs09BlackScreen> screen;
    };
    QorCo cActStay(QorTask::QorCoArgs& args);
    QorCo cActWhiteOut(QorTask::QorCoArgs& args);
    QorCo cActBlackOut(QorTask::QorCoArgs& args);
    QorCo cActReturn(QorCoArgscActReturn& args);
    QorCo coPostProc(QorTask::QorCoArgs& args);

private:
    // Stops both phase groups and starts the place keeper afresh.
    void enterPhase();
};

class cEffBs09Thunder : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs09Thunder>;
    static constexpr int kCount = 8;

    // Makes the eight strips at pos; the first of them.
    static cEffBs09Thunder* create(const QorVec3& pos, cEffBs09BgCloud* owner);
    cEffBs09Thunder(const QorVec3& pos, uint8_t index);
    ~cEffBs09Thunder() override;

    QorTWeakPointer<cEffBs09BgCloud> owner;
    QorCo cActThunder(QorTask::QorCoArgs& args);
};

class cEffectBs09BlackScreen : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffectBs09BlackScreen>;

    static cEffectBs09BlackScreen* create(cEffBs09BgCloud* owner);
    cEffectBs09BlackScreen();
    ~cEffectBs09BlackScreen() override;
    void startFadeIn();

    QorTWeakPointer<cEffBs09BgCloud> owner;
    QorCo coActAppear(QorTask::QorCoArgs& args);
    QorCo coActFadeIn(QorTask::QorCoArgs& args);
    QorCo coSubMove(QorTask::QorCoArgs& args);

private:
    void placeBelowCamera();
};

class cEffBs09PrioCloud : public cEffWork {
public:
    using SPtr = QorTSharedPointer<cEffBs09PrioCloud>;
    static cEffBs09PrioCloud* create();
    cEffBs09PrioCloud();
    QorCo cActAppear(QorTask::QorCoArgs& args);
};

}  // namespace EffBs09
