#include "tests/game/main/Bs10Route.h"

#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

#include <cmath>

namespace bs10route {

using namespace programrun;

namespace {

// Where the player shelters from the javelins and from the change of form.
constexpr float kJavelinShelter = 944.0f;
constexpr float kFormChangeShelter = 1284.0f;
// A strike: from a step beside its target, a jump and a slash every period.
constexpr float kStrikeStep = 26.0f;
constexpr float kStrikeTolerance = 3.0f;
constexpr float kFarWalk = 60.0f;
constexpr unsigned kStrikePeriod = 40;
constexpr unsigned kStrikeJump = 12;
constexpr unsigned kStrikeBlow = 2;
// The allowance: each eye's life lowered to a blow's worth once the battle has begun.
constexpr float kLastBlowLife = 1.0f;
// How long a scene of the ending may take to come on top.
constexpr unsigned kSceneFrames = 3000;

}  // namespace

std::vector<uint32_t> Striker::keys() {
    lowerNewEyes();
    const cHitWork* target = nearestOpenEye();
    const bool heartOpen = boss_.heart && (boss_.heart->hitFlags & cHitWork::kHitActive) != 0;
    const float x = body_.getPosition().x;
    ++frame_;
    std::vector<uint32_t> keys;
    if (boss_.attackPhase == Bs10::cBs10Body::kPhaseJavelin && target == nullptr) {
        if (x > kJavelinShelter) keys.push_back(kLeftCode);
        return keys;
    }
    if (target == nullptr && !heartOpen) {
        if (x < kFormChangeShelter) keys.push_back(kRightCode);
        return keys;
    }
    // The heart sits in the chest: its x is the body's.
    const float tx = target != nullptr ? target->getPosition().x : boss_.getPosition().x;
    if (striking_ > 0) {
        const unsigned phase = kStrikePeriod - striking_--;
        if (phase == 0) keys.push_back(tx > x ? kRightCode : kLeftCode);
        jumpAndSlash(phase, keys);
        return keys;
    }
    const float stand = tx + (x < tx ? -kStrikeStep : kStrikeStep);
    if (std::fabs(stand - x) <= kStrikeTolerance) {
        striking_ = kStrikePeriod;
        return keys;
    }
    keys.push_back(stand > x ? kRightCode : kLeftCode);
    if (std::fabs(stand - x) > kFarWalk) jumpAndSlash(frame_ % kStrikePeriod, keys);
    return keys;
}

void Striker::jumpAndSlash(unsigned phase, std::vector<uint32_t>& keys) {
    if (phase < kStrikeJump) keys.push_back(kJumpCode);
    else if (phase < kStrikeJump + kStrikeBlow) keys.push_back(kAttackCode);
}

void Striker::lowerNewEyes() {
    for (const auto& child : boss_.childList()) {
        auto* eye = dynamic_cast<Bs10::cBs10Eye*>(child.get());
        if (eye == nullptr || !lowered_.insert(eye).second) continue;
        eye->getHitParams()->life = kLastBlowLife;
    }
}

const cHitWork* Striker::nearestOpenEye() const {
    const cHitWork* best = nullptr;
    const float x = body_.getPosition().x;
    for (const auto& child : boss_.childList()) {
        auto* eye = dynamic_cast<Bs10::cBs10Eye*>(child.get());
        if (eye == nullptr || eye->getHitParams()->life <= 0.0f) continue;
        if ((eye->hitFlags & cHitWork::kHitActive) == 0) continue;
        const float distance = std::fabs(eye->getPosition().x - x);
        if (best == nullptr || distance < std::fabs(best->getPosition().x - x)) best = eye;
    }
    return best;
}

void pictureScene(ProgramRun& run, const char* scene, unsigned at, const char* golden) {
    ASSERT_TRUE(run.runUntilTop(scene, kSceneFrames)) << run.topScene();
    run.runToPicture(run.frames() + at);
    ASSERT_EQ(run.topScene(), scene);
    EXPECT_TRUE(run.matches(golden)) << scene;
}

}  // namespace bs10route
