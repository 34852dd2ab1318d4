/*
 * Builds the larva's labels, hit records, ice and blood puff once, on the first call of tables(),
 * and returns that same object from then on.
 */
#include "game/enemy/em60/cEm60Tables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"

namespace Em60 {

namespace {

constexpr uint32_t kOpenAirIce = 0x01000000u;

cEshStdParam makePuff(uint32_t startLabel) {
    cEshStdParam puff;
    cEshStdParam::init(puff);
    puff.osbName = "EffCmm.osb";
    puff.renderPass = 16;
    puff.startAnim = startLabel;
    puff.action = 0;
    return puff;
}

}  // namespace

// puff is made from deadEffBlood and freeze from iceBox, so both sources must stay declared ahead
// of their users in the header.
cEm60Tables::cEm60Tables()
    : stay(hashName("stay")),
      shotCharge(hashName("shot_charge")),
      shell(hashName("shell")),
      shellEnd(hashName("shell_end")),
      shot(hashName("shot")),
      deadEffBlood(hashName("deadeff_blood")),
      defence(makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)),
      shellDefence(makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 0.0f, 0.0f)),
      iceBox{0.0f, 0.0f, 0.0f, 0.0f},
      freeze(EmShared::solidIce(&iceBox, 1)),
      puff(makePuff(deadEffBlood)) {
    // Overrides what solidIce filled in, so it has to run after freeze is initialised.
    freeze.solidFlags = kOpenAirIce;
    freeze.makeSolid = 0;
}

const cEm60Tables& tables() {
    static const cEm60Tables table;
    return table;
}

}  // namespace Em60
