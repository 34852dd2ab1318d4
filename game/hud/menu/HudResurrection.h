#pragma once
// The display shown when the whole party has fallen: the faces of every character who has joined
// side by side and the lives left ("P:" and the count, or the infinity mark on the difficulty
// with unlimited lives). Its resurrection spends a life and restores the party in the current
// game data. A slot must be current while it exists.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjParams.h"
#include "game/framework/work/cHudWork.h"
#include "game/hud/FadeComponent.h"
#include "game/hud/HudFaceIcon.h"

#include <cstdint>

namespace HudResurrection {

class cManager : public cHudWork {
public:
    using SPtr = QorTSharedPointer<cManager>;
    static constexpr uint32_t kBusy = 0x1;
    static constexpr uint32_t kLayoutPart = 0;
    static constexpr uint32_t kInfinityPart = 1;
    static constexpr uint32_t kFirstFaceNodePart = 2;
    static constexpr uint32_t kLastFaceNodePart = 16;
    static constexpr uint32_t kPText = 17;
    static constexpr uint32_t kLivesText = 18;
    static constexpr uint32_t kCharacterCount = 8;

    cManager();
    ~cManager() override;

    void open();
    void close();
    void resurrect();
    bool isBusy() const { return (stateFlags & kBusy) != 0; }

    uint32_t stateFlags = 0;
    int32_t memberCount = 0;
    // By position in the switch order 0, 7, 4, 1, 5, 2, 3, 6.
    QorTWeakPointer<HudFaceIcon::cHudFaceIcon> faceIcons[kCharacterCount];
    FadeComponent::List fades;
    float faceSpacing = 0.0f;
    QorObjParams infinityTransform;

private:
    void addFade(QorObjParams* target);
    void showLives(uint32_t lives);
    QorCo coActionOpen(QorCoArgs& args);
    QorCo coActionClose(QorCoArgs& args);
    QorCo coActionResurrection(QorCoArgs& args);
};

} // namespace HudResurrection
