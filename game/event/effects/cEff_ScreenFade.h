#pragma once
// A full-screen grey overlay bound to the view: held until something ends it, or faded in and
// out. At most one is current; a new one ends the one before.
#include <cstdint>

#include "engine/core/QorCoroutine.h"
#include "engine/core/QorDTI.h"
#include "engine/core/QorSharedPointer.h"
#include "game/framework/work/cEffWork.h"

namespace FinalEffects {

struct ScreenFadeParams {
    int32_t kind = 0;         // 1 holds; anything else fades in, then out
    int32_t colourIndex = 0;  // 0-4, white to black
    int32_t renderPass = 0;
    float fadeIn = 0.0f;      // frames; negative: none
    float fadeOut = 0.0f;     // frames; negative: the overlay ends after the fade-in
};

class cEff_ScreenFade : public cEffWork {
    QOR_DECLARE_DTI()
public:
    using SPtr = QorTSharedPointer<cEff_ScreenFade>;
    using WPtr = QorTWeakPointer<cEff_ScreenFade>;

    static constexpr int32_t kKindHold = 1;
    static constexpr int32_t kGreyCount = 5;
    // The grey of a colour index; 0.0 outside the table.
    static float greyOf(int32_t colourIndex);

    // Ends the current fade first and makes the new one current.
    static cEff_ScreenFade* create(const ScreenFadeParams& params);
    static void endCurrent();
    static void setCurrent(cEff_ScreenFade* fade);
    static void getCurrent(SPtr& out);

    explicit cEff_ScreenFade(const ScreenFadeParams& params);
    ~cEff_ScreenFade() override;

    int32_t colourIndex = 0;
    float fadeIn = 0.0f;
    float fadeOut = 0.0f;

private:
    QorCo coMain(QorTask::QorCoArgs& args);
    QorCo coUpdate_FadeIn(QorTask::QorCoArgs& args);
    QorCo coUpdate_FadeOut(QorTask::QorCoArgs& args);
    void setAlpha(float alpha);
};

// A held overlay of that grey in front of everything.
cEff_ScreenFade* startScreenFade(int32_t colourIndex);

}  // namespace FinalEffects
