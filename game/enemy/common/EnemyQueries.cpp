/*
 * Answers enemies' questions about the ground and the players without keeping any state of its
 * own. Ground queries ask the boxes of other works before the map, and player queries go through
 * the player links, where index 2 stands for nobody. The queries by life all start from one sorted
 * list, so they agree on the order.
 */
#include "game/enemy/common/EnemyQueries.h"

#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/cParamEntry.h"
#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace EmShared {

uint32_t mapAttributeAt(float x, float y) { return QorSScrollEng::chipAttrAt(QorVec3(x, y, 0.0f)); }

uint32_t cellAttributeAt(cHitWork& self, const QorVec3& point) {
    const uint32_t box = self.getMapCellFlags(point);
    // A box with any flag set hides the map chip completely; the two attributes are not merged.
    return box != 0 ? box : mapAttributeAt(point.x, point.y);
}

bool nearestPlayerCenter(const QorVec3& point, QorVec3& out) {
    const uint32_t nearest = nearestPlayer(point);
    if (nearest >= 2) return false;
    cWorkLinks::players().playerCenter(out, nearest);
    return true;
}

cPlayerOrder playersByLife() {
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    return order;
}

uint32_t strongestPlayer() {
    const cPlayerOrder order = playersByLife();
    return order.count > 0 ? order.player[0] : 2;
}

cPlayerOrder playersInRectByLife(const float (&rect)[4]) {
    const cPlayerOrder all = playersByLife();
    cPlayerOrder inside;
    for (uint32_t place = 0; place < all.count && place < 2; ++place) {
        QorVec3 c;
        cWorkLinks::players().playerCenter(c, all.player[place]);
        // With rect {0, 0, 10, 10} a centre at x 9.5 can pass, while one at x 10 is left out.
        if (rect[0] < c.x && c.x < rect[2] && rect[1] < c.y && c.y < rect[3])
            inside.player[inside.count++] = all.player[place];
    }
    return inside;
}

uint32_t randomBit() { return randomInt(0) & 1u; }

}  // namespace EmShared
