#pragma once
// A fade that runs a colour program on one block of object parameters: colour steps write its
// modulate colour, wait steps hold for a number of frames at the block's time scale. The four
// standard programs pass through a dark blue on the way between black and white.
#include "engine/core/QorCoroutine.h"
#include "engine/core/QorObjParams.h"
#include "game/hud/FadeComponent.h"

#include <cstdint>

namespace PaletteAnimLikeFadeComponent {

struct FadeStep {
    static constexpr int32_t kWait = 0;
    static constexpr int32_t kSetColor = 1;
    int32_t kind = kWait;  // any other kind is skipped
    // A wait: frames at time scale 1 in value[0]. A colour: red, green, blue, alpha factors.
    float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// A program; its steps are static tables that outlive every fade.
struct FadeSetting {
    const FadeStep* steps = nullptr;
    uint32_t count = 0;
};

extern const FadeSetting gPalFadeInFull;
extern const FadeSetting gPalFadeOutFull;
extern const FadeSetting gPalFadeInDim;
extern const FadeSetting gPalFadeOutDim;

class cPalFade : public FadeComponent::cBase {
public:
    using SPtr = QorTSharedPointer<cPalFade>;

    class QorCoArgscoFade : public QorTask::QorCoArgs {
    public:
        QorCoArgscoFade(const FadeSetting* setting, bool instantFade) : program(setting), instant(instantFade) {}
        const FadeSetting* program;
        bool instant;
    };

    // Both programs empty: the owner sets them before the first fade that is not instant.
    static cPalFade* create(QorObjParams* target);
    static cPalFade* createWithSettings(QorObjParams* target, const FadeSetting& in, const FadeSetting& out);
    // Nothing for a null fade.
    static void setFadeInSetting(cPalFade* fade, const FadeSetting& setting);
    static void setFadeOutSetting(cPalFade* fade, const FadeSetting& setting);

    ~cPalFade() override;

    // A new fade stops the one that runs.
    void fadeIn(bool instant) override;
    void fadeOut(bool instant) override;

    QorObjParams* target = nullptr;  // kept alive by the owner
    FadeSetting fadeInSetting;
    FadeSetting fadeOutSetting;

private:
    static constexpr uint32_t kFadeGroup = 1;
    explicit cPalFade(QorObjParams* fadeTarget) : target(fadeTarget) {}
    void start(const FadeSetting* setting, bool instant);
    void setColor(const FadeStep& step);
    QorCo coFade(QorCoArgscoFade& args);
};

} // namespace PaletteAnimLikeFadeComponent
