/*
 * Runs a ceiling emitter and the blobs it throws. The constructor decodes the zone from the second
 * creation word and starts one of two firing loops, which wait for a player in the zone, call
 * launch and pause by values from the parameter sheet. The zone is tested between bursts, so a
 * burst once begun runs on even if the player leaves. Each blob gets its reach, depth and
 * direction on creation, works out its whole path once and then moves without any further link to
 * the emitter.
 */
#include "game/gimmick/stage/Gmk48.h"

#include <bit>
#include <cmath>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk48 {

namespace {

constexpr const char* kOsb = "Set48_01.osb";
constexpr uint32_t kRenderPass = 14;
constexpr int32_t kShellLayer = 14;
constexpr uint8_t kHitFlashBit = 0x10;
constexpr uint32_t kFireCue = 0xb170771e, kFireBank = 0x8001;

const HitParam::LifeRecord kLife = {1.0f, 0};
const HitParam::DefenceEntry kDefence = GmkQuery::freezeGuardedDefence(1.0f);
const cHitWork::FreezeBox kIce = {0.0f, -16.0f, 0.0f, 0.0f};

const HitParam::LifeRecord kShellLife = {0.1f, 0};
const HitParam::AttackEntry kShellAttacks[2] = {{{3.0f, 3.0f, 3.0f}, 2, 0, 6.0f}, {{5.0f, 5.0f, 5.0f}, 2, 0, 6.0f}};
HitParam::DefenceEntry shellDefence() {
    HitParam::DefenceEntry d;
    d.weakness = 1.0f;
    d.freezeTime = 1.0f;
    return d;
}
const HitParam::DefenceEntry kShellDefence = shellDefence();

float sheet(const char* entry) { return getParamValue(hashName(kSheetTitle), hashName(entry)); }

// A value between the bounds; the upper one when the bounds meet or cross.
float randomBetween(float lo, float hi) { return hi - lo > 0.0f ? randomFloatRange(lo, hi) : hi; }

// Zero in a placement half-word stands for 1, which also keeps the depth of a constant blob above
// zero.
float halfOrOne(uint32_t half) { return half == 0 ? 1.0f : static_cast<float>(half); }

}  // namespace

// The field counts cells of 16 units and the sign is kept apart from it, not as two's complement:
// 0x10040006 gives 4 * 16 = 64, negated to -64, while zoneRight takes 6 * 16 = 96 from the same
// word.
float zoneLeft(int32_t word) {
    const auto w = static_cast<uint32_t>(word);
    const float cells = static_cast<float>((w >> 16) & 0xfffu) * 16.0f;
    return (w & 0xf0000000u) != 0 ? -cells : cells;
}

float zoneRight(int32_t word) {
    const auto w = static_cast<uint32_t>(word);
    const float cells = static_cast<float>(w & 0xfffu) * 16.0f;
    return (w & 0xf000u) != 0 ? -cells : cells;
}

cGmk48::cGmk48(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitFlashBit);
    createObjSeq(kOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    playObjSeq(hashName("Volcano"), 0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    // Static because freezing() is given a pointer to it, which must stay valid as long as a
    // volcano lives.
    static const FreezeSpriteEntry entry = [] {
        FreezeSpriteEntry out;
        out.freezeBoxes = &kIce;
        out.freezeBoxCount = 1;
        out.freezeLabel = hashName("Volcano_frozen01");
        out.blinkLabel = hashName("Volcano_frozen02");
        out.solidFlags = GmkQuery::kIceBlockFlags;
        out.makeSolid = 1;
        return out;
    }();
    freezing().sprites = &entry;
    freezing().spriteCount = 1;
    // Only the horizontal edges come from the placement; bottom and top keep their defaults of
    // -256 and 256.
    zone[0] = zoneLeft(b);
    zone[2] = zoneRight(b);
    // The firing runs in the action group, which a freeze holds: a frozen mouth is silent and
    // goes on where it stopped once it thaws.
    if (a == kConstantType) startCo<&cGmk48::coActionConstant>(this, kGroupAction);
    else if (a == kRandomType) startCo<&cGmk48::coActionRandom>(this, kGroupAction);
}

cGmk48::~cGmk48() = default;

void cGmk48::onDamage(DamageInfo&) {}
void cGmk48::onDamageFrozen(DamageInfo&) {}

void cGmk48::onFreezeStart() { hits().flags &= static_cast<uint8_t>(~kHitDamage); }

// Undoes onFreezeStart: the damage bit cleared there has to be set again, or the thawed mouth
// would stay without it.
void cGmk48::onFreezeEnd() {
    hits().flags |= kHitDamage;
    playObjSeq(hashName("Volcano"), 0);
}

bool cGmk48::isPlayerInVolcanoZone() const {
    for (uint32_t player = 0; player < 2; ++player) {
        if (GmkQuery::isActivePlayerInZone(player, getPosition(), zone[0], zone[1], zone[2], zone[3])) return true;
    }
    return false;
}

// For a constant blob the reach arrives negative, which turns the meaning of bit 0 round: 0 flies
// left and 1 right. The random type passes a positive reach, where 1 flies left.
void cGmk48::launch(float reach, float depth, uint32_t flags) {
    const QorVec3 p = getPosition();
    Shell::cGmk48Shell::SPtr blob(new Shell::cGmk48Shell(QorVec3(p.x, p.y - kMouthDrop, p.z), flags, reach, depth,
                                                         createWord0 == 0 ? 0u : 1u, getGroupLabel()));
    GmkQuery::joinSceneLayer(blob.get(), kShellLayer);
}

QorCo cGmk48::coActionConstant(QorTask::QorCoArgs& args) {
    // With c = 0x000A0003 and the default sheet, three pairs leave at 0, 5 and 10, and the zone is
    // tested again at 10 + 5 + 30 + 10 = 55, since the pause inside a burst also follows its last
    // pair.
    const auto c = static_cast<uint32_t>(createWord2), d = static_cast<uint32_t>(createWord3);
    const uint32_t pairs = (c & 0xffffu) == 0 ? 1u : (c & 0xffffu);
    const float extraPause = static_cast<float>(c >> 16);
    // The first blob of a pair flies left.
    const float reach = -halfOrOne(d >> 16);
    const float depth = halfOrOne(d & 0xffffu);
    for (;;) {
        while (!isPlayerInVolcanoZone()) {
            if (args.isEnd != 0) co_return;
            co_await qorNextFrame();
        }
        for (uint32_t count = 0; count < pairs; ++count) {
            GmkQuery::playSound(*this, kFireCue, kFireBank);
            launch(reach, depth, 0);
            launch(reach, depth, 1);
            co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                     sheet("一定数タイプ:連射時の間隔"));
            if (args.isEnd != 0) co_return;
        }
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this),
                                                 sheet("一定数タイプ:基本生成間隔") + extraPause);
        if (args.isEnd != 0) co_return;
    }
}

QorCo cGmk48::coActionRandom(QorTask::QorCoArgs& args) {
    for (;;) {
        while (!isPlayerInVolcanoZone()) {
            if (args.isEnd != 0) co_return;
            co_await qorNextFrame();
        }
        GmkQuery::playSound(*this, kFireCue, kFireBank);
        const float reach = randomBetween(sheet("ランダムタイプ:最小横距離"), sheet("ランダムタイプ:最大横距離"));
        const float depth = randomBetween(sheet("ランダムタイプ:最小高さ"), sheet("ランダムタイプ:最大高さ"));
        const uint32_t side = QorRand::game().next() & 1u;
        launch(reach, depth, side);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), sheet("ランダムタイプ:生成間隔"));
        if (args.isEnd != 0) co_return;
    }
}

namespace Shell {

// Gravity, map and solid box handling are switched off, so coActionMove alone shapes the path. It
// reads directionFlags, reach and depth, which are therefore set before it is started.
cGmk48Shell::cGmk48Shell(const QorVec3& position, uint32_t flags, float reachValue, float depthValue, uint32_t kind,
                         uint32_t groupLabel)
    : cEshWork(0, 0, 0, 0, groupLabel), reach(reachValue), depth(depthValue) {
    setPosition(position);
    movement().directionFlags = flags;
    movement().flags &= ~(kMoveGravity | kMoveMap | kMoveSolidBoxes);
    createObjSeq(kOsb, kRenderPass, 0);
    attachHitParamsToObjSeq(0);
    playObjSeq(hashName("Shell"), 0);
    movement().outOfRangeX = 64.0f;
    movement().outOfRangeY = 64.0f;
    hits().params->lifeRecord = &kShellLife;
    hits().params->life = kShellLife.maxLife;
    hits().params->setAttackTable(&kShellAttacks[kind < 2 ? kind : 0], 1);
    hits().params->setDefenceTable(&kShellDefence, 1);
    startCo<&cGmk48Shell::coActionMove>(this, kGroupAction);
}

cGmk48Shell::~cGmk48Shell() = default;

// A hit that arrives here breaks the blob whatever life is left after the subtraction.
void cGmk48Shell::onDamage(DamageInfo& info) {
    hits().params->life -= info.damage;
    onBrokenByGuard();
}

void cGmk48Shell::onBrokenByGuard() {
    static const uint32_t spark = hashName("deadeff_spark");
    createCommonEffect(spark, getPosition(), movement().directionFlags, 0, 3, 20);
    requestEnd();
}

QorCo cGmk48Shell::coActionMove(QorTask::QorCoArgs&) {
    const float a = getParamValue(hashName(kSheetTitle), hashName("シェル:縦移動速度"));
    // u is the downward speed that the upward acceleration a uses up over exactly depth units, as
    // u * u / (2 * a) = depth. t adds the time down and the equal time back up. For depth 128 and
    // a = 0.15, u is about 6.2 and t about 82.6.
    const float u = std::sqrt(2.0f * depth * a);
    const float t = u / a + std::sqrt(2.0f * depth / a);
    setSpeedAccel(1, -u, a, QorObjMotion::kNeverEnds);
    // A depth of zero makes t zero, and the division has to be skipped. Otherwise half of t covers
    // reach: with reach 32 and t 82.6, vx is about 0.77, and the blob is 64 units aside when it is
    // back at its starting height.
    if (t != 0.0f) {
        const float vx = 2.0f * reach / t;
        setSpeed(0, (movement().directionFlags & 1u) != 0 ? -vx : vx, QorObjMotion::kNeverEnds);
    }
    co_return;
}

}  // namespace Shell

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk48(position, a, b, c, d, e));
}

void registerGmk48ParamSheet() {
    // The size has to match the entries filled below, and each name has to be spelt as in the
    // sheet calls above, because the lookup goes by the hash of the name.
    std::vector<cParamEntry> entries(8);
    cParamEntry::initFloat(entries[0], "一定数タイプ:基本生成間隔", 30.0f);
    cParamEntry::initFloat(entries[1], "一定数タイプ:連射時の間隔", 5.0f);
    cParamEntry::initFloat(entries[2], "ランダムタイプ:生成間隔", 10.0f);
    cParamEntry::initFloat(entries[3], "ランダムタイプ:最小横距離", 16.0f);
    cParamEntry::initFloat(entries[4], "ランダムタイプ:最大横距離", 32.0f);
    // Larger than the largest depth, so that every random blob turns at the largest.
    cParamEntry::initFloat(entries[5], "ランダムタイプ:最小高さ", std::bit_cast<float>(0x4cb71b00u));
    cParamEntry::initFloat(entries[6], "ランダムタイプ:最大高さ", 128.0f);
    cParamEntry::initFloat(entries[7], "シェル:縦移動速度", 0.15f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk48
