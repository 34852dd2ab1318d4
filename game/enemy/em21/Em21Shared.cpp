#include "game/enemy/em21/Em21Shared.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"

namespace Em21::Shared {

const cHitWork::FreezeSpriteEntry& ice() {
    static const cHitWork::FreezeBox boxes[1] = {{0.0f, 24.0f, 32.0f, 48.0f}};
    static const cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(boxes, 1);
    return entry;
}

const Labels& labels() {
    static const Labels table{hashName("stay"),        hashName("jump_start"),  hashName("jump"),
                              hashName("jump_end"),    hashName("shot_start0"), hashName("shot_start1"),
                              hashName("shot"),        hashName("shell_pos")};
    return table;
}

}  // namespace Em21::Shared
