/*
 * Creates enemy generators and decides where their enemies may appear. A factory finds the row for
 * its type and option byte and builds the manager from it. While a player is inside the area, the
 * manager's coroutine loads a new pattern of commands whenever the last one is used up. Each
 * manager type has its own getSpawnOffset rule, working from the camera, the players, the spawn
 * area or the map, and leaves a default QorVec3 in out when it has no place to offer.
 */
#include "game/enemy/gnt/GntManagers.h"

#include <cmath>

#include "game/enemy/EnemyCatalogue.h"
#include "game/enemy/common/EnemyQueries.h"
#include "game/enemy/gnt/GntPatternTable.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

constexpr uint32_t kGeneratorCategory = 0xa0000;
constexpr int32_t kGeneratorSceneLayer = 18;
constexpr float kGeneratorRange = 65536.0f;
constexpr float kCell = 16.0f;

// Each pair of type and option occurs once, and findVariant looks rows up by that pair. The fourth
// column is the entry whose osb gets loaded. The last one is the spawn width, which only the
// 0xa0006 rows fill in.
const std::vector<GntVariantRow> kVariants = {
    {0xa0001, 0, "Gnt01::cGntEm12A", 23, 0, 0.0f},  {0xa0001, 1, "Gnt01::cGntEm12B", 24, 0, 0.0f},
    {0xa0002, 0, "Gnt02::cGntEm06A", 9, 4, 0.0f},   {0xa0002, 1, "Gnt02::cGntEm06B", 10, 4, 0.0f},
    {0xa0002, 2, "Gnt02::cGntEm06C", 11, 4, 0.0f},  {0xa0002, 3, "Gnt02::cGntEm06D", 12, 4, 0.0f},
    {0xa0002, 4, "Gnt02::cGntEm38A", 77, 4, 0.0f},  {0xa0002, 5, "Gnt02::cGntEm38B", 78, 4, 0.0f},
    {0xa0002, 6, "Gnt02::cGntEm38C", 79, 4, 0.0f},  {0xa0003, 0, "Gnt03::cGntEm08A", 14, 1, 0.0f},
    {0xa0003, 1, "Gnt03::cGntEm08B", 15, 1, 0.0f},  {0xa0003, 2, "Gnt03::cGntEm08C", 16, 1, 0.0f},
    {0xa0004, 0, "Gnt04::cGntEm10A", 19, 1, 0.0f},  {0xa0004, 1, "Gnt04::cGntEm10B", 20, 1, 0.0f},
    {0xa0004, 2, "Gnt04::cGntEm10AB", 20, 1, 0.0f}, {0xa0005, 0, "Gnt05::cGntEm25A", 48, 4, 0.0f},
    {0xa0005, 1, "Gnt05::cGntEm25B", 49, 4, 0.0f},  {0xa0005, 2, "Gnt05::cGntEm25C", 50, 4, 0.0f},
    {0xa0006, 0, "Gnt06::cGntEm01A", 1, 3, 16.0f},  {0xa0006, 1, "Gnt06::cGntEm01D", 117, 3, 16.0f},
    {0xa0006, 2, "Gnt06::cGntEm02", 3, 3, 48.0f},   {0xa0006, 3, "Gnt06::cGntEm03", 4, 1, 16.0f},
    {0xa0006, 4, "Gnt06::cGntEm16A", 31, 0, 40.0f}, {0xa0006, 5, "Gnt06::cGntEm16B", 32, 0, 40.0f},
    {0xa0006, 6, "Gnt06::cGntEm21A", 43, 4, 24.0f}, {0xa0006, 7, "Gnt06::cGntEm21C", 135, 3, 24.0f},
    {0xa0006, 8, "Gnt06::cGntEm36", 74, 1, 16.0f},  {0xa0006, 9, "Gnt06::cGntEm41", 81, 8, 24.0f},
    {0xa0006, 10, "Gnt06::cGntEm53A", 119, 4, 16.0f},
};

const GntVariantRow* findVariant(uint32_t typeId, uint8_t option) {
    for (const GntVariantRow& row : kVariants)
        if (row.typeId == typeId && row.option == option) return &row;
    return nullptr;
}

QorVec3 cameraPosition() {
    QorVec3 camera;
    getCameraPosition(camera);
    return camera;
}

// The variant of the row's type and option byte, as a manager of that file.
template <class Variant, uint32_t Type>
Variant* createVariant(const QorVec3& position, uint8_t option, int32_t a, int32_t b, int32_t c, uint32_t layerName) {
    // An option without a row gives null, which the factory passes on as an empty pointer.
    const GntVariantRow* row = findVariant(Type, option);
    return row != nullptr ? new Variant(*row, position, option, a, b, c, layerName) : nullptr;
}

// Stands at index 0 of the factory list, so that type 0xa0000 has a factory but yields no object.
QorWorkBase::SPtr createNothing(const QorVec3&, uint32_t, uint8_t, int32_t, int32_t, int32_t, uint32_t) {
    return QorWorkBase::SPtr();
}

}  // namespace

const std::vector<GntVariantRow>& gntVariantRows() { return kVariants; }

// ---------------------------------------------------------------------------------------------
// The shared manager

void cGntManagerBase::onEnterArea() {
    // Both groups are stopped first, so entering again starts a single fresh coActionMain instead
    // of a second one beside the old.
    stopCoroutines(kGroupManager);
    stopCoroutines(kGroupManagerExtra);
    startCoAtFront<&cGntManagerBase::coActionMain>(this, kGroupManager);
}

// Only the main group stops here; the extra group is left alone until the next onEnterArea.
void cGntManagerBase::onLeaveArea() { stopCoroutines(kGroupManager); }

QorCo cGntManagerBase::coActionMain(QorTask::QorCoArgs&) {
    pushSpawnTypeCommand();
    for (;;) {
        // Checked on each pass, so the coroutine also ends by itself once the flag is cleared,
        // without loading another pattern.
        if ((stateFlags & kPlayerInside) == 0) co_return;
        // Nothing here removes commands. The coroutine waits a frame at a time until the list has
        // been emptied elsewhere, and only then loads the next pattern.
        if (!commands.empty()) {
            co_await qorNextFrame();
            continue;
        }
        loadPattern();
        // A pattern without commands would refill for ever within the frame: it waits a frame
        // instead and spawns nothing.
        if (commands.empty()) co_await qorNextFrame();
    }
}

// The margins are 32 at the left, right and bottom but 64 at the top, and a point exactly on a
// margin still counts as inside.
bool cGntManagerBase::isWellOnScreen(const QorVec3& camera, float x, float y) {
    return camera.x - kScreenRangeX + 32.0f <= x && x <= camera.x + kScreenRangeX - 32.0f &&
           camera.y - kScreenRangeY + 32.0f <= y && y <= camera.y + kScreenRangeY - 32.0f - 32.0f;
}

// The division by 2 to the 32nd is done in double because a float cannot hold every 32-bit value
// exactly.
float cGntManagerBase::unitDraw() { return static_cast<float>(static_cast<double>(randomInt(0)) / 4294967296.0); }

// ---------------------------------------------------------------------------------------------
// The spawn-position rules

QorVec3& Gnt01::cManager::getSpawnOffset(QorVec3& out, int32_t index) {
    static constexpr float kDirection[6] = {1, 1, 1, -1, -1, -1};
    static constexpr float kHeight[6] = {-32, -56, -80, -32, -56, -80};
    out = QorVec3();
    // Only six edge points exist; any other index has no position.
    if (index < 0 || index > 5) return out;
    const QorVec3 camera = cameraPosition();
    const float direction = kDirection[index];
    // A side is used only while the area goes on past that edge of the screen. Once the view
    // reaches beyond the area there, the index has no position.
    if (direction < 0.0f && spawnArea[0] > camera.x - kScreenRangeX) return out;
    if (direction > 0.0f && camera.x + kScreenRangeX > spawnArea[2]) return out;
    out = QorVec3(camera.x + 248.0f * direction, spawnArea[3] + kHeight[index], 0.0f);
    return out;
}

// Draws random points in the area until one is well on screen and not within 64 of a player. The
// count starts at 1, so there are kDraws - 1 tries. It is static and takes the generator as an
// argument because Gnt05 uses the same rule without deriving from this manager.
QorVec3& Gnt02::cManager::freePlaceOnScreen(cGntWork& generator, QorVec3& out) {
    out = QorVec3();
    const QorVec3 camera = cameraPosition();
    const float* area = generator.spawnArea;
    for (int32_t draw = 1; draw < kDraws; ++draw) {
        const float x = area[0] + (area[2] - area[0]) * unitDraw();
        const float y = area[1] + (area[3] - area[1]) * unitDraw();
        const QorVec3 place(x, y, 0.0f);
        if (generator.isPlayerWithin64(place) || !isWellOnScreen(camera, x, y)) continue;
        out = place;
        return out;
    }
    return out;
}

QorVec3& Gnt02::cManager::getSpawnOffset(QorVec3& out, int32_t) { return freePlaceOnScreen(*this, out); }
QorVec3& Gnt05::cManager::getSpawnOffset(QorVec3& out, int32_t) {
    return Gnt02::cManager::freePlaceOnScreen(*this, out);
}

// Places the enemy at the height of the first player in the life order, 128 to one side of the
// camera. With no player in the order there is no position.
QorVec3& Gnt03::cManager::getSpawnOffset(QorVec3& out, int32_t) {
    out = QorVec3();
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    if (order.count == 0) return out;
    const uint32_t leader = order.player[0];
    QorVec3 p;
    cWorkLinks::players().playerCenter(p, leader);
    const QorVec3 camera = cameraPosition();
    bool left;
    // Near the middle, bit 0 of the player's direction picks the side. From 108 on it is the side
    // opposite the player: with the camera at 500 and the player at 620, left is true and x is
    // 372.
    if (std::fabs(p.x - camera.x) < 108.0f) {
        left = (cWorkLinks::players().playerDirection(leader) & 1u) != 0;
    } else {
        left = camera.x <= p.x;
    }
    out = QorVec3(left ? camera.x - 128.0f : camera.x + 128.0f, p.y, 0.0f);
    return out;
}

QorVec3& Gnt04::cManager::getSpawnOffset(QorVec3& out, int32_t) {
    out = QorVec3();
    // Refreshes the area before its edges are read below.
    updateSpawnArea();
    const QorVec3 camera = cameraPosition();
    const float left = camera.x - kScreenRangeX, right = camera.x + kScreenRangeX;
    const float minX = spawnArea[0], maxX = spawnArea[2];
    // At least one screen edge must lie strictly inside the area. Otherwise there is no room
    // beyond the view to appear in.
    if (!((right > minX && maxX > right) || (left > minX && maxX > left))) return out;
    // Takes the side with more area left outside the screen. For an area from 0 to 1000 and a view
    // from 500 to 900, 500 beats 100 and x is 476. If only one edge is inside the area, the other
    // side's room is 0 or less, so the inside edge wins.
    const float x = left - minX > maxX - right ? left - 24.0f : right + 24.0f;
    out = QorVec3(x, spawnArea[1], 0.0f);
    return out;
}

namespace {
// Fractions of spawnWidth, spread evenly from one side of the enemy to the other. At the widest
// row, 48, the probes are 9.6 apart, less than a 16 wide cell, so no cell between them is missed.
constexpr float kProbes[6] = {-0.5f, -0.3f, -0.1f, 0.1f, 0.3f, 0.5f};
constexpr uint32_t kGroundBits = 0x800010u;
constexpr uint32_t kPassBit = 0x10000u;
// The top of the chip row holding y: whole cells counted toward zero, as the map's rows are.
float rowTopAbove(float y) { return static_cast<float>((static_cast<int32_t>(y) / 16 + 1) * 16); }
}  // namespace

// One blocking probe is enough. A chip with the pass bit does not block here, though
// findGroundBelow still accepts it as ground.
bool Gnt06::cManager::isRowSolid(float x, float y) const {
    for (float k : kProbes) {
        const uint32_t attribute = EmShared::mapAttributeAt(x + spawnWidth * k, y);
        if ((attribute & kGroundBits) != 0 && (attribute & kPassBit) == 0) return true;
    }
    return false;
}

// Looks through 15 rows, from y down to y - 224, and returns the top of the first with ground
// under any probe. With y 100 and ground first met at 68, the result is 80. If none is found, y
// comes back unchanged.
float Gnt06::cManager::findGroundBelow(float x, float y) const {
    for (int32_t d = 0; d <= 224; d += 16) {
        const float row = y - static_cast<float>(d);
        for (float k : kProbes)
            if ((EmShared::mapAttributeAt(x + spawnWidth * k, row) & kGroundBits) != 0) return rowTopAbove(row);
    }
    return y;
}

QorVec3& Gnt06::cManager::getSpawnOffset(QorVec3& out, int32_t) {
    out = QorVec3();
    const QorVec3 camera = cameraPosition();
    const QorVec3 origin = getPosition();
    for (int32_t draw = 1; draw < kDraws; ++draw) {
        // The draw is measured from the generator's own position; the area supplies only the width
        // and height.
        const float x = origin.x + (spawnArea[2] - spawnArea[0]) * unitDraw();
        float y = origin.y + (spawnArea[3] - spawnArea[1]) * unitDraw();
        if (isRowSolid(x, y)) {
            // Up out of a wall: the first free row above, or the row after the fifteenth.
            float above = rowTopAbove(y);
            for (int32_t row = 0; row < 15 && isRowSolid(x, above); ++row) above += kCell;
            y = above;
        } else {
            y = findGroundBelow(x, y);
        }
        const QorVec3 place(x, y, 0.0f);
        // The last test is needed after the climb: if all fifteen rows were solid, y may still be
        // inside a wall, and the draw is dropped.
        if (isPlayerWithin64(place) || !isWellOnScreen(camera, x, y) || isRowSolid(x, y)) continue;
        out = place;
        return out;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Variants

template <class Manager>
QorKEMString& cGntVariant<Manager>::getLoadResName(QorKEMString& out, int32_t index) {
    // A plain variant has one resource, the osb of its row's entry, under index 0. Any other index
    // gives an empty text.
    if (index != 0) {
        out.setText("");
        return out;
    }
    return getEnemyOsbName(out, row_.entry);
}

// Mixes two enemies: type 0 spawns kind 19 and any other type kind 20. The row holds only entry
// 20, so the kinds are fixed here.
cGntWork::SpawnParams& Gnt04::cGntEm10AB::getSpawnParams(uint8_t type, SpawnParams& out) {
    out.kind = type == 0 ? 19u : 20u;
    out.words[0] = 1;
    out.words[1] = out.words[2] = out.words[3] = 0;
    return out;
}

// Both kinds of getSpawnParams need their osb, so this class names two resources where a plain
// variant names one.
QorKEMString& Gnt04::cGntEm10AB::getLoadResName(QorKEMString& out, int32_t index) {
    if (index == 0 || index == 1) return getEnemyOsbName(out, index == 0 ? 19 : 20);
    out.setText("");
    return out;
}

// ---------------------------------------------------------------------------------------------
// Factories and rows

QorWorkBase::SPtr createGnt01(const QorVec3& position, uint32_t, uint8_t option, int32_t a, int32_t b, int32_t c,
                              uint32_t layerName) {
    return QorWorkBase::SPtr(createVariant<cGntVariant<Gnt01::cManager>, 0xa0001>(position, option, a, b, c, layerName));
}
QorWorkBase::SPtr createGnt02(const QorVec3& position, uint32_t, uint8_t option, int32_t a, int32_t b, int32_t c,
                              uint32_t layerName) {
    return QorWorkBase::SPtr(createVariant<cGntVariant<Gnt02::cManager>, 0xa0002>(position, option, a, b, c, layerName));
}
QorWorkBase::SPtr createGnt03(const QorVec3& position, uint32_t, uint8_t option, int32_t a, int32_t b, int32_t c,
                              uint32_t layerName) {
    return QorWorkBase::SPtr(createVariant<cGntVariant<Gnt03::cManager>, 0xa0003>(position, option, a, b, c, layerName));
}
QorWorkBase::SPtr createGnt04(const QorVec3& position, uint32_t, uint8_t option, int32_t a, int32_t b, int32_t c,
                              uint32_t layerName) {
    // Option 2 needs its own class for its two kinds; options 0 and 1 differ only in their rows.
    if (option == 2)
        return QorWorkBase::SPtr(createVariant<Gnt04::cGntEm10AB, 0xa0004>(position, option, a, b, c, layerName));
    return QorWorkBase::SPtr(createVariant<cGntVariant<Gnt04::cManager>, 0xa0004>(position, option, a, b, c, layerName));
}
QorWorkBase::SPtr createGnt05(const QorVec3& position, uint32_t, uint8_t option, int32_t a, int32_t b, int32_t c,
                              uint32_t layerName) {
    return QorWorkBase::SPtr(createVariant<cGntVariant<Gnt05::cManager>, 0xa0005>(position, option, a, b, c, layerName));
}
QorWorkBase::SPtr createGnt06(const QorVec3& position, uint32_t, uint8_t option, int32_t a, int32_t b, int32_t c,
                              uint32_t layerName) {
    auto* generator = createVariant<cGntVariant<Gnt06::cManager>, 0xa0006>(position, option, a, b, c, layerName);
    // The width is not a constructor argument, so it is copied from the row here, before the
    // generator is handed out. The ground probes of Gnt06 scale with it. An unknown option leaves
    // null, hence the check.
    if (generator != nullptr) generator->spawnWidth = generator->row().spawnWidth;
    return QorWorkBase::SPtr(generator);
}

void appendGeneratorObjectTypes(std::vector<ObjectTypeRecord>& rows) {
    // The index is added to 0xa0000 to form the type, so the order must match the number each
    // factory has built in. The factories ignore the type they are passed.
    const QorObjectFactory factories[] = {&createNothing, &createGnt01, &createGnt02, &createGnt03,
                                          &createGnt04,   &createGnt05, &createGnt06};
    for (uint32_t n = 0; n < 7; ++n)
        rows.push_back({kGeneratorCategory + n, kGeneratorSceneLayer, "", factories[n], kGeneratorRange});
}

void installGenerators() { buildGntPatternTable(); }

// getLoadResName is defined as a template in this file, so these instantiations provide its code
// to the other files that use the variants.
template class cGntVariant<Gnt01::cManager>;
template class cGntVariant<Gnt02::cManager>;
template class cGntVariant<Gnt03::cManager>;
template class cGntVariant<Gnt04::cManager>;
template class cGntVariant<Gnt05::cManager>;
template class cGntVariant<Gnt06::cManager>;
