/*
 * Runs the parts of boss 04 that its actions share: building the first form, looking up tuning,
 * answering damage, freezing and death, and choosing the next action. An action ends through
 * nextActionIs, which stores the choice and switches to coActStay, which in turn starts the
 * matching coroutine. secondForm is the state that nearly everything here depends on: it decides
 * the parts, labels, tuning entries and death to use. The freeze handlers work as a set, the first
 * saving the poses that the last restores.
 */
#include "game/boss/bs04/cBs04.h"

#include <cfloat>
#include <cmath>

#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/boss/common/BossDispatch.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/sheets/cParamSheet.h"

namespace Bs04 {

namespace {

using namespace Bs04Label;

// The hard records raise the first value by 8 in the first form (128 to 136) and by 16 in the
// second (144 to 160); the second value is the same in all four.
constexpr HitParam::LifeRecord kLife1{128.0f, 4000};
constexpr HitParam::LifeRecord kLife1Hard{136.0f, 4000};
constexpr HitParam::LifeRecord kLife2{144.0f, 4000};
constexpr HitParam::LifeRecord kLife2Hard{160.0f, 4000};

// Tuning ids 0 to 8 come from the entrance sheet, 9 to 22 from the fight sheet, whose hard
// entries carry a prefix; ids 10 and 11 have an entry per form.
struct ParamRow {
    cLabelWord normal;
    cLabelWord hard;
    cLabelWord normal2;
    cLabelWord hard2;
};
// The position in this list is the tuning id, so an entry added or moved here shifts the ids after
// it and the bounds in getParam.
constexpr cLabelWord kEntrance[] = {
    "出現位置原点", "飛び上がり速度", "飛び上がり減速度", "最初の飛び上がり時から空中停滞するまでの時間",
    "空中停滞から落下するまでの時間", "落下から着水までの時間", "落下速度", "着水から上に上がるまでの時間",
    "上に上がってから停止するまでの時間",
};
// Joins the prefix to the name as adjacent string literals, so n must be a literal; both forms get
// the same pair.
#define BS04_ROW(n) {n, "[高難易度]" n, n, "[高難易度]" n}
// Row 0 is id 9. Ids 15 and 16 repeat one label four times, so neither form nor difficulty changes
// them.
constexpr ParamRow kFight[] = {
    BS04_ROW("ハウリングの待機時間"),
    {"移動の待機時間", "[高難易度]移動の待機時間", "第二形態の移動の待機時間", "[高難易度]第二形態の移動の待機時間"},
    {"津波後の待機時間第一形態", "[高難易度]津波後の待機時間第一形態", "津波後の待機時間第二形態",
     "[高難易度]津波後の待機時間第二形態"},
    BS04_ROW("ブレスの後の待機時間"),
    BS04_ROW("汚物弾の待機時間"),
    BS04_ROW("汚物弾着弾の待機時間"),
    {"津波から汚物弾着弾のラグ", "津波から汚物弾着弾のラグ", "津波から汚物弾着弾のラグ", "津波から汚物弾着弾のラグ"},
    {"汚物弾着弾から津波のラグ", "汚物弾着弾から津波のラグ", "汚物弾着弾から津波のラグ", "汚物弾着弾から津波のラグ"},
    BS04_ROW("ブレスの初速"),
    BS04_ROW("ブレスの最大速度"),
    BS04_ROW("ブレス移動はじめ"),
    BS04_ROW("ブレスの折り返し速度"),
    BS04_ROW("ブレスの照射時間"),
    BS04_ROW("汚物弾落下間隔"),
};
#undef BS04_ROW

}  // namespace

// Returns a reference to a constant that lives as long as the program, so the hit parameters can
// keep its address.
const HitParam::LifeRecord& cBs04::lifeRecordFor(bool hard, bool second) {
    if (second) return hard ? kLife2Hard : kLife2;
    return hard ? kLife1Hard : kLife1;
}

cBs04::cBs04() : cBsWork(0, 0, 0, 0, 0) {
    clearRegisters();
    homePos = QorVec3();
    setPosition(QorVec3(kStartX, kStartY, 0.0f));

    HitParam::cHitParams& params = *getHitParams();
    // A new boss starts in the first form; the record has to be set before life is read from it.
    params.lifeRecord = &lifeRecordFor(isHardBossDifficulty(), false);
    params.life = params.lifeRecord->maxLife;
    params.setDefenceTable(Bs04Record::kDefence);
    freezing().sprites = &Bs04Record::kFreeze1;
    freezing().spriteCount = 1;
    movement().directionFlags = 0;
    subKind = kSubKind;

    createObjSeq(kHeadOsbName, 6, 0);
    createObjSeq(kBodyOsbName, 5, kPartBody);
    // Hits are tied to part 0, the head sequence created just above, and not to the body.
    attachHitParamsToObjSeq(0);

    movement().flags &= ~(kMoveMap | kMoveSolidBoxes | kMoveGravity | kMoveFriction);
    movement().body = {0.0f, 0.0f, 32.0f, 32.0f, 2, 2, 0};
    movement().centerOffset = QorVec3(0.0f, kCenterLift, 0.0f);
    getOffsetPoint(0) = {FLT_MAX, FLT_MAX, 0};
    // The built-in flash is switched off because coDamageEff lights the heads itself.
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    vibrationOn = 0;
}

cBs04::~cBs04() { clearRegisters(); }

// Only lets go of the links; shells that are still alive are not told to disappear.
void cBs04::clearRegisters() {
    for (auto& r : icicles) r = {};
    for (auto& r : filthShells) r = {};
    for (auto& r : larvae) r = {};
    tentacles = {};
    howlEffect = {};
    breathCharge = {};
    poisonHitRain = {};
    waveRain = {};
}

// Form and difficulty are read at each call, so the same id can give another value once secondForm
// changes. Id 11 is row 2: on hard in the second form it reads that row's hard2 label. An id
// outside 0 to 22 gives 0.
float cBs04::getParam(int32_t id) {
    if (id >= 0 && id <= 8) return getParamValue(kSheetEntrance, kEntrance[id]);
    if (id < 9 || id > 22) return 0.0f;
    const ParamRow& row = kFight[id - 9];
    const bool hard = isHardBossDifficulty();
    const bool second = secondForm != 0;
    const cLabelWord& entry = second ? (hard ? row.hard2 : row.normal2) : (hard ? row.hard : row.normal);
    return getParamValue(kSheetFight, entry);
}

int32_t cBs04::getFrozenRenderPass() { return secondForm != 0 ? 7 : 6; }

// ---------------------------------------------------------------------------------------------
// Hits

void cBs04::onDamage(DamageInfo& info) {
    cEmWork::onDamage(info);
    // Only the head carries the hit boxes, so the flash lands on the head whatever box was hit.
    startCo<&cBs04::coDamageEff>(this, kGroupUpdate, 0u, uint32_t(kNodeRoot));
    // The second form has two heads, so the back one gets a flash of its own; the body is never
    // lit.
    if (secondForm != 0) startCo<&cBs04::coDamageEff>(this, kGroupUpdate, uint32_t(kPartBack), uint32_t(kNodeRoot));
}

void cBs04::onDead() {
    // Every further hit at life 0 lands here too: the running death is left alone.
    if (!death_.take()) return;
    if (secondForm != 0) switchAction<&cBs04::coActDeath>(this);
    else switchAction<&cBs04::coActFirstDeath>(this);
}

// Lights one node for three frames: the counter goes 3, 2, 1, 0 over three waits, and the added
// colour is cleared at 0. It is set to zero, not to an earlier value, so another tint in these
// channels would be lost. A missing part or node ends it at once.
QorCo cBs04::coDamageEff(QorCoArgscoDamageEff& args) {
    QorObjSeq* seq = getObjSeq(args.partKey);
    QorObjSeq::QorNode* node = seq != nullptr ? seq->findNode(args.nodeLabel) : nullptr;
    if (node == nullptr) co_return;
    // Holds the node across the waits, so that it can still be written to if its sequence goes
    // away meanwhile.
    QorTSharedPointer<QorObjSeq::QorNode> held(node);
    held->addColor.r = held->addColor.g = held->addColor.b = 1.0f;
    for (int counter = 3; counter > 0;) {
        co_await qorNextFrame();
        --counter;
        if (counter == 0) held->addColor.r = held->addColor.g = held->addColor.b = 0.0f;
    }
    co_await qorNextFrame();
    co_return;
}

void cBs04::onFreezeStart() {
    if (cEshBs04* howl = howlEffect.get()) howl->disappear();
    const uint32_t parts[3] = {0, kPartBody, kPartBack};
    const int count = secondForm != 0 ? 3 : 2;
    for (int i = 0; i < 3; ++i) savedTimes[i] = 0.0f;
    for (int i = 0; i < count; ++i) {
        if (const QorObjSeq::QorPlayer* player = getObjSeqPlayer(parts[i])) {
            // Label and time must be saved before the frozen poses are played below, as those
            // replace them. The index follows the order of parts, which onFreezeEnd repeats.
            savedLabels[i] = getObjSeqLabel(parts[i]);
            savedTimes[i] = player->time;
        }
    }
    if (secondForm != 0) {
        playObjSeq(kFrozen2_0, kPartBody);
        playObjSeq(kFrozen2_0b, kPartBack);
    } else {
        playObjSeq(kFrozen1_0, kPartBody);
    }
}

// Saves nothing, so the poses stored at the start of the freeze stay intact for onFreezeEnd.
void cBs04::onFreezeBlink() {
    if (secondForm != 0) {
        playObjSeq(kFrozen2_1, kPartBody);
        playObjSeq(kFrozen2_1b, kPartBack);
    } else {
        playObjSeq(kFrozen1_1, kPartBody);
    }
}

void cBs04::onFreezeEnd() {
    const uint32_t parts[3] = {0, kPartBody, kPartBack};
    const int count = secondForm != 0 ? 3 : 2;
    // Each part resumes its old label at the time where it stopped, not from the beginning.
    for (int i = 0; i < count; ++i) BossShared::playFromTime(*this, parts[i], savedLabels[i], savedTimes[i]);
}

// ---------------------------------------------------------------------------------------------
// Helpers

void cBs04::playPose1(uint32_t label) {
    // One label goes to both sequences, so the head and the body must each have a pose of that
    // name.
    playObjSeq(label, 0);
    playObjSeq(label, kPartBody);
}

void cBs04::playPose2(const Pose2& pose) {
    playObjSeq(pose.front, 0);
    playObjSeq(pose.back, kPartBack);
    playObjSeq(pose.body, kPartBody);
}

void cBs04::playStayPose() {
    if (secondForm != 0) playPose2(kStay2);
    else playPose1(kStay1);
}

cEshBs04* cBs04::spawnShell(const QorVec3& at, uint32_t kind, uint32_t variant, uint32_t option) {
    // arenaRect is all zeros until the arena is set, so shells should be spawned only after that.
    return cEshBs04::create(at, arenaRect, kind, variant, option);
}

QorVec3 cBs04::center() {
    QorVec3 c;
    getCenter(c);
    // Depth comes from the boss's position, so effects placed at the centre share its layer of
    // depth.
    c.z = getPosition().z;
    return c;
}

void cBs04::writeDeckChips(uint16_t row7, uint16_t row6, uint16_t row5) {
    QorSScrollEng* scrolls = QorSScrollEng::instance();
    QorScroll* scroll = scrolls != nullptr ? scrolls->getScroll() : nullptr;
    if (scroll == nullptr) return;
    // Column offsets from the arena centre, in chips of 16 units. Offsets 4, 5, 10 and 11 are
    // absent on both sides, so those columns keep their chips.
    static constexpr int kOffsets[] = {0, 1, -1, 2, -2, 3, -3, 6, -6, 7, -7, 8, -8, 9, -9, 12, -12, 13, -13, 14, -14};
    const float cx = arenaRect[0];
    const float cy = arenaRect[1];
    const uint16_t chips[3] = {row7, row6, row5};
    for (int d : kOffsets) {
        // With a centre at (160, 320), offset -2 gives column 10 - 2 = 8, and k = 7 gives row 20 -
        // 7 = 13, which takes row7.
        const int32_t column = static_cast<int32_t>(std::trunc(cx / 16.0f + static_cast<float>(d)));
        for (int k = 7; k >= 5; --k) {
            const uint16_t chip = chips[7 - k];
            if (chip == 0) continue;
            scroll->setChip(0, column, static_cast<int32_t>(std::trunc(cy / 16.0f - static_cast<float>(k))), chip);
        }
    }
}

void cBs04::startVibration(uint32_t id, float power) {
    // Set before the coroutine starts, as its loop ends at once on 0. The flag is shared, so
    // clearing it stops every vibration started here.
    vibrationOn = 1;
    startCo<&cBs04::coActVibration>(this, kGroupWatch, id, power);
}

void cBs04::setTentaclePhase(uint32_t phase) {
    if (cEshBs04* t = tentacles.get()) t->tentacleStep = phase;
}

void cBs04::nextActionIs(uint8_t action) {
    // Must be stored before the switch, because coActStay picks its row from it.
    nextAction = action;
    switchAction<&cBs04::coActStay>(this);
}

// ---------------------------------------------------------------------------------------------
// The chain

QorCo cBs04::coActStay(QorTask::QorCoArgs&) {
    // The coroutine of each action; any other value starts nothing.
    struct Start {
        uint8_t value;
        void (*start)(cBs04*);
    };
    static constexpr Start kStarts[] = {
        {kActionMove, [](cBs04* self) { self->switchAction<&cBs04::coActMove>(self); }},
        {kActionHowling, [](cBs04* self) { self->switchAction<&cBs04::coActHowling>(self); }},
        {kActionWave, [](cBs04* self) { self->switchAction<&cBs04::coActWave>(self); }},
        {kActionWaterShot, [](cBs04* self) { self->switchAction<&cBs04::coActWaterShot>(self); }},
        {kActionPoison, [](cBs04* self) { self->switchAction<&cBs04::coActPoison>(self); }},
        {kActionPoisonHit, [](cBs04* self) { self->switchAction<&cBs04::coActPoisonHit>(self); }},
    };
    // A new action needs its row at the place of its enum value, as kActionPoison, 4, stands in
    // row 4; otherwise the build stops here.
    static_assert(BossDispatch::isIndexedByValue(kStarts), "the rows are indexed by action");
    if (const Start* row = BossDispatch::rowAt(kStarts, nextAction)) row->start(this);
    co_return;
}

QorCo cBs04::coActVibration(QorCoArgscoActVibration& args) {
    while (vibrationOn != 0) {
        // Asked for again each frame, so the requests cease as soon as vibrationOn is found
        // cleared.
        requestVibration({args.power, 1.0f, 1, args.id, kAlivePlayers});
        co_await qorNextFrame();
    }
    co_return;
}

}  // namespace Bs04
