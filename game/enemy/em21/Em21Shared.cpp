/*
 * Supplies the leapers' body box, ice record and animation labels from one place, so the types
 * that use them stay alike.
 */
#include "game/enemy/em21/Em21Shared.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/enemy/common/cEmStdWork.h"

namespace Em21::Shared {

void setBody(cHitWork& work) {
    work.movement().centerOffset = QorVec3();
    work.movement().body = {.anchorX = 0.0f, .anchorY = -0.5f, .width = 24.0f, .height = 24.0f,
                            .probeColumns = 2, .probeRows = 2, .skipMask = cEmStdWork::kGroundCollisionLayer};
}

const cHitWork::FreezeSpriteEntry& ice() {
    // Static like the entry built from it, so the box lasts as long as the reference handed to
    // callers.
    static const cHitWork::FreezeBox boxes[1] = {{0.0f, 24.0f, 32.0f, 48.0f}};
    static const cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(boxes, 1);
    return entry;
}

const Labels& labels() {
    // Filled by position: the order must match the fields of Labels, or a leaper plays the wrong
    // animation.
    static const Labels table{hashName("stay"),        hashName("jump_start"),  hashName("jump"),
                              hashName("jump_end"),    hashName("shot_start0"), hashName("shot_start1"),
                              hashName("shot"),        hashName("shell_pos")};
    return table;
}

}  // namespace Em21::Shared
