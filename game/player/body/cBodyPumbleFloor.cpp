// The floors that crack and break under the mech dog: walking cracks the cells under his feet
// and breaks them a moment later; a stomp landing on a broken cell spreads along the row.
#include "game/player/body/BreakableFloor.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/GameData.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/effects/EffBrokenPiece.h"
#include "game/player/body/cBody.h"

namespace PlBase {

namespace {

// Finds the map cells under the feet, then changes their chip numbers in two steps around a short
// wait and throws debris. checkPumbleBreakableFloor starts one coroutine per affected cell through
// startDamageCell, and a stomp's coroutine starts further ones for its neighbours. The chip number
// read at the start travels in the arguments, and both changes of the cell are counted from it.
constexpr uint32_t kActionStomp = cBody::kActionAirDownAttack;
constexpr float kBreakDelay = 3.0f;
constexpr int32_t kDebrisLayer = 16;

// Null while there is no scroll engine; the chip functions below then read 0 and write nothing.
QorScroll* scroll() {
    QorSScrollEng* engine = QorSScrollEng::instance();
    return engine != nullptr ? engine->getScroll() : nullptr;
}

// The debris of each stage's floor: three pieces per set.
const char* debrisSet() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    // Without a game slot the stage counts as 0 and takes the default set.
    switch (slot != nullptr ? slot->params().stage : 0) {
        case 4: return "Map04_";
        case 6: return "Map06_";
        case 7: return "Map07_";
        case 8:
        case 9: return "Map08_";
        case 11: return "Map11_";
        default: return "Map01_";
    }
}

} // namespace

// The cast cuts towards zero. With a cell size of 16, 35 falls in cell 2.
int32_t cellOf(float coordinate) { return static_cast<int32_t>(coordinate / kCellSize); }

uint16_t getMapChipNumber(int32_t cellX, int32_t cellY) {
    const QorScroll* s = scroll();
    return s != nullptr ? s->getChip(0, cellX, cellY) : 0;
}

void setMapChipNumber(int32_t cellX, int32_t cellY, uint16_t chip) {
    if (QorScroll* s = scroll()) s->setChip(0, cellX, cellY, chip);
}

void cBody::checkPumbleBreakableFloor(bool landed) {
    if (getCharacter() != kPumble || !isOnGround() || onStairs != 0) return;
    if (actionId == kActionCharaChange || actionId == kActionDead) return;
    const QorVec3 p = getPosition();
    const float w = movement().body.width / 2.0f;
    const bool stomp = actionId == kActionStomp;
    bool first = true;
    for (float side : {-w, w}) {
        const int32_t cx = cellOf(p.x + side);
        const int32_t cy = cellOf(p.y - 1.0f);
        const uint16_t chip = getMapChipNumber(cx, cy);
        // A cell that is already broken counts only at the moment a stomp lands, when it passes
        // the spread on.
        const bool spreads = landed && stomp && isBrokenChip(chip);
        if (!isBreakableChip(chip) && !spreads) continue;
        // Both feet on one cell crack it once.
        if (!first && cellOf(p.x - w) == cx) continue;
        startDamageCell(DamageCellArgs{chip, static_cast<uint16_t>(cx), static_cast<uint16_t>(cy),
                                       static_cast<uint8_t>(stomp ? 1 : 0), 0, static_cast<uint8_t>(first ? 1 : 0)});
        first = false;
        // A stomp's spread runs from one cell.
        if (stomp) break;
    }
}

void cBody::startDamageCell(const DamageCellArgs& args) {
    // The cells have a coroutine group of their own, so a cracked cell still breaks when the stay
    // action takes over and clears the action groups.
    startCo<&cBody::coPumbleDamageCellWrite>(this, kGroupDamageCell, args);
}

QorCo cBody::coPumbleDamageCellWrite(QorCoArgscoPumbleDamageCellWrite& a) {
    const DamageCellArgs args = a.args;
    const bool breakable = isBreakableChip(args.chip);
    // The first flag keeps a whole row from sounding at once.
    if (args.first != 0 && breakable) {
        SePlayer se;
        playSe(se, 0xca1fab03u, 0x8001, 0.0f);
    }
    if (args.stomp != 0 && (breakable || isBrokenChip(args.chip))) {
        // Direction 0 spreads both ways, any other value one way. From cell 10 the wave starts 9
        // with -1 and 11 with 1; cell 9 then starts just 8. It ends at a cell that is neither
        // breakable nor broken.
        const int32_t steps[2] = {args.direction != 0 ? args.direction : -1, 1};
        const int32_t count = args.direction != 0 ? 1 : 2;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t nx = static_cast<int32_t>(args.cellX) + steps[i];
            if (nx < 0) continue;
            // The first flag reaches the direct neighbours too, since the starting cell may be
            // broken already and make no sound.
            startDamageCell(DamageCellArgs{getMapChipNumber(nx, args.cellY), static_cast<uint16_t>(nx), args.cellY, 1,
                                           steps[i], static_cast<uint8_t>(args.direction == 0 ? args.first : 0)});
        }
    }
    // Cells that were already broken have done their part by passing the wave on.
    if (!breakable) co_return;

    const int32_t cx = args.cellX;
    const int32_t cy = args.cellY;
    shakeCamera(1.0f, 3.0f);
    vibrate(0.5f, 3.0f);
    setMapChipNumber(cx, cy, static_cast<uint16_t>(args.chip + kChipCrack));
    const uint16_t below = getMapChipNumber(cx, cy - 1);
    // The cell below changes along with this one if its number is one past either breakable base.
    if (below == kChipBreakableA + 1 || below == kChipBreakableB + 1) {
        setMapChipNumber(cx, cy - 1, static_cast<uint16_t>(below + kChipCrack));
    }
    co_await waitFrames(kBreakDelay);

    setMapChipNumber(cx, cy, static_cast<uint16_t>(args.chip + kChipBroken));
    // Read again because the cell may have changed during the wait. A second crack step moves it
    // on from cracked to broken.
    const uint16_t crackedBelow = getMapChipNumber(cx, cy - 1);
    if (crackedBelow == kChipBreakableA + 1 + kChipCrack || crackedBelow == kChipBreakableB + 1 + kChipCrack) {
        setMapChipNumber(cx, cy - 1, static_cast<uint16_t>(crackedBelow + kChipCrack));
    }
    // The middle of the cell's top edge: cell 3, 2 with a size of 16 gives 56, 48.
    const QorVec3 point(static_cast<float>(cx) * kCellSize + 8.0f, static_cast<float>(cy + 1) * kCellSize, 0.0f);
    createCommonEffect(2, point, movement().directionFlags, 0, 3, 20);

    const QorSSceneContext* contexts = QorSSceneContext::instance();
    // The map is already changed here, so a missing layer costs just the debris.
    if (contexts == nullptr || contexts->getLayerRoot(kDebrisLayer) == nullptr) co_return;
    // Flung away from the body; straight up when the body stands right on the cell's point,
    // where the direction has no length.
    const QorVec3 from = getPosition();
    const float dx = point.x - from.x;
    const float dy = point.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Sideways speed is the horizontal share of a push of length 2: an offset of 3, 4 has length 5
    // and gives 1.2.
    const float launchX = length > 0.0f ? 2.0f * dx / length : 0.0f;
    const std::string prefix = debrisSet();
    static const uint32_t counts[3] = {2, 2, 4};
    for (uint32_t i = 0; i < 3; ++i) {
        // Stage 8 gives Map08_A_Hahen01 to Map08_A_Hahen03.
        const uint32_t piece = hashName((prefix + "A_Hahen0" + std::to_string(i + 1)).c_str());
        EffBrokenPiece::PieceSet set{"Set41_01.osb", &piece, 1, 0};
        EffBrokenPiece::BurstParam burst{counts[i], 8.0f, 4.0f, 16.0f, 16.0f, 0.2f, 1.5f, 1, 1, 1};
        EffBrokenPiece::Origin origin;
        initBrokenPieceParam(origin);
        origin.position = point;
        origin.flags = movement().directionFlags;
        origin.velocity = QorVec3(launchX, 4.0f, 0.0f);
        const EffBrokenPiece::cManager::SPtr debris = createBrokenPieces(set, burst, origin);
        if (debris) addToSceneLayer(debris.get(), kDebrisLayer, nullptr);
    }
    co_return;
}

} // namespace PlBase
