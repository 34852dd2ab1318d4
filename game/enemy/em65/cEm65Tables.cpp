/*
 * Fills the one table that tables() hands out: hashed labels, a defence record and, per variant,
 * the body box and the ice of three poses. The constructor works out the boxes first, then wraps
 * each in a freeze entry with its two labels.
 */
#include "game/enemy/em65/cEm65Tables.h"

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/work/cBsWork.h"

namespace Em65 {

namespace {

// Index of the {24, 40} row in kSizes; it must follow that row if the order there changes.
constexpr int kTallVariant = 2;

cHitWork::FreezeSpriteEntry iceWithLabels(const cHitWork::FreezeBox& box, uint32_t freeze, uint32_t blink) {
    cHitWork::FreezeSpriteEntry entry = EmShared::solidIce(&box, 1);
    entry.freezeLabel = freeze;
    entry.blinkLabel = blink;
    return entry;
}

}  // namespace

cEm65Tables::cEm65Tables()
    : appear(hashName("appear")),
      stay(hashName("stay")),
      dash(hashName("dash")),
      jump(hashName("jump")),
      shell(hashName("shell")),
      shellEnd(hashName("shell_end")),
      defence(makeDefenceRecord(0.0f, {1.0f, 1.0f, 1.0f}, 0, 1.0f, 1.0f)) {
    const uint32_t labels[6] = {hashName("frozen_stay0"), hashName("frozen_stay1"), hashName("frozen_dash0"),
                                hashName("frozen_dash1"), hashName("frozen_jump0"), hashName("frozen_jump1")};
    for (int v = 0; v < kVariants; ++v) {
        const Size s = kSizes[v];
        centreOffset[v] = QorVec3(0.0f, s.height / 2.0f, 0.0f);
        body[v] = {.anchorX = 0.0f, .anchorY = -0.5f, .width = s.width, .height = s.height,
                   .probeColumns = 2, .probeRows = 2, .skipMask = 0};
        // The centre lies at half the height, which puts the foot at y = 0: variant 2 gets centre
        // 20 and height 40 here, but centre 12 and height 24 for its leap.
        stayIce[v] = {0.0f, s.height / 2.0f, s.width, s.height};
        dashIce[v] = stayIce[v];
        // Leaping, the tall one curls up into a square as wide as it is.
        jumpIce[v] = v == kTallVariant ? cHitWork::FreezeBox{0.0f, s.width / 2.0f, s.width, s.width} : stayIce[v];
        stayFreeze[v] = iceWithLabels(stayIce[v], labels[0], labels[1]);
        dashFreeze[v] = iceWithLabels(dashIce[v], labels[2], labels[3]);
        jumpFreeze[v] = iceWithLabels(jumpIce[v], labels[4], labels[5]);
    }
}

const cEm65Tables& tables() {
    static const cEm65Tables table;
    return table;
}

}  // namespace Em65
