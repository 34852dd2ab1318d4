#pragma once
// The tuning of boss 02's shell controllers and the shells they make, read once from the five
// shell sheets when a controller is made; shells get copies.
#include <cstdint>

namespace EshBs02 {

struct cEshBs02Param {
    float houshiOffsetX = 0.0f;
    float houshiOffsetY = 0.0f;
    float houshiShotSpeedX = 0.0f;
    float houshiShotSpeedY = 0.0f;
    float houshiShotDecelY = 0.0f;
    float houshiMaxSpeedX = 0.0f;
    float houshiMaxSpeedY = 0.0f;
    float houshiAccelX = 0.0f;
    float houshiAccelY = 0.0f;
    float houshiDecelStartTime = 0.0f;
    float houshiDiveWaitTime = 0.0f;
    float houshiDiveSpeed = 0.0f;
    int32_t soldierCount = 0;
    float soldierBootWait = 0.0f;
    float soldierInterval = 0.0f;
    float soldierSpeedX = 0.0f;
    float soldierOffsetX = 0.0f;
    float ashibaInterval1 = 0.0f;
    float ashibaInterval2 = 0.0f;
    float ashibaBombTime = 0.0f;
    float ashibaAimBootDistance = 0.0f;
    float ashibaAimShotTime = 0.0f;
    float ashibaAimSignTime = 0.0f;
    float ashibaAimInterval = 0.0f;
    float ashibaAimRiseHeight = 0.0f;
    float ashibaAimRiseTime = 0.0f;
    float ashibaAimMoveTime = 0.0f;
    float ashibaAimTargetOffsetY = 0.0f;
    float ashiba01SpeedX = 0.0f;
    float ashiba01SpeedY = 0.0f;
    float ashiba02SpeedX = 0.0f;
    float ashiba02SpeedY = 0.0f;
    float ashiba03SpeedX = 0.0f;
    float ashiba03SpeedY = 0.0f;
    float ashiba01LifeTime = 0.0f;
    float gasBombFallAccel = 0.0f;
    float poisonGasTime = 0.0f;
    float pressAimHighOffset = 0.0f;
    float pressAimLowOffset = 0.0f;
    float pressAimInterval = 0.0f;
    float pressAimRiseTime = 0.0f;
    float pressAimMoveTime = 0.0f;
    float pressAimAngle[9] = {};
    float pressAimDistance[9] = {};
    float pressAimBootTime = 0.0f;
    float pressRiseShotTime = 0.0f;
    float pressAimTargetOffsetY = 0.0f;
    float pressGasSmallBootTime = 0.0f;
    float pressGasSmallTime = 0.0f;
    float pressGasSmallInterval = 0.0f;
    float pressGasSmallOffsetX = 0.0f;
    float pressGasSmallOffsetY = 0.0f;
    float pressGasSmallSpeed = 0.0f;
    float pressGasLargeTime = 0.0f;
    float deathGasInterval[3] = {};
    float deathGasSpeedX[3] = {};
    float deathGas4MoveTime = 0.0f;

    // Every entry from the sheets; with hard, the seven hard entries over their normal fields.
    void read(bool hard);
};
static_assert(sizeof(cEshBs02Param) == 77 * 4);

}  // namespace EshBs02
