/*
 * Plays small tables of colour and wait steps on the modulate colour of one parameter block. A
 * fade holds one program for each direction, and fadeIn and fadeOut both go through start, which
 * replaces the running coroutine with a new coFade. That coroutine walks the table, or jumps to
 * its last colour when the fade is instant, and clears the busy flag that start has set.
 */
#include "game/hud/PaletteAnimLikeFadeComponent.h"

#include <iterator>

namespace PaletteAnimLikeFadeComponent {
namespace {

constexpr float kBlueR = 24.0f / 255.0f, kBlueG = 60.0f / 255.0f, kBlueB = 90.0f / 255.0f;
constexpr float kGrey = 115.0f / 255.0f, kGreyG = 117.0f / 255.0f;
constexpr float kLightR = 189.0f / 255.0f, kLightG = 190.0f / 255.0f;

constexpr FadeStep color(float r, float g, float b) { return FadeStep{FadeStep::kSetColor, {r, g, b, 1.0f}}; }
constexpr FadeStep wait(float frames) { return FadeStep{FadeStep::kWait, {frames, 0.0f, 0.0f, 0.0f}}; }

// Colours change in jumps, not blends: at time scale 1 white arrives after 12 + 6 + 6 + 6 + 1 = 31
// frames.
constexpr FadeStep kInFull[] = {
    color(0, 0, 0), wait(12), color(kBlueR, kBlueG, kBlueB), wait(6), color(kGrey, kGreyG, kGrey), wait(6),
    color(kLightR, kLightG, kLightR), wait(6), wait(1), color(1, 1, 1),
};
constexpr FadeStep kOutFull[] = {
    color(kLightR, kLightG, kLightR), wait(6), color(kGrey, kGreyG, kGrey), wait(6),
    color(kBlueR, kBlueG, kBlueB), wait(6), color(0, 0, 0),
};
// The dim pair stops at or starts from grey instead of white, and each takes 18 frames.
constexpr FadeStep kInDim[] = {color(0, 0, 0), wait(12), color(kBlueR, kBlueG, kBlueB), wait(6), color(kGrey, kGreyG, kGrey)};
constexpr FadeStep kOutDim[] = {color(kGrey, kGreyG, kGrey), wait(12), color(kBlueR, kBlueG, kBlueB), wait(6), color(0, 0, 0)};

} // namespace

const FadeSetting gPalFadeInFull{kInFull, uint32_t(std::size(kInFull))};
const FadeSetting gPalFadeOutFull{kOutFull, uint32_t(std::size(kOutFull))};
const FadeSetting gPalFadeInDim{kInDim, uint32_t(std::size(kInDim))};
const FadeSetting gPalFadeOutDim{kOutDim, uint32_t(std::size(kOutDim))};

cPalFade* cPalFade::create(QorObjParams* target) { return new cPalFade(target); }

cPalFade* cPalFade::createWithSettings(QorObjParams* target, const FadeSetting& in, const FadeSetting& out) {
    cPalFade* fade = create(target);
    fade->fadeInSetting = in;
    fade->fadeOutSetting = out;
    return fade;
}

void cPalFade::setFadeInSetting(cPalFade* fade, const FadeSetting& setting) {
    if (fade != nullptr) fade->fadeInSetting = setting;
}

void cPalFade::setFadeOutSetting(cPalFade* fade, const FadeSetting& setting) {
    if (fade != nullptr) fade->fadeOutSetting = setting;
}

cPalFade::~cPalFade() = default;

void cPalFade::fadeIn(bool instant) { start(&fadeInSetting, instant); }

void cPalFade::fadeOut(bool instant) { start(&fadeOutSetting, instant); }

void cPalFade::start(const FadeSetting* setting, bool instant) {
    // Set here so that the fade counts as busy before the coroutine has run a step. Stopping the
    // group must come before startCo, which uses the same group; a stopped fade does not reach its
    // own clearing of the flag.
    busy = true;
    stopCoroutines(kFadeGroup);
    // The setting is passed by address, as a member of this fade, so it lives as long as the
    // object does.
    startCo<&cPalFade::coFade>(this, kFadeGroup, setting, instant);
}

void cPalFade::setColor(const FadeStep& step) {
    if (target != nullptr) target->modColor = QorColor4{step.value[0], step.value[1], step.value[2], step.value[3]};
}

QorCo cPalFade::coFade(QorCoArgscoFade& args) {
    // The program is read through the setting, so a program replaced during the fade governs
    // the steps that remain.
    const FadeSetting* program = args.program;
    if (args.instant) {
        // Searches backwards for the final colour. The test precedes the decrement, so the
        // unsigned index cannot wrap, and an empty program leaves the colour as it is.
        for (uint32_t i = program->count; i-- > 0;) {
            if (program->steps[i].kind == FadeStep::kSetColor) {
                setColor(program->steps[i]);
                break;
            }
        }
    } else {
        // An empty program ends at once, as an instant fade does.
        for (uint32_t i = 0; i < program->count; ++i) {
            const FadeStep& step = program->steps[i];
            if (step.kind == FadeStep::kSetColor) {
                setColor(step);
            } else if (step.kind == FadeStep::kWait) {
                float timer = step.value[0];
                while (timer > 0.0f) {
                    // Without a target the wait still runs down at scale 1, so the fade ends.
                    const float scale = target != nullptr ? target->getTimeScale() : 1.0f;
                    // At scale 0.5 and a frame step of 1, a wait of 6 lasts 12 frames; at scale 0
                    // it holds. Time left over past zero is not carried into the next wait.
                    timer -= scale * frameStep();
                    co_await qorNextFrame();
                }
            }
        }
    }
    busy = false;
    co_return;
}

} // namespace PaletteAnimLikeFadeComponent
