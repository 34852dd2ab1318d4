#pragma once
// The pouncing mouse, Em03 and the faster, stronger Em03b: hidden until a player is within a
// band of horizontal distance, it pops out, stands until a player comes near, faces that player
// and from then on dashes a fixed length and pauses a fixed time in turn, turning back at walls
// and ledges. Any hit kills it.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmPouncer.h"

class cEmWork;

namespace Em03 {

class cEm03 : public cEmPouncer {
public:
    using SPtr = QorTSharedPointer<cEm03>;

    static constexpr uint32_t kVariantPlain = 0;
    static constexpr uint32_t kVariantRed = 1;

    cEm03(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
          uint32_t variantIndex);

    uint32_t variant = 0;

protected:
    uint32_t appearCue() const override;
};

}  // namespace Em03

inline constexpr EnemyFactory createEm03 = &createEnemy<Em03::cEm03, Em03::cEm03::kVariantPlain>;
inline constexpr EnemyFactory createEm03b = &createEnemy<Em03::cEm03, Em03::cEm03::kVariantRed>;
void registerEm03ParamSheet();
void registerEm03bParamSheet();
