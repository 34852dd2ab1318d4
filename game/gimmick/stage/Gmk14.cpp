/*
 * Runs a breakable fixture on two alternating coroutines, wait for the standing pose and stomp for
 * the flinch, with FreezeDead as the way out. The constructor splits the placed variant into a
 * shape and a facing and refuses values past the table; the later label lookups rely on that
 * check. Ordinary damage starts stomp and takes no life, while a hit on the frozen fixture leads
 * straight to the drop and the end.
 */
#include "game/gimmick/stage/Gmk14.h"

#include <array>
#include <string>

#include "engine/core/QorHashName.h"
#include "engine/render/QorObjSeq.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk14 {

namespace {

constexpr const char* kOsb = "Set014_01.osb";
constexpr uint32_t kShapeCount = 5;
constexpr uint32_t kPureFreezing = 4;
const HitParam::LifeRecord kLife{1.0f, 0};
const HitParam::DefenceEntry kDefence{0.0f, {1.0f, 1.0f, 1.0f}, 1.0f, 0x10, 1.0f, 0.0f};
const HitParam::DropEntry kDrops[2] = {{0, 100}, {0xffffffffu, 0}};
const cHitWork::FreezeBox kIceOne = {0.0f, 8.0f, 32.0f, 16.0f};
const cHitWork::FreezeBox kIceTwo = {0.0f, 16.0f, 32.0f, 32.0f};

const char* const kShapes[kShapeCount] = {"Side", "UpSide", "Up", "Down", "DownSide"};

struct Labels {
    uint32_t standing;
    uint32_t reaction;
    cHitWork::FreezeSpriteEntry freeze;
};

// By shape, then one cell or two.
const Labels& labelsOf(uint32_t shape, bool two) {
    // Built on the first call and kept, because freezing().sprites holds a pointer into it. The
    // lookup below has no range check: shape must be under kShapeCount, which the constructor
    // ensures.
    static const auto table = [] {
        std::array<std::array<Labels, 2>, kShapeCount> out{};
        for (uint32_t s = 0; s < kShapeCount; ++s) {
            const std::string one = kShapes[s];
            const std::string pair = one + "_2cell";
            // The data spells the first two-cell freeze label so.
            const std::string pairFrozen = s == 0 ? "Side_2cll" : pair;
            out[s][0] = {hashName(one.c_str()), hashName((one + "_stomp").c_str()),
                         {&kIceOne, 1, 0, hashName((one + "_frozen1").c_str()), hashName((one + "_frozen0").c_str()),
                          GmkQuery::kIceBlockFlags, 1}};
            // Shape 0 therefore freezes with "Side_2cll_frozen1" but blinks with
            // "Side_2cell_frozen0"; the other shapes use one spelling for both.
            out[s][1] = {hashName(pair.c_str()), hashName((pair + "_stomp").c_str()),
                         {&kIceTwo, 1, 0, hashName((pairFrozen + "_frozen1").c_str()),
                          hashName((pair + "_frozen0").c_str()), GmkQuery::kIceBlockFlags, 1}};
        }
        return out;
    }();
    return table[shape][two ? 1 : 0];
}

}  // namespace

cGmk14::cGmk14(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cBase(static_cast<int32_t>(a), b, c, d, e) {
    subKind = kSubKind;
    setPosition(position);
    // A variant past the table has no freeze row: such a placement never appears.
    if (a >= kVariantCount) {
        requestEnd();
        return;
    }
    variant_ = a;
    // Variants 5 to 9 repeat shapes 0 to 4 with the direction flag flipped below: variant 7 is
    // shape 2, "Up", with the flag flipped.
    shape_ = variant_ >= kShapeCount ? variant_ - kShapeCount : variant_;
    createObjSeq(kOsb, c != 0 ? 8 : 14, 0);
    hits().params->setDefenceTable(&kDefence, 1);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->dropTable = kDrops;
    attachHitParamsToObjSeq(0);
    if (variant_ >= kShapeCount) movement().directionFlags ^= 1u;
    freezing().sprites = &labelsOf(shape_, isTwoCells()).freeze;
    freezing().spriteCount = 1;
    hits().flags &= static_cast<uint8_t>(~kHitFlash);
    visible = 1;
    switchAction<&cGmk14::wait>(this);
}

cGmk14::~cGmk14() = default;

void cGmk14::playStanding() { playObjSeq(labelsOf(shape_, isTwoCells()).standing, 0); }

QorCo cGmk14::wait(QorTask::QorCoArgs& args) {
    // stomp leaves the flag set, so it is cleared here on the return to standing.
    stomping_ = false;
    shape_ = variant_ >= kShapeCount ? variant_ - kShapeCount : variant_;
    playStanding();
    while (args.isEnd == 0) co_await qorNextFrame();
    co_return;
}

void cGmk14::onDamage(DamageInfo& info) {
    // An attack of this kind leaves the current coroutine alone, so it causes no flinch.
    if (info.attackKind == kPureFreezing) return;
    switchAction<&cGmk14::stomp>(this);
}

QorCo cGmk14::stomp(QorTask::QorCoArgs& args) {
    stomping_ = true;
    QorObjSeq::QorPlayer* player = playObjSeq(labelsOf(shape_, isTwoCells()).reaction, 0);
    // The flinch lasts as long as its sequence; without a player the wait gets a length of 0.
    const float length = player != nullptr ? player->length : 0.0f;
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), length);
    // An object that is ending must not start another action, so the switch back to wait is
    // skipped.
    if (args.isEnd != 0) co_return;
    switchAction<&cGmk14::wait>(this);
    co_return;
}

void cGmk14::onDamageFrozen(DamageInfo&) {
    switchAction<&cGmk14::FreezeDead>(this);
}

QorCo cGmk14::FreezeDead(QorTask::QorCoArgs&) {
    dropItem(0.0f, 0.0f);
    workFlags |= 1u;
    visible = 0;
    requestEnd();
    co_return;
}

// Thawing brings back the standing label, even if the ice came in the middle of a flinch.
void cGmk14::onFreezeEnd() { playStanding(); }

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk14(position, a, b, c, d, e));
}

}  // namespace Gmk14
