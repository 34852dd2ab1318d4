#pragma once
// What the three leapers share: their attack, their ice and the labels they play.
#include <cstdint>

#include "game/framework/work/cHitWork.h"

namespace Em21::Shared {

constexpr const char* kAppearWaitItem = "登場後待機時間";
constexpr HitParam::AttackEntry kAttack{{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f};

// The leapers' 24-pixel square body standing on its position, centred there.
void setBody(cHitWork& work);

// One block of 32 by 48 standing on the feet, on part 0.
const cHitWork::FreezeSpriteEntry& ice();

struct Labels {
    uint32_t stay;
    uint32_t jumpStart;
    uint32_t jump;
    uint32_t jumpEnd;
    uint32_t shotStart0;
    uint32_t shotStart1;
    uint32_t shot;
    uint32_t shellPos;
};
const Labels& labels();

}  // namespace Em21::Shared
