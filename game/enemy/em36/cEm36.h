#pragma once
// The snake, Em36: it lies hidden until a player is within a band of horizontal distance, shows
// itself facing that player, rests until a player comes near and from then on crawls a fixed
// distance and rests in turn, turning at walls and ledges. Any hit kills it. A generator's snake
// (p0 1) shows itself at once facing the nearest player and ends when it strays off the screen.
#include <cstdint>

#include "engine/core/QorSharedPointer.h"
#include "engine/core/QorVec3.h"
#include "game/enemy/common/EnemyFactory.h"
#include "game/enemy/common/cEmPouncer.h"

class cEmWork;

namespace Em36 {

class cEm36 : public cEmPouncer {
public:
    using SPtr = QorTSharedPointer<cEm36>;
    static constexpr const char* kSheetTitle = "[EM]36 ヘビ";
    static constexpr uint32_t kKindWord = 74;

    cEm36(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer);

protected:
    uint32_t appearCue() const override;
    void onSpottedInBand(uint32_t player) override;
    void onShownAtOnce() override;
};

}  // namespace Em36

inline constexpr EnemyFactory createEm36 = &createEnemy<Em36::cEm36>;
void registerEm36ParamSheet();
