/*
 * Runs an arc of fire between two pools as two coroutines that share arcTime and erupting.
 * coActionMain waits for a player in the zone, plays the eruption, copies the player's time into
 * arcTime and pauses before the next one. coCollCheck probes the map at both ends and uses that
 * time to tell which ends the arc touches; it freezes, breaks or removes the arc when the cells
 * there change. Freezing hits reach onFreezeStart, which stops both sprites at the current time
 * and puts the ice box where the arc is.
 */
#include "game/gimmick/stage/Gmk47.h"

#include <algorithm>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"
#include "game/gimmick/stage/GmkSt05Freezing.h"
#include "game/gimmick/HazardQueries.h"

namespace Gmk47 {

namespace {

constexpr uint32_t kRenderPass = 14;
constexpr int32_t kLayer = 4;
constexpr uint8_t kHitFlashBit = 0x10;
constexpr uint32_t kEruptionCue = 0x00a34f07, kEruptionBank = 0x8001;
// The two windows overlap: before 30 only the start is touched, from 30 up to 36 both ends are,
// and from 36 on only the end.
constexpr float kFirstEndUntil = 36.0f;
constexpr float kSecondEndFrom = 30.0f;

const HitParam::LifeRecord kLife = {1.0f, 0};
const HitParam::AttackEntry kAttack = {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f};
const HitParam::DefenceEntry kFreezable = GmkQuery::freezeGuardedDefence(2000.0f);
const HitParam::DefenceEntry kFireproof = GmkQuery::freezeGuardedDefence(0.0f);

const char* const kLabels[4] = {"Side_R", "Side_L", "Reverse_R", "Reverse_L"};

// Ice by shape and phase: over the start pool, at the top, over the end pool.
const cHitWork::FreezeBox kIce[4][3] = {
    {{-96, 16, 32, 32}, {0, 96, 32, 32}, {96, 16, 32, 32}},
    {{96, 16, 32, 32}, {0, 96, 32, 32}, {-96, 16, 32, 32}},
    {{-96, -16, 32, 32}, {0, -96, 32, 32}, {96, -16, 32, 32}},
    {{96, -16, 32, 32}, {0, -96, 32, 32}, {-96, -16, 32, 32}},
};

// Offsets from the arc's position, with row 0 for the start pool and row 1 for the end pool. The
// probe reads the map cell there; the writer is placed 8 further out vertically.
struct Ends {
    float probe[2][2];
    float writer[2][2];
};
const Ends kEnds[4] = {
    {{{-96, -8}, {96, -8}}, {{-96, -16}, {96, -16}}},
    {{{96, -8}, {-96, -8}}, {{96, -16}, {-96, -16}}},
    {{{-96, 8}, {96, 8}}, {{-96, 16}, {96, 16}}},
    {{{96, 8}, {-96, 8}}, {{96, 16}, {-96, 16}}},
};

}  // namespace

// The low 28 bits count cells of 16 and bit 28 is the sign: 3 gives 48, and 0x10000003 gives -48.
float zoneEdge(int32_t word) {
    const auto w = static_cast<uint32_t>(word);
    const float cells = static_cast<float>(w & 0x0fffffffu);
    return ((w & 0x10000000u) != 0 ? -cells : cells) * 16.0f;
}

// Picks the column of kIce: a time of 23 gives 0, 24 gives 1 and 39 gives 2.
uint32_t arcPhase(float time) { return time < 24.0f ? 0u : time < 39.0f ? 1u : 2u; }

cGmk47::cGmk47(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitFlashBit);
    zone[0] = zoneEdge(b);
    zone[2] = zoneEdge(c);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(&kAttack, 1);
    if (freezable()) {
        createObjSeq("Set47_01.osb", kRenderPass, 0);
        attachHitParamsToObjSeq(0);
        createObjSeq("Set47_02.osb", kRenderPass, 1);
        attachHitParamsToObjSeq(1);
        // The second sprite is the frozen look and stays hidden until onFreezeStart swaps the two.
        setObjSeqVisible(false, 1);
        hits().params->setDefenceTable(&kFreezable, 1);
        freezeEntry_.freezeBoxes = &kIce[shape()][0];
        freezeEntry_.freezeBoxCount = 1;
        freezeEntry_.solidFlags = GmkQuery::kIceBlockFlags;
        freezeEntry_.makeSolid = 1;
        // The freeze data points at a member, not a local, because onFreezeStart changes its box
        // later on.
        freezing().sprites = &freezeEntry_;
        freezing().spriteCount = 1;
    } else {
        // Unfreezable, it still burns: its fire carries the attack boxes.
        createObjSeq("Set47_03.osb", kRenderPass, 0);
        attachHitParamsToObjSeq(0);
        hits().params->setDefenceTable(&kFireproof, 1);
        hits().flags &= static_cast<uint8_t>(~kHitDamage);
    }
    // The eruption gets a group of its own so that coCollCheck can stop it without stopping
    // itself.
    startCo<&cGmk47::coActionMain>(this, kGroupAction);
    startCo<&cGmk47::coCollCheck>(this, 96);
}

cGmk47::~cGmk47() = default;

bool cGmk47::isPlayerInZone() const {
    for (uint32_t player = 0; player < 2; ++player) {
        if (GmkQuery::isActivePlayerInZone(player, getPosition(), zone[0], zone[1], zone[2], zone[3])) return true;
    }
    return false;
}

void cGmk47::spawnFreezeWriters(uint32_t mode) {
    const QorVec3 p = getPosition();
    const Ends& ends = kEnds[shape()];
    for (int end = 0; end < 2; ++end) {
        // Only the ends the arc touches now get a writer: one at time 10, two at 33, one at 50.
        // The freeze passes mode 0 and the breaking passes mode 1.
        const bool active = end == 0 ? arcTime < kFirstEndUntil : arcTime >= kSecondEndFrom;
        if (!active) continue;
        const QorVec3 at(p.x + ends.writer[end][0], p.y + ends.writer[end][1], 0.0f);
        QorWorkBase::SPtr writer(new GmkSt05Freezing::cGmkSt05Freezing(at, mode, 0, 0, 0, 0));
        GmkQuery::joinSceneLayer(writer.get(), kLayer);
    }
}

// Ordinary hits leave the arc alone; it loses life only while frozen, in onDamageFrozen.
void cGmk47::onDamage(DamageInfo&) {}

void cGmk47::onDamageFrozen(DamageInfo& info) {
    hits().params->life = std::clamp(hits().params->life - info.damage, 0.0f, kLife.maxLife);
    if (hits().params->life > 0.0f) return;
    spawnFreezeWriters(1);
    requestEnd();
}

void cGmk47::onFreezeStart() {
    spawnFreezeWriters(0);
    // A frozen arc is a perch, not a flame.
    hits().flags &= static_cast<uint8_t>(~kHitAttack);
    freezeEntry_.freezeBoxes = &kIce[shape()][arcPhase(arcTime)];
    setObjSeqVisible(false, 0);
    setObjSeqVisible(true, 1);
    // Both sprites are set to the same moment and stopped, so the ice matches the flame it
    // replaces. coActionMain reads its time from sprite 0, so arcTime stands still too, and the
    // eruption does not run out under the ice.
    for (uint32_t part = 0; part < 2; ++part) {
        if (QorObjSeq::QorPlayer* player = getObjSeqPlayer(part)) player->seek(arcTime);
        if (QorObjSeq* seq = getObjSeq(part)) seq->timeScale = 0.0f;
    }
}

void cGmk47::onFreezeBlink() {
    // Called from inside the running freeze, which cannot stop itself there: the watch starts
    // it over on its next step.
    refreezeDue_ = true;
}

// The old freeze has to be stopped before the new one starts. Clearing the flag first means one
// request leads to one restart.
void cGmk47::refreeze() {
    refreezeDue_ = false;
    stopCoroutines(kGroupFreeze);
    startFreeze(0, 0);
}

QorCo cGmk47::coActionMain(QorTask::QorCoArgs& args) {
    const uint32_t label = hashName(kLabels[shape()]);
    for (;;) {
        while (!isPlayerInZone()) {
            if (args.isEnd != 0) co_return;
            co_await qorNextFrame();
        }
        playObjSeq(label, 0);
        setObjSeqVisible(true, 0);
        if (freezable()) {
            playObjSeq(label, 1);
            setObjSeqVisible(false, 1);
        }
        GmkQuery::playSound(*this, kEruptionCue, kEruptionBank);
        erupting = true;
        arcTime = 0.0f;
        for (;;) {
            // The eruption lasts its label's length, also where the label has no tracks to run.
            QorObjSeq::QorPlayer* player = getObjSeqPlayer(0);
            if (player != nullptr) arcTime = player->time;
            // Without a player the eruption ends at once; otherwise both the ended mark and the
            // full length are needed.
            if (player == nullptr || (player->ended != 0 && player->time >= player->length)) break;
            if (args.isEnd != 0) co_return;
            co_await qorNextFrame();
        }
        erupting = false;
        // The creation word is added to the sheet's value: with the default of 60, a word of 30
        // makes the pause 90 frames.
        const float pause = getParamValue(hashName(kSheetTitle), hashName("基本出現間隔")) +
                            static_cast<float>(createWord3);
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), pause);
        if (args.isEnd != 0) co_return;
    }
}

QorCo cGmk47::coCollCheck(QorTask::QorCoArgs& args) {
    const Ends& ends = kEnds[shape()];
    for (;;) {
        // This coroutine is outside the freeze group, so it can stop and restart that group here.
        if (refreezeDue_) refreeze();
        const QorVec3 p = getPosition();
        const uint32_t first = GmkQuery::mapAttributeAt(p.x + ends.probe[0][0], p.y + ends.probe[0][1]);
        const uint32_t second = GmkQuery::mapAttributeAt(p.x + ends.probe[1][0], p.y + ends.probe[1][1]);
        if (!erupting) {
            // Between eruptions both pools must still be lava. Losing either one removes the
            // gimmick, and its action is stopped so that no further eruption begins.
            if ((first & kLavaBit) == 0 || (second & kLavaBit) == 0) {
                requestEnd();
                stopCoroutines(kGroupAction);
                co_return;
            }
        } else {
            for (int end = 0; end < 2; ++end) {
                // The same time windows as in spawnFreezeWriters; a change at an end the arc does
                // not touch is ignored for now.
                const bool active = end == 0 ? arcTime < kFirstEndUntil : arcTime >= kSecondEndFrom;
                if (!active) continue;
                const uint32_t probe = end == 0 ? first : second;
                // Ice needs something solid under the end it rests on. Once that cell is open, the
                // arc breaks as it does when its life runs out.
                if (isFrozen() && (probe & kCellAnySolid) == 0) {
                    spawnFreezeWriters(1);
                    hitFrozenBody(0.0f);
                    requestEnd();
                    co_return;
                }
                // A burning arc whose pool is no longer lava at a touched end turns to ice,
                // without needing a hit.
                if (!isFrozen() && (probe & kLavaBit) == 0) {
                    spawnFreezeWriters(0);
                    refreeze();
                }
            }
        }
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cGmk47(position, a, b, c, d, e));
}

void registerGmk47ParamSheet() {
    std::vector<cParamEntry> entries(1);
    cParamEntry::initFloat(entries[0], "基本出現間隔", 60.0f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

}  // namespace Gmk47
