/*
 * Runs a brazier that marks progress through a stage by raising the event manager's current start
 * index. The constructor files the point, sets up two sprite sequences (0 for the brazier, 1 for
 * its flame) and starts coActionCheck. That coroutine waits for a player to pass, moves the index
 * up and hands over to coActionStay, which lights the flame and idles. The index is shared by all
 * the braziers, so each one compares its own index with it to tell whether it should be lit.
 * Freezing runs alongside and touches only the look of sequence 0.
 */
#include "game/gimmick/stage/GmkRetryPoint.h"

#include "engine/core/QorHashName.h"
#include "game/event/EventManager.h"
#include "game/framework/work/cHitWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/gimmick/GimmickQueries.h"

namespace GmkRetryPoint {

namespace {

constexpr const char* kOsb = "Set46_01.osb";
constexpr uint32_t kCasualDifficulty = 2;
constexpr uint8_t kHitBit4 = 0x10;

// Freezing attacks freeze the brazier, but no hit takes its life.
const HitParam::LifeRecord kLife = {1.0f, 0};

const HitParam::DefenceEntry kDefence = GmkQuery::freezeOnlyDefence(1.0f);

// The ice block over the brazier; the brazier has no frozen looks of its own.
const cHitWork::FreezeBox kIceBlock = {0.0f, 16.0f, 32.0f, 32.0f};
const cHitWork::FreezeSpriteEntry kFreezeSprite = {&kIceBlock, 1, 0, 0, 0, 0, 0};

// The sheet title is hashed once and kept, while the entry name is hashed on each call. The values
// are read afresh each time, so isPassed follows a change to the sheet.
float sheetValue(const char* entry) {
    static const uint32_t title = hashName(kSheetTitle);
    return getParamValue(title, hashName(entry));
}

}  // namespace

cBody::cBody(const QorVec3& position, uint32_t a, int32_t b, int32_t c, int32_t d, uint32_t e)
    : cGmkWork(static_cast<int32_t>(a), b, c, d, e, 3) {
    subKind = kSubKind;
    setPosition(position);
    hits().flags &= static_cast<uint8_t>(~kHitBit4);
    // This test comes before the point is filed, so a brazier that does not belong to this
    // difficulty leaves no start point behind and gets no sprites. createCasual adds 2 to a, which
    // leaves bit 0, the facing, unchanged: 1 becomes 3.
    if (a >= 2 && GmkQuery::difficulty() != kCasualDifficulty) {
        switchAction<&cBody::coActionDead>(this);
        return;
    }
    if (Event::cManager* manager = GmkQuery::eventManager()) {
        // Filing the point changes neither the current index nor the return id: only a player
        // passing by does.
        manager->startPoints[b] = Event::cManager::StartPoint{position.x, position.y, position.z, a & 1u};
    }
    createObjSeq(kOsb, renderPass(), 0);
    createObjSeq(kOsb, renderPass(), 1);
    playObjSeq(hashName("wait"), 0);
    setObjSeqVisible(true, 0);
    // The flame stays hidden until coActionStay has started its sequence. Only sequence 0, the
    // brazier itself, carries the hit parameters.
    setObjSeqVisible(false, 1);
    attachHitParamsToObjSeq(0);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setDefenceTable(&kDefence, 1);
    freezing().sprites = &kFreezeSprite;
    freezing().spriteCount = 1;
    startCo<&cBody::coActionCheck>(this, 0);
}

cBody::~cBody() = default;

// Without a manager this gives 0, so onFreezeEnd then shows any brazier with an index above 0 as
// unlit.
int32_t cBody::currentIndex() const {
    const Event::cManager* manager = GmkQuery::eventManager();
    return manager != nullptr ? manager->currentStartIndex : 0;
}

// The width is centred on the point and the height counts upwards from it. With the default sheet
// values, 4 cells give 4 * 16 / 2 = 32 to either side and 8 cells give 128 in height, borders
// included. Either player is enough.
bool cBody::isPassed() const {
    const float halfWidth = sheetValue(kPassWidth) * 16.0f / 2.0f;
    const float height = sheetValue(kPassHeight) * 16.0f;
    const QorVec3 p = getPosition();
    for (uint32_t player = 0; player < 2; ++player) {
        if (GmkQuery::liveBody(player) == nullptr) continue;
        const QorVec3 q = GmkQuery::playerPosition(player);
        const float dx = q.x - p.x;
        const float dy = q.y - p.y;
        if (dx >= -halfWidth && dx <= halfWidth && dy >= 0.0f && dy <= height) return true;
    }
    return false;
}

// coActionStay leaves out "light_on" while the brazier is frozen, so the right look is chosen here
// from the current index. Without this, a brazier lit during a freeze would come out of it looking
// unlit.
void cBody::onFreezeEnd() {
    cGmkWork::onFreezeEnd();
    playObjSeq(hashName(currentIndex() < startIndex() ? "wait" : "light_on"), 0);
}

QorCo cBody::coActionCheck(QorTask::QorCoArgs& args) {
    Event::cManager* manager = GmkQuery::eventManager();
    // An index that has already reached this point skips the wait and lights the brazier at once.
    // With a current index of 2, braziers 1 and 2 light up immediately and brazier 3 waits for a
    // player.
    if (manager != nullptr && manager->currentStartIndex < startIndex()) {
        for (;;) {
            if (args.isEnd != 0) co_return;
            // The manager is fetched again each frame because the pointer may not be kept across a
            // suspension; while there is none, the wait goes on.
            manager = GmkQuery::eventManager();
            if (manager != nullptr && isPassed()) break;
            co_await qorNextFrame();
        }
        // Another brazier may have raised the index during the wait. The second test keeps it from
        // moving backwards, and in that case the return id stays as it is too; the brazier still
        // lights up.
        if (manager->currentStartIndex < startIndex()) {
            manager->currentStartIndex = startIndex();
            manager->currentReturnId = 0;
        }
    } else if (manager == nullptr) {
        // Without a manager the brazier has nothing to become.
        co_return;
    }
    startCo<&cBody::coActionStay>(this, 0);
    co_return;
}

QorCo cBody::coActionStay(QorTask::QorCoArgs& args) {
    GmkQuery::playSound(*this, 0xdf2769ca, 0x8002);
    GmkQuery::playSound(*this, 0xdf276a57, 0x8003);
    GmkQuery::playSound(*this, 0xdf26e132, 0x8001);
    playObjSeq(hashName("fire_start"), 1);
    setObjSeqVisible(true, 1);
    // The start sequence has to finish before "fire" replaces it on the same slot. A request to
    // end during this time leaves without starting the later sequences.
    while (isObjSeqPlaying(1)) {
        if (args.isEnd != 0) co_return;
        co_await qorNextFrame();
    }
    // A frozen brazier keeps its frozen look; the end of the freeze shows it lit.
    if (!isFrozen()) playObjSeq(hashName("light_on"), 0);
    playObjSeq(hashName("fire"), 1);
    while (args.isEnd == 0) co_await qorNextFrame();
    co_return;
}

QorCo cBody::coActionDead(QorTask::QorCoArgs&) {
    requestEnd();
    co_return;
}

void registerRetryPointParamSheet() {
    // Both sizes are in cells; isPassed multiplies them by 16 to get world units.
    std::vector<cParamEntry> entries(2);
    cParamEntry::initFloat(entries[0], kPassWidth, 4.0f);
    cParamEntry::initFloat(entries[1], kPassHeight, 8.0f);
    registerParamSheet(std::move(entries), kSheetTitle);
}

QorWorkBase::SPtr create(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d, uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, a, b, c, d, e));
}

QorWorkBase::SPtr createCasual(const QorVec3& position, uint32_t, uint8_t a, int32_t b, int32_t c, int32_t d,
                               uint32_t e) {
    return QorWorkBase::SPtr(new cBody(position, static_cast<uint32_t>(a) + 2u, b, c, d, e));
}

}  // namespace GmkRetryPoint
