/*
 * Runs a mage that owns a veil and a row of shells, made in its constructor and held by weak
 * links, so each use looks the object up again and copes with its being gone. After coOnCreate,
 * coStay and coAttack take turns until onDead switches to coOnDestroy. coAttack calls up the
 * circles through castShell, and the first one starts coCheckShell beside the action. The flag
 * shellsActive joins them: castShell sets it, coCheckShell clears it, and coAttack and coOnDestroy
 * wait on it.
 */
#include "game/enemy/em54/cEm54.h"

#include <cmath>

#include "engine/core/QorHashName.h"
#include "game/enemy/common/EnemyShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Em54 {

namespace {

constexpr const char* kShortItem = "水平方向索敵範囲(索敵範囲:短い)";
constexpr const char* kLongItem = "水平方向索敵範囲(索敵範囲:長い)";
constexpr const char* kUpItem = "上方向索敵範囲";
constexpr const char* kDownItem = "下方向索敵範囲";
constexpr const char* kWarningItem = "攻撃予兆時間";
constexpr const char* kStiffnessItem = "攻撃硬直時間";
constexpr const char* kOffsetItem = "シェルx方向オフセット";
constexpr const char* kSpacingItem = "シェル間隔距離";
constexpr const char* kCountItem = "シェル数";
constexpr const char* kIntervalItem = "シェル発生間隔";
constexpr const char* kLifeItem = "シェル持続時間";
constexpr const char* kRescanItem = "索敵再開の待ち時間";

// The index is the variant number, 0 or 1. The table has static storage, which lets the
// constructor hand out pointers to life and attack that outlast the mage and its veil.
constexpr cEm54::Variant kVariants[2] = {
    {"Em_54_a.osb", "[EM]54a アイスメイジ", 121, {5.0f, 300}, {{3.0f, 3.0f, 3.0f}, 1, 0, 6.0f}},
    {"Em_54_b.osb", "[EM]54b マッドアルケミスト", 122, {17.0f, 350}, {{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}},
};
// Blows of this attribute are the ones the veil stops.
constexpr uint32_t kVeiledKind = 0x2;
constexpr int32_t kShellLayer = 14;
constexpr uint32_t kCasterCollisionLayer = 2;
constexpr float kShellHeight = 16.0f;

HitParam::DefenceEntry casterEntry() {
    HitParam::DefenceEntry entry;
    entry.weakness = 1.0f;
    // No freeze time and no ice: the mage is never frozen.
    entry.freezeTime = 0.0f;
    return entry;
}
const HitParam::DefenceEntry kDefence = casterEntry();

struct Labels {
    uint32_t stay = hashName("stay");
    uint32_t standby = hashName("attack_standby");
    uint32_t attack = hashName("attack");
    uint32_t attackEnd = hashName("attack_end");
    uint32_t attackVeil = hashName("attack_veil");
    uint32_t attackVeilB = hashName("attack_veil_B");
    uint32_t attackVeilEnd = hashName("attack_veil_end");
    uint32_t fall = hashName("fall");
};
const Labels& labels() {
    static const Labels l;
    return l;
}

}  // namespace

const cEm54::Variant* cEm54::findVariant(int32_t variant) {
    return variant == 0 || variant == 1 ? &kVariants[variant] : nullptr;
}

cEm54::cEm54(const QorVec3& position, int32_t p0, int32_t p1, int32_t p2, int32_t p3, uint32_t drawLayer,
             int32_t variantIndex)
    : cEmStdWork(position, p0, p1, p2, p3, drawLayer), variant(variantIndex) {
    const Variant& v = kVariants[variant];
    subKind = v.kindWord;
    createMainPart(v.osbName);
    hits().params->lifeRecord = &v.life;
    hits().params->life = v.life.maxLife;
    hits().params->setAttackTable(&v.attack, 1);
    hits().params->setDefenceTable(&kDefence, 1);
    freezing().sprites = nullptr;
    freezing().spriteCount = 0;
    setGroundBody(QorVec3(0.0f, 16.0f, 0.0f), 16.0f, 32.0f);
    movement().body.skipMask = kCasterCollisionLayer;
    movement().flags |= kMoveMap;
    // Gravity stays off until coOnCreate finds the mage in the air. Map collision has to be on for
    // that fall to end on the floor.
    movement().flags &= ~(kMoveSolidBoxes | kMoveGravity);
    if (p0 == 0 || p0 == 2) movement().directionFlags |= 1u;
    readParams();

    // The layer is what keeps the veil and the shells alive once the local pointers go out of
    // scope; the members are weak links and hold nothing. Without the layer, veil() and shell()
    // come back null and the mage goes on alone.
    const bool hasLayer = EmShared::hasSceneLayer(kShellLayer);
    cEm54Veli::SPtr made(new cEm54Veli(position, variant, p1, p2, p3, drawLayer));
    if (hasLayer) addToSceneLayer(made.get(), kShellLayer, nullptr);
    veilLink.assign(made.get());
    for (int32_t i = 0; i < shellCount; ++i) {
        Em54Esh::cEm54Esh::SPtr shell(new Em54Esh::cEm54Esh(position, 0, variant));
        shell->circleTime = shellWarningTime;
        shell->wallTime = shellLifeTime;
        if (hasLayer) addToSceneLayer(shell.get(), kShellLayer, nullptr);
        QorTWeakPointer<Em54Esh::cEm54Esh> link;
        link.assign(shell.get());
        shells.push_back(link);
    }
}

cEm54::~cEm54() {
    // Covers a mage removed without passing through coOnDestroy: shells and veil live in the layer
    // by themselves and would otherwise stay behind.
    for (const auto& link : shells) {
        if (Em54Esh::cEm54Esh* left = link.get()) left->requestEnd();
    }
    if (cEm54Veli* left = veil()) left->requestEnd();
}

void cEm54::readParams() {
    const char* title = kVariants[variant].sheetTitle;
    auto item = [title](const char* name) { return EmShared::readSheetFloat(title, name); };
    const int32_t option = createWord0;
    // Options 0, 1 and 4 take the short range, 2, 3 and 5 the long one; another option leaves a
    // width of 0. The rectangle is relative to the mage, lower edge before upper: option 0 of the
    // first variant with its default values gives {0, -16, 190, 80}.
    float range = 0.0f;
    if (option == 0 || option == 1 || option == 4) range = item(kShortItem);
    if (option == 2 || option == 3 || option == 5) range = item(kLongItem);
    searchRect[0] = 0.0f;
    searchRect[1] = -item(kDownItem);
    searchRect[2] = range;
    searchRect[3] = item(kUpItem);
    warningTime = item(kWarningItem);
    stiffnessTime = item(kStiffnessItem);
    shellOffsetX = item(kOffsetItem);
    shellSpacing = item(kSpacingItem);
    shellCount = EmShared::readSheetInt(title, kCountItem);
    shellInterval = item(kIntervalItem);
    shellWarningTime = warningTime;
    shellLifeTime = item(kLifeItem);
    rescanWait = item(kRescanItem);
}

Em54Esh::cEm54Esh* cEm54::shell(size_t index) const { return index < shells.size() ? shells[index].get() : nullptr; }

bool cEm54::isAnimationDone() const { return getObjSeqLabel(0) == labels().stay || !isObjSeqPlaying(0); }

bool cEm54::isAnyShellActive() const {
    for (const auto& link : shells) {
        if (Em54Esh::cEm54Esh* s = link.get(); s != nullptr && s->isActive()) return true;
    }
    return false;
}

bool cEm54::hasAnyShell() const {
    for (const auto& link : shells) {
        if (link.get() != nullptr) return true;
    }
    return false;
}

void cEm54::onStartAction() { switchAction<&cEm54::coOnCreate>(this); }

void cEm54::onDead() {
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    switchAction<&cEm54::coOnDestroy>(this);
}

void cEm54::onFreezeEnd() { playObjSeq(labels().stay, 0); }

bool cEm54::canTakeDamage(DamageInfo& info) {
    if ((info.attackKind & kVeiledKind) == 0) return true;
    cEm54Veli* shield = veil();
    if (shield == nullptr || shield->veilUp == 0) return true;
    onGuardSpark(info);
    return false;
}

void cEm54::faceWithVeil(uint32_t player) {
    faceTowardsPlayer(player);
    if (cEm54Veli* shield = veil()) shield->faceTowardsPlayer(player);
}

bool cEm54::findPlayerInFront(bool mirror) {
    uint32_t player = 0;
    if (!findQualifyingPlayerIn(searchRect, mirror, player)) return false;
    faceWithVeil(player);
    return true;
}

bool cEm54::castShell(int32_t index) {
    // With the first variant's defaults, spacing 38 and offset 42, places 0, 1 and 2 lie 80, 118
    // and 156 ahead. The screen test starts from the mage's own position, not from that point.
    const float distance = static_cast<float>(index + 1) * shellSpacing + shellOffsetX;
    const QorVec3 p = getPosition();
    if (!isInScreenRange(p, distance / 2.0f, kShellHeight)) return false;
    const QorVec3 point(p.x + facingSign() * distance, p.y + kShellHeight, p.z);
    // The index counts the shells still alive, not the slots of the list: if the first shell has
    // gone, index 0 takes the second. A shell that turns the circle down, or too few shells left,
    // gives false, which ends the row in coAttack.
    int32_t place = 0;
    for (const auto& link : shells) {
        Em54Esh::cEm54Esh* s = link.get();
        if (s == nullptr) continue;
        if (place++ != index) continue;
        if (!s->startCircle(point)) return false;
        shellsActive = 1;
        // One watcher serves the whole row, so only the first circle starts it. The flag is set
        // before that, so coAttack cannot slip past its wait ahead of the watcher's first step.
        if (index == 0) startCo<&cEm54::coCheckShell>(this, kGroupPost);
        return true;
    }
    return false;
}

QorCo cEm54::coOnCreate(QorTask::QorCoArgs&) {
    if (!isOnGround()) {
        playObjSeq(labels().fall, 0);
        movement().flags |= kMoveGravity;
        while (!isOnGround()) co_await qorNextFrame();
    }
    if (cEm54Veli* shield = veil()) {
        shield->setPosition(getPosition());
        shield->raiseVeil();
    }
    playObjSeq(labels().stay, 0);
    uint32_t first = 0;
    if ((createWord0 == 4 || createWord0 == 5) && findFirstQualifyingPlayer(first)) faceWithVeil(first);
    switchAction<&cEm54::coStay>(this);
    co_return;
}

QorCo cEm54::coStay(QorTask::QorCoArgs&) {
    const bool mirror = movement().directionFlags == 1u;
    while (!findPlayerInFront(mirror)) co_await qorNextFrame();
    co_await qorNextFrame();
    switchAction<&cEm54::coAttack>(this);
    co_return;
}

QorCo cEm54::coAttack(QorTask::QorCoArgs&) {
    while (!isInScreenRange(getPosition())) co_await qorNextFrame();
    playObjSeq(labels().standby, 0);
    if (cEm54Veli* shield = veil()) {
        // From here until raiseVeil near the end the veil counts as open, so canTakeDamage lets
        // the blows it would stop through for the whole attack.
        shield->veilUp = 0;
        shield->playHalves(labels().attackVeilB, labels().attackVeil);
    }
    // The row: the first circle at once, then one each interval while the shells take them; the
    // attack comes once the warning time has passed since the first.
    int32_t cast = 0;
    float timer = shellInterval;
    bool attacked = false;
    for (;;) {
        if (timer >= shellInterval) {
            timer = 0.0f;
            if (cast >= shellCount || !castShell(cast)) break;
            ++cast;
        }
        // The time since the first circle is the intervals already passed plus the running timer.
        // With the second variant's defaults, interval 15 and warning 30, the third circle comes
        // at 30; cast is then 3 and timer 0, so (3 - 1) * 15 + 0 reaches 30 and the attack plays
        // with a fourth circle still to come.
        if (!attacked && cast > 0 && static_cast<float>(cast - 1) * shellInterval + timer >= warningTime) {
            playObjSeq(labels().attack, 0);
            attacked = true;
        }
        co_await qorNextFrame();
        timer += getDeltaTime();
    }
    // The row can end before the warning is up: the first variant's three circles at intervals of
    // 15 are over at 45, against a warning of 80. The attack animation is then played here.
    if (!attacked) {
        const float rest = warningTime - static_cast<float>(shellCount - 1) * shellInterval;
        co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), rest);
        playObjSeq(labels().attack, 0);
    }
    while (!isAnimationDone()) co_await qorNextFrame();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), stiffnessTime);
    playObjSeq(labels().attackEnd, 0);
    while (!isAnimationDone()) co_await qorNextFrame();
    while (shellsActive != 0) co_await qorNextFrame();
    playObjSeq(labels().stay, 0);
    if (cEm54Veli* shield = veil()) {
        shield->veilUp = 0;
        shield->playHalves(labels().attackVeilEnd, labels().attackVeilEnd);
    }
    // The veil is looked up again on each pass, since it may go while this coroutine is suspended.
    // A missing veil ends the wait at once.
    for (;;) {
        cEm54Veli* shield = veil();
        if (shield == nullptr || !shield->isBackPlaying()) break;
        co_await qorNextFrame();
    }
    if (cEm54Veli* shield = veil()) shield->raiseVeil();
    co_await qorCall<&QorWorkBase::waitProc>(static_cast<QorWorkBase*>(this), rescanWait);
    switchAction<&cEm54::coStay>(this);
    co_return;
}

QorCo cEm54::coCheckShell(QorTask::QorCoArgs&) {
    // If this coroutine is torn down early the flag is still cleared; otherwise coAttack or
    // coOnDestroy would go on waiting for it.
    auto cleanup = co_await qorCleanup([this] { shellsActive = 0; });
    // The first circle shows itself in the shell's own next step. Only the shells still there
    // are waited for: one that has gone never holds the mage.
    while (!isAnyShellActive() && hasAnyShell()) co_await qorNextFrame();
    while (isAnyShellActive()) co_await qorNextFrame();
    shellsActive = 0;
    co_return;
}

QorCo cEm54::coOnDestroy(QorTask::QorCoArgs&) {
    markDefeated();
    addDefeatScore();
    dropItem(0.0f, 0.0f);
    hits().flags &= static_cast<uint8_t>(~kHitActive);
    visible = 0;
    // The mage is defeated and hidden but stays in place until its running shells, told to cancel,
    // have ended and coCheckShell has cleared the flag. Only then are the shells, the veil and the
    // mage itself asked to end.
    for (const auto& link : shells) {
        if (Em54Esh::cEm54Esh* s = link.get(); s != nullptr && s->isActive()) s->cancel = 1;
    }
    while (shellsActive != 0) co_await qorNextFrame();
    for (const auto& link : shells) {
        if (Em54Esh::cEm54Esh* s = link.get()) s->requestEnd();
    }
    if (cEm54Veli* shield = veil()) shield->requestEnd();
    requestEnd();
    co_return;
}

}  // namespace Em54

namespace {
// Each name that readParams asks for needs its default here. The shell count is the one entry
// marked with true and the one read as a whole number.
void registerEm54Sheet(int32_t index) {
    using namespace Em54;
    const bool a = index == 0;
    EmShared::registerSheet(kVariants[index].sheetTitle,
                            {{kShortItem, a ? 190.0f : 160.0f},
                             {kLongItem, 392.0f},
                             {kUpItem, 80.0f},
                             {kDownItem, 16.0f},
                             {kWarningItem, a ? 80.0f : 30.0f},
                             {kStiffnessItem, a ? 85.0f : 60.0f},
                             {kOffsetItem, a ? 42.0f : 16.0f},
                             {kSpacingItem, a ? 38.0f : 32.0f},
                             {kCountItem, a ? 3.0f : 4.0f, true},
                             {kIntervalItem, 15.0f},
                             {kLifeItem, 80.0f},
                             {kRescanItem, 60.0f}});
}
}  // namespace

void registerEm54aParamSheet() { registerEm54Sheet(0); }
void registerEm54bParamSheet() { registerEm54Sheet(1); }
