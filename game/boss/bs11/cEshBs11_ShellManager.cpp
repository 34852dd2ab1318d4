/*
 * Creates the boss's shells around the camera, paces their launches and passes them notices
 * through weak links. A create call fills a parameter record from the boss's hit records and
 * parameter sheets; later calls set bytes on the shells, such as shotNotice, fireNotice or
 * endRequest, and the shells act on them in their own coroutines. Crescents and balls of light
 * belong to an info object whose destructor asks them to end, so replacing or clearing the info
 * also ends that volley. The update calls return true while launches remain and are meant to be
 * repeated until they return false. The second manager reuses this flow with other offsets,
 * targets and a special last crescent.
 */
#include "game/boss/bs11/cEshBs11_ShellManager.h"

#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cBs11RoomLinks.h"
#include "game/boss/bs11/cEshBs11_AngelRing.h"
#include "game/boss/bs11/cEshBs11_CrescentSize.h"
#include "game/boss/bs11/cEshBs11_MoonfallTwi.h"
#include "game/boss/bs11/cEshBs11_SatelliteForce.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/boss/cLabelWord.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/helpers/GameRandom.h"
#include "game/framework/sheets/cParamSheet.h"

QOR_DEFINE_ABSTRACT_DTI(cEshBs11_ShellManager, QorObject, "cEshBs11_ShellManager")
QOR_DEFINE_ABSTRACT_DTI(cEshBs11_ShellManager::cCrescentSize_Info, QorObject, "cEshBs11_ShellManager::cCrescentSize_Info")
QOR_DEFINE_ABSTRACT_DTI(cEshBs12_ShellManager, cEshBs11_ShellManager, "cEshBs12_ShellManager")
QOR_DEFINE_ABSTRACT_DTI(cEshBs11_ShellManager::cSatelliteForce_Info, QorObject,
                        "cEshBs11_ShellManager::cSatelliteForce_Info")

namespace {

// The hit records of the boss's shells, by shell.
constexpr int32_t kRingRecord = 11;
constexpr int32_t kMoonRecord = 12;
constexpr int32_t kPillarRecord = 13;
constexpr int32_t kCrescentRecord = 14;
constexpr int32_t kBallRecord = 14;

// Where the crescents appear, from the camera.
constexpr float kCrescentOffsets[cEshBs11_ShellManager::kCrescentCount][2] = {
    {-170.0f, 48.0f}, {-124.0f, 32.0f}, {-108.0f, 64.0f}, {-70.0f, 44.0f}, {-36.0f, 68.0f}, {0.0f, 48.0f},
    {36.0f, 68.0f},   {70.0f, 44.0f},   {108.0f, 64.0f},  {124.0f, 32.0f}, {170.0f, 48.0f},
};
// Handed to each crescent as aimOffsetY, the same for every launch offset.
constexpr float kCrescentAimOffsetY = 20.0f;

// Where the balls of light stand, from the camera: the inner pair first, left before right.
constexpr float kSatelliteOffsets[cEshBs11_ShellManager::kSatelliteCount][2] = {
    {-100.0f, 80.0f}, {100.0f, 80.0f}, {-148.0f, 64.0f}, {148.0f, 64.0f}, {-196.0f, 48.0f}, {196.0f, 48.0f},
};
constexpr float kSatelliteOffsets12[cEshBs11_ShellManager::kSatelliteCount][2] = {
    {-128.0f, 48.0f}, {128.0f, 48.0f}, {-160.0f, -8.0f}, {160.0f, -8.0f}, {-192.0f, -64.0f}, {192.0f, -64.0f},
};
constexpr cLabelWord kBallStandby{"ef_satellite_standby"};
constexpr cLabelWord kSatelliteInterval{"サテライトフォース：シェル_ビーム発射間隔時間"};
constexpr cLabelWord kSatelliteFireDelay{"サテライトフォース：シェル_通知から発射が遅れる時間"};
constexpr cLabelWord kSatelliteBeamTime{"サテライトフォース：シェル_ビーム終了時間"};
constexpr cLabelWord kSatelliteTargetY{"サテライトフォース：シェル_PLターゲットオフセットY"};
constexpr cLabelWord kCrescentStartWait{"クレッセントサイズ：シェル_開始待機時間"};
constexpr cLabelWord kCrescentStartSpeed{"クレッセントサイズ：シェル_初速"};
constexpr cLabelWord kCrescentMaxSpeed{"クレッセントサイズ：シェル_最大速度"};
constexpr cLabelWord kCrescentAcceleration{"クレッセントサイズ：シェル_加速度"};
constexpr cLabelWord kCrescentInterval{"クレッセントサイズ：シェル_起動間隔"};

constexpr cLabelWord kMoonStartX{"ムーンフォールツイ：月シェル_起動位置：左右画面端からのオフセットX（セル数）"};
constexpr cLabelWord kMoonStartY{"ムーンフォールツイ：月シェル_起動位置：下画面端からのオフセットY（セル数）"};
constexpr cLabelWord kMoonFallX{"ムーンフォールツイ：月シェル_落下位置：左右画面端からのオフセットX（セル数）"};
constexpr cLabelWord kMoonFallY{"ムーンフォールツイ：月シェル_落下位置：下画面端からのオフセットY（セル数）"};
constexpr cLabelWord kMoonOmen{"ムーンフォールツイ：月シェル_発射予兆時間"};
constexpr cLabelWord kMoonMove{"ムーンフォールツイ：月シェル_発射移動時間"};
constexpr cLabelWord kMoonSink{"ムーンフォールツイ：月シェル_地面めり込み時間"};
constexpr cLabelWord kMoonPillar{"ムーンフォールツイ：月シェル_火柱発生時間"};
// The moon sheet values count cells, so they are multiplied by this to get positions.
constexpr float kCell = 16.0f;

// A creation record of the boss's shells with the boss's records of the index.
template <class Param>
Param shellParam(cBs11_Base& boss, int32_t record) {
    // Fields not set here keep the record's defaults; callers add position, times and params
    // afterwards.
    Param param;
    param.master = &boss;
    param.boss = &boss;
    param.lifeRecord = boss.getLifeRecord(record);
    param.attackRecord = boss.getAttackRecord(record);
    param.defenceRecord = boss.getDefenceRecord(record);
    return param;
}

}  // namespace

cEshBs11_ShellManager::cEshBs11_ShellManager(cBs11_Base* owner) : boss(owner) {}

cEshBs11_ShellManager::cCrescentSize_Info::~cCrescentSize_Info() { endShells(); }

// Also run by the destructor. Links are cleared after the request, so a second call finds null
// links and does nothing.
void cEshBs11_ShellManager::cCrescentSize_Info::endShells() {
    for (QorTWeakPointer<cEshBs11_CrescentSize>& link : shells) {
        if (cEshBs11_CrescentSize* shell = link.get()) shell->endRequest = 1;
        link = nullptr;
    }
}

cEshBs11_ShellManager::cSatelliteForce_Info::~cSatelliteForce_Info() {
    for (QorTWeakPointer<cEshBs11_SatelliteForce_BallLight>& link : ballLights) {
        if (cEshBs11_SatelliteForce_BallLight* ball = link.get()) {
            // Setting endDone together with endRequest makes coMain skip coActEnd, so the balls
            // vanish without their end sequence. A ball that is firing still takes its laser
            // along, through the cleanup in its start action.
            ball->endRequest = 1;
            ball->endDone = 1;
        }
        link = nullptr;
    }
}

cEshBs11_ShellManager::~cEshBs11_ShellManager() {
    // Clearing the two infos ends their shells through the info destructors. The moons, pillars
    // and ring below are only unlinked and get no end request here.
    satelliteForceInfo = nullptr;
    crescentSizeInfo = nullptr;
    for (auto& pillar : pillarOfFire) pillar = nullptr;
    for (auto& moon : moonfallTwi) moon = nullptr;
    angelRing = nullptr;
    boss = nullptr;
}

cBs11_Base* cEshBs11_ShellManager::getBoss() const {
    cBs11_Base::SPtr held(boss.get());
    return held.get();
}

void cEshBs11_ShellManager::createAngelRing() {
    // The old ring is asked to end first, even if the boss is gone and no new one follows.
    removeAngelRing();
    cBs11_Base* owner = boss.get();
    if (owner == nullptr) return;
    cEshBs11_Base::cCreateParam param = shellParam<cEshBs11_Base::cCreateParam>(*owner, kRingRecord);
    // A negative end timer means no time limit: startChecks starts the timer check only from 0
    // upwards. The ring therefore stays until it is asked to end or loses its owner.
    param.endTimer = -1.0f;
    angelRing = cEshBs11_AngelRing::create(param);
}

void cEshBs11_ShellManager::removeAngelRing() {
    if (cEshBs11_AngelRing* ring = angelRing.get()) ring->endRequest = 1;
    angelRing = nullptr;
}

void cEshBs11_ShellManager::startAngelRingAttack() {
    if (cEshBs11_AngelRing* ring = angelRing.get()) ring->attack = 1;
}

void cEshBs11_ShellManager::stopAngelRingAttack() {
    if (cEshBs11_AngelRing* ring = angelRing.get()) ring->attack = 0;
}

void cEshBs11_ShellManager::setAngelRingShaderParam(const float value[4]) {
    cEshBs11_AngelRing* ring = angelRing.get();
    // The four values go to the clip rectangle of sprite sequence 0; without a ring or that
    // sequence the call does nothing.
    if (QorObjSeq* seq = ring != nullptr ? ring->getObjSeq(0) : nullptr) seq->setClipRect(value);
}

// ---------------------------------------------------------------------------------------------
// Moon fall

int32_t cEshBs11_ShellManager::chooseMoonfallSide() {
    // Resets the count that notifyMoonfallTwiShot works from, so this has to be called before the
    // shots of each new moon fall; otherwise a count of 2 refuses them.
    moonfallShotCount = 0;
    moonfallSide = static_cast<int32_t>(randomInt(2));
    return moonfallSide;
}

void cEshBs11_ShellManager::createMoonfallTwi() {
    endMoonfallTwi();
    cBs11_Base* owner = boss.get();
    if (owner == nullptr) return;
    QorVec3 c;
    getCameraPosition(c);
    // The y axis points up, so the lower edge of the view is the camera's y minus the half height.
    const float bottom = c.y - kScreenRangeY;
    const uint32_t sheet = owner->getParamSheetBody();
    // Insets are measured from the view's centre, while the sheet counts cells in from the side
    // edges. With 2 cells the inset is kScreenRangeX - 32, so a larger sheet value brings the moon
    // nearer the centre.
    const float startInset = kScreenRangeX - kCell * getParamValue(sheet, kMoonStartX);
    const float startY = bottom + kCell * getParamValue(sheet, kMoonStartY);
    const float fallInset = kScreenRangeX - kCell * getParamValue(sheet, kMoonFallX);
    const float fallY = bottom + kCell * getParamValue(sheet, kMoonFallY);
    auto param = shellParam<cEshBs11_MoonfallTwi::cCreateParam>(*owner, kMoonRecord);
    param.omenTime = getParamValue(sheet, kMoonOmen);
    param.moveTime = getParamValue(sheet, kMoonMove);
    param.sinkTime = getParamValue(sheet, kMoonSink);
    param.pillarTime = getParamValue(sheet, kMoonPillar);
    // The two moons start high on opposite sides and fall near the opposite lower corners.
    param.params[1] = 1;
    param.position = QorVec3(c.x - startInset, startY, 0.0f);
    param.fallPoint = QorVec3(c.x + fallInset, fallY, 0.0f);
    moonfallTwi[0] = cEshBs11_MoonfallTwi::create(param);
    // The record is reused for the second moon. Only the side mark and the two x values change;
    // heights and times stay equal for both.
    param.params[1] = 0;
    param.position.x = c.x + startInset;
    param.fallPoint.x = c.x - fallInset;
    moonfallTwi[1] = cEshBs11_MoonfallTwi::create(param);
}

bool cEshBs11_ShellManager::notifyMoonfallTwiShot() {
    if (moonfallShotCount >= 2) return false;
    // The first shot takes the moon of the chosen side and the second takes the other. With side 0
    // the order is 0, 1; with side 1 the first test is false == true, giving 1, and the second is
    // false == false, giving 0.
    const int32_t index = (moonfallSide == 0) == (moonfallShotCount == 0) ? 0 : 1;
    cEshBs11_MoonfallTwi* moon = moonfallTwi[index].get();
    // A missing moon ends the sequence without raising the count, so the other moon is not tried
    // in this call.
    if (moon == nullptr) return false;
    moon->shotNotice = 1;
    ++moonfallShotCount;
    // True only after the first shot, telling the caller that one more is due.
    return moonfallShotCount < 2;
}

bool cEshBs11_ShellManager::isMoonfallTwiSinking() const {
    for (const auto& link : moonfallTwi) {
        // A moon that is gone counts as sunk, so a wait on this cannot hang on a lost shell. With
        // no moons at all the answer is true.
        if (const cEshBs11_MoonfallTwi* moon = link.get(); moon != nullptr && moon->sinking == 0) return false;
    }
    return true;
}

void cEshBs11_ShellManager::notifyMoonfallTwiBurst() {
    for (auto& link : moonfallTwi) {
        if (cEshBs11_MoonfallTwi* moon = link.get()) moon->burstNotice = 1;
    }
}

bool cEshBs11_ShellManager::isMoonfallTwiActive() const {
    for (const auto& link : moonfallTwi) {
        // A moon already in its end action no longer counts as active, although its object may
        // still exist.
        if (const cEshBs11_MoonfallTwi* moon = link.get(); moon != nullptr && moon->ending == 0) return true;
    }
    return false;
}

bool cEshBs11_ShellManager::isMoonfallTwiFinished() const {
    // Both stages must be over: no moon active and no pillar still running. Before a volley has
    // been created this is true as well.
    if (isMoonfallTwiActive()) return false;
    for (const auto& link : pillarOfFire) {
        if (const cEshBs11_MoonfallTwi_PillarOfFire* pillar = link.get(); pillar != nullptr && pillar->ending == 0)
            return false;
    }
    return true;
}

void cEshBs11_ShellManager::endMoonfallTwi() {
    // Only the moons are asked to end; pillars already raised keep their own time.
    for (auto& link : moonfallTwi) {
        if (cEshBs11_MoonfallTwi* moon = link.get()) moon->endRequest = 1;
        link = nullptr;
    }
}

void cEshBs11_ShellManager::createPillarOfFire(float time, int32_t side) {
    cBs11_Base* owner = boss.get();
    if (owner == nullptr) return;
    QorVec3 c;
    getCameraPosition(c);
    auto param = shellParam<cEshBs11_Base::cCreateParam>(*owner, kPillarRecord);
    param.params[1] = side;
    // The left-starting moon raises its pillar at the left edge of the view, mirrored.
    param.position = QorVec3(side != 0 ? c.x - kScreenRangeX : c.x + kScreenRangeX, c.y - kScreenRangeY, c.z);
    param.endTimer = time;
    // Slot 0 belongs to the left side and slot 1 to the right, matching the moons' slots. A new
    // pillar replaces the link of its side only.
    pillarOfFire[side != 0 ? 0 : 1] = cEshBs11_MoonfallTwi_PillarOfFire::create(param);
}

// ---------------------------------------------------------------------------------------------
// Crescent scythe

void cEshBs11_ShellManager::beginCrescentSize() { shuffleCrescents(kCrescentCount); }

bool cEshBs11_ShellManager::updateCrescentSize() { return paceCrescents(false); }

void cEshBs11_ShellManager::shuffleCrescents(uint32_t n) {
    // Replacing the info drops the previous volley's, whose destructor asks crescents still in
    // flight to end.
    crescentSizeInfo = new cCrescentSize_Info();
    std::vector<uint32_t>& order = crescentSizeInfo->order;
    // The list holds each offset index once, and swapping keeps it that way, so no offset is used
    // twice in a volley.
    for (uint32_t i = 0; i < kCrescentCount; ++i) order.push_back(i);
    for (int pass = 0; pass < 2; ++pass) {
        // Only the first n entries take part. With n = 10 the entry at place 10 keeps index 10,
        // the offset at x = 170, and is launched last.
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t j = randomInt(n);
            if (j != i) std::swap(order[i], order[j]);
        }
    }
}

bool cEshBs11_ShellManager::paceCrescents(bool lastForAlly) {
    cBs11_Base* owner = boss.get();
    if (!crescentSizeInfo || owner == nullptr) return false;
    cCrescentSize_Info& info = *crescentSizeInfo;
    // The timer runs on the boss's delta time, so the pace follows the boss's own clock.
    info.launchTimer -= owner->getDeltaTime();
    if (info.launchTimer > 0.0f) return true;
    // Only the launch at index 10, the last of eleven, can get variant 1, and only when the caller
    // asks for it.
    const int32_t variant = lastForAlly && info.launchIndex >= kCrescentCount - 1 ? 1 : 0;
    createCrescentSize(info.order[info.launchIndex], variant);
    if (++info.launchIndex >= kCrescentCount) {
        // The index returns to 0 while the timer stays at or below 0, so a further call would
        // start the same order again at once. Callers stop at the first false.
        info.launchIndex = 0;
        return false;
    }
    // The interval replaces the timer instead of adding to it, so time overshot by a long frame is
    // not carried into the next launch.
    info.launchTimer = getParamValue(owner->getParamSheetCrescentSize(), kCrescentInterval);
    return true;
}

cEshBs11_CrescentSize* cEshBs11_ShellManager::createCrescentSize(uint32_t offsetIndex, int32_t variant) {
    cBs11_Base* owner = boss.get();
    if (!crescentSizeInfo || owner == nullptr || offsetIndex >= kCrescentCount) return nullptr;
    QorVec3 c;
    getCameraPosition(c);
    const uint32_t sheet = owner->getParamSheetCrescentSize();
    auto param = shellParam<cEshBs11_CrescentSize::cCreateParam>(*owner, kCrescentRecord);
    param.params[0] = variant;
    // With the camera at (1000, 500), offset 0 gives (830, 548). The camera is read at each
    // launch, so a moving view shifts later crescents.
    param.position = QorVec3(c.x + kCrescentOffsets[offsetIndex][0], c.y + kCrescentOffsets[offsetIndex][1], c.z);
    param.aimOffsetY = kCrescentAimOffsetY;
    param.startWait = getParamValue(sheet, kCrescentStartWait);
    param.startSpeed = getParamValue(sheet, kCrescentStartSpeed);
    param.maxSpeed = getParamValue(sheet, kCrescentMaxSpeed);
    param.acceleration = getParamValue(sheet, kCrescentAcceleration);
    cEshBs11_CrescentSize* shell = cEshBs11_CrescentSize::create(param);
    // Linked so that endShells can reach it. A failed creation leaves a null link, which the loops
    // over shells skip.
    crescentSizeInfo->shells.emplace_back(shell);
    return shell;
}

// ---------------------------------------------------------------------------------------------
// Satellite force

void cEshBs11_ShellManager::createSatelliteForce() {
    // Released before the boss test, so the old balls go even when no new ones can be made.
    satelliteForceInfo = nullptr;
    cBs11_Base* owner = boss.get();
    if (owner == nullptr) return;
    const uint32_t sheet = owner->getParamSheetSatelliteForce();
    satelliteForceInfo = new cSatelliteForce_Info();
    // Read once for the volley, whereas the target's height offset is read again for each shot.
    satelliteForceInfo->shotInterval = getParamValue(sheet, kSatelliteInterval);
    QorVec3 c;
    getCameraPosition(c);
    auto param = shellParam<cEshBs11_SatelliteForce_BallLight::cCreateParam>(*owner, kBallRecord);
    param.fireDelay = getParamValue(sheet, kSatelliteFireDelay);
    param.beamTime = getParamValue(sheet, kSatelliteBeamTime);
    for (uint32_t i = 0; i < kSatelliteCount; ++i) {
        QorVec3 offset;
        param.position = c + getSatelliteOffset(offset, i);
        satelliteForceInfo->ballLights[i] = cEshBs11_SatelliteForce_BallLight::create(param);
    }
}

QorVec3& cEshBs11_ShellManager::getSatelliteOffset(QorVec3& out, uint32_t index) {
    // An index beyond the table falls back to the first row instead of reading past the end.
    const float* at = kSatelliteOffsets[index < kSatelliteCount ? index : 0];
    out = QorVec3(at[0], at[1], 0.0f);
    return out;
}

QorVec3& cEshBs11_ShellManager::getSatelliteTarget(QorVec3& out) {
    // Without a boss the target is the origin.
    out = QorVec3();
    if (boss.get() == nullptr) return out;
    cPlayerOrder order;
    cWorkLinks::players().sortPlayersByLife(order);
    // Takes the first player of the life order, or player 0 when the order is empty.
    return cWorkLinks::players().playerPosition(out, order.count > 0 ? order.player[0] : 0);
}

void cEshBs11_ShellManager::playSatelliteForceStandby() {
    if (!satelliteForceInfo) return;
    for (auto& link : satelliteForceInfo->ballLights) {
        cEshBs11_SatelliteForce_BallLight* ball = link.get();
        // Balls already notified are left alone, so the standby sequence cannot replace the shot
        // sequence of one that is firing.
        if (ball != nullptr && ball->fireNotice == 0) ball->playObjSeq(kBallStandby, 0);
    }
}

bool cEshBs11_ShellManager::updateSatelliteForceShot() {
    cBs11_Base* owner = boss.get();
    // Nothing is fired until shotStarted is set, and false is returned in the meantime too, so
    // false does not prove that the volley is over.
    if (!satelliteForceInfo || satelliteForceInfo->shotStarted == 0 || owner == nullptr) return false;
    cSatelliteForce_Info& info = *satelliteForceInfo;
    info.shotTimer -= owner->getDeltaTime();
    if (info.shotTimer > 0.0f) return true;
    // A ball that is gone keeps its turn.
    if (cEshBs11_SatelliteForce_BallLight* ball = info.ballLights[info.shotIndex].get()) {
        QorVec3 target;
        getSatelliteTarget(target);
        target.y += getParamValue(owner->getParamSheetSatelliteForce(), kSatelliteTargetY);
        // The target is written before the notice, so a ball that sees the notice has its point.
        // Each ball gets the position current at its own turn.
        ball->target = target;
        ball->fireNotice = 1;
    }
    ++info.shotIndex;
    // With an interval of 20 and a delta time of 1, the next ball is notified on the twentieth
    // call after this one.
    info.shotTimer = info.shotInterval;
    // After the sixth ball shotIndex is 6, outside the list, and it is not reset here. Calls must
    // stop at this false until createSatelliteForce makes a new info.
    return info.shotIndex < kSatelliteCount;
}

bool cEshBs11_ShellManager::isSatelliteForceFinished() const {
    // Unlike the moon fall test, this is false when there is no volley, so ask before
    // releaseSatelliteForce clears the info.
    if (!satelliteForceInfo) return false;
    for (const auto& link : satelliteForceInfo->ballLights) {
        if (const cEshBs11_SatelliteForce_BallLight* ball = link.get(); ball != nullptr && ball->ending == 0) return false;
    }
    return true;
}

// Clearing the info removes balls that are still there at once, through its destructor.
void cEshBs11_ShellManager::releaseSatelliteForce() { satelliteForceInfo = nullptr; }

void cEshBs11_ShellManager::endAllShells() {
    removeAngelRing();
    endMoonfallTwi();
    if (crescentSizeInfo) {
        // The crescents are asked directly, so their end does not depend on the info being
        // destroyed by the next line.
        crescentSizeInfo->endShells();
        crescentSizeInfo = nullptr;
    }
    satelliteForceInfo = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The fifth battle's manager

void cEshBs12_ShellManager::beginCrescentSize() {
    // With the ally on the field the last crescent always comes from the right-most offset.
    shuffleCrescents(bs11RoomLinks().exorcistAlly() != nullptr ? kCrescentCount - 1 : kCrescentCount);
}

// The ally is looked up again at every update. Only an ally present at the last launch gives that
// crescent variant 1, whatever the shuffle was based on.
bool cEshBs12_ShellManager::updateCrescentSize() { return paceCrescents(bs11RoomLinks().exorcistAlly() != nullptr); }

QorVec3& cEshBs12_ShellManager::getSatelliteOffset(QorVec3& out, uint32_t index) {
    // These pairs step 32 outwards and 56 down, from y = 48 to -64, so the outermost balls stand
    // below the camera's centre.
    const float* at = kSatelliteOffsets12[index < kSatelliteCount ? index : 0];
    out = QorVec3(at[0], at[1], 0.0f);
    return out;
}

QorVec3& cEshBs12_ShellManager::getSatelliteTarget(QorVec3& out) {
    cHitWork* ally = bs11RoomLinks().exorcistAlly();
    // An ally who is present and not cursed is targeted before the players; otherwise the usual
    // choice by life applies.
    if (ally != nullptr && !bs11RoomLinks().isAllyCursed(*ally)) return ally->getCenter(out);
    return cEshBs11_ShellManager::getSatelliteTarget(out);
}
