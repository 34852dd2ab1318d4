/*
 * Runs a boss life bar built from four sprite parts, with its behaviour split into coroutines.
 * Opening slides the parts in with empty bars, setting up fills them to the life ratio, and that
 * action then hands over to coActionStay, which follows the boss until another action replaces it.
 * startAction raises kBusy before it switches and each of the four actions lowers it at its end,
 * so a caller can wait on isBusy between steps. The life is read afresh through a weak pointer to
 * the boss, and both bars get their length through setBarScale.
 */
#include "game/hud/HudBossGauge.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/QorSSoundEngPlayer.h"
#include "game/hud/HudParts.h"
#include "game/hud/cTaskComponent.h"

#include <algorithm>

namespace HudBossGauge {
namespace {

// The values index the rows of kLabelNames, so both must keep the same order; the column there is
// the style.
enum LabelRow { kOn = 0, kUp, kDamage, kUnder, kOut, kRowCount };
const char* const kLabelNames[kRowCount][2] = {
    {"BossGauge01_On", "BossGauge02_On"},         {"BossGauge01_Up", "BossGauge02_Up"},
    {"BossGauge01_Damage", "BossGauge02_Damage"}, {"BossGauge01_Under", "BossGauge02_Under"},
    {"BossGauge01_Out", "BossGauge02_Out"},
};

// Hashes of the label names, worked out once when labels() first builds its static table.
struct Labels {
    uint32_t hashes[kRowCount][2];
    Labels() {
        for (int row = 0; row < kRowCount; ++row) {
            for (int s = 0; s < 2; ++s) hashes[row][s] = hashName(kLabelNames[row][s]);
        }
    }
};
const Labels& labels() {
    static const Labels table;
    return table;
}

constexpr uint32_t kFillCue = 0x98ba9685u;
constexpr uint16_t kFillBank = 0x8004;
// Cue and bank are paired by index: tick i plays kTickCues[i] from kTickBanks[i].
constexpr uint32_t kTickCues[2] = {0x98bb2037u, 0x98bb1faau};
constexpr uint16_t kTickBanks[2] = {0x8006, 0x8005};
constexpr QorColor4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr QorColor4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr QorColor4 kNoAdd{0.0f, 0.0f, 0.0f, 0.0f};
constexpr QorColor4 kWhiteAdd{1.0f, 1.0f, 1.0f, 0.0f};

// An empty handle counts as not playing, so the waits at the end of coActionSetUp pass at once if
// no tick was started.
bool playing(const cWork::SePlayer& handle) { return handle && handle->isPlaying(); }

} // namespace

cBody::cBody() {
    for (uint32_t part = kUnderPart; part <= kUpPart; ++part) createObjSeq(HudParts::kSpriteFile, kRenderPass, part);
    visible = 0;
    setPosition(QorVec3());
}

cBody::~cBody() { boss.reset(); }

// Any style other than 1 takes the first column.
uint32_t cBody::label(int which) const { return labels().hashes[which][style == 1 ? 1 : 0]; }

void cBody::setBoss(cHitWork* work) {
    boss.reset();
    if (work != nullptr) boss = work;
}

float cBody::getLifeRatio() {
    const cHitWork* work = boss.get();
    const HitParam::cHitParams* hits = work != nullptr ? work->getHitParams() : nullptr;
    if (hits == nullptr) return 0.0f;
    // A work without a life record has no maximum to measure against.
    const float maximum = hits->lifeRecord != nullptr ? std::max(hits->lifeRecord->maxLife, 0.0f) : 0.0f;
    // Life below zero counts as zero, so the ratio is not negative: 250 of 1000 gives 0.25, -5 of
    // 1000 gives 0.
    const float life = std::max(hits->life, 0.0f);
    return maximum > 0.0f ? life / maximum : 0.0f;
}

// A ratio of 0.5 stays 0.5, 0.01 is raised to 0.03125, and 0 or less gives 0.
float cBody::barLength(float ratio) { return ratio > 0.0f ? std::max(ratio, kLeastLivingLength) : 0.0f; }

void cBody::setBarScale(uint32_t partKey, float x) { HudParts::setScaleX(*this, partKey, barLength(x)); }

// switchAction takes the coroutine as a template argument, so the member pointer is matched
// against the candidates here. A new action needs its own branch, since whatever is not matched
// runs coActionSetUp.
void cBody::startAction(QorCo (cBody::*action)(QorCoArgs&)) {
    stateFlags |= kBusy;
    if (action == &cBody::coActionOpen) switchAction<&cBody::coActionOpen>(this);
    else if (action == &cBody::coActionClose) switchAction<&cBody::coActionClose>(this);
    else if (action == &cBody::coActionInit) switchAction<&cBody::coActionInit>(this);
    else switchAction<&cBody::coActionSetUp>(this);
}

void cBody::open() { startAction(&cBody::coActionOpen); }

void cBody::close() { startAction(&cBody::coActionClose); }

void cBody::init() { startAction(&cBody::coActionInit); }

void cBody::setUp() { startAction(&cBody::coActionSetUp); }

QorCo cBody::coActionOpen(QorCoArgs&) {
    visible = 1;
    // Indexed by part key: part 2, the life bar, plays the kOn label.
    const int rows[4] = {kUnder, kDamage, kOn, kUp};
    for (uint32_t part = kUnderPart; part <= kUpPart; ++part) {
        setObjSeqVisible(true, part);
        playObjSeq(label(rows[part]), part);
    }
    setBarScale(kDamagePart, 0.0f);
    setBarScale(kLifePart, 0.0f);
    setPosition({kSlideDistance, 0.0f, 0.0f});
    // Starting 158 to the right and moving by -158 over 10 frames, the gauge comes to rest at 0.
    motion.startMove(QorObjMotion::kPositionX, QorObjMotion::kDecelerate, 0, -kSlideDistance, kSlideFrames);
    while (motion.hasTrack(QorObjMotion::kPositionX)) {
        motion.update(cTaskComponent::frameStep());
        motion.setPosition(motion.position() + motion.displacement());
        co_await qorNextFrame();
    }
    stateFlags &= ~kBusy;
    co_return;
}

QorCo cBody::coActionSetUp(QorCoArgs&) {
    auto cleanup = co_await qorCleanup([this] {
        ticks[0] = nullptr;
        ticks[1] = nullptr;
    });
    SePlayer fill;
    playSe(fill, kFillCue, kFillBank, 0.0f);
    fill = nullptr;
    float elapsed = 0.0f;
    float tick = kTickFrames;
    while (elapsed <= kFillFrames) {
        const float dt = getDeltaTime();
        elapsed += dt;
        tick -= dt;
        // The ratio is read each frame, so a loss during the fill shows at once. A boss at half
        // life has a bar of 0.25 after 30 frames; the cap at 1 covers the last pass, where elapsed
        // runs beyond 60.
        const float x = getLifeRatio() * std::min(elapsed / kFillFrames, 1.0f);
        setBarScale(kDamagePart, x);
        setBarScale(kLifePart, x);
        // With a step of 1 this comes true on frames 4, 8 and so on up to 60, which makes 15
        // ticks.
        if (tick <= 0.0f) {
            tick = kTickFrames;
            for (int i = 0; i < 2; ++i) playSe(ticks[i], kTickCues[i], kTickBanks[i], 0.0f);
        }
        co_await qorNextFrame();
    }
    setBarScale(kDamagePart, getLifeRatio());
    setBarScale(kLifePart, getLifeRatio());
    while (playing(ticks[0])) co_await qorNextFrame();
    while (playing(ticks[1])) co_await qorNextFrame();
    // Still busy until the last ticks have ended, so whoever waits for the fill also waits for its
    // sound.
    stateFlags &= ~kBusy;
    stopCoroutines(kGroupAction2);
    // Runs in an action group, so the next open, close, init or setUp ends its endless loop.
    startCo<&cBody::coActionStay>(this, kGroupAction);
    co_return;
}

// shownRatio is the length of the life bar and trailRatio that of the trail. holdTimer delays the
// shrinking of the trail, and flashPhase is 1 for black, 2 for white and 0 for no flash.
QorCo cBody::coActionStay(QorCoArgs&) {
    // The loop below does not end by itself, so a flash cut short by another action has its
    // colours put back here.
    auto cleanup = co_await qorCleanup([this] {
        seqTransform.localMatrix.setIdentity();
        if (QorObjSeq* bar = getObjSeq(kLifePart)) {
            bar->addColor = kNoAdd;
            bar->modColor = kWhite;
        }
    });
    float shownRatio = getLifeRatio();
    float trailRatio = shownRatio;
    float holdTimer = 0.0f;
    float flashTimer = 0.0f;
    int flashPhase = 0;
    for (;;) {
        const float dt = getDeltaTime();
        QorObjSeq* bar = getObjSeq(kLifePart);
        const float ratio = getLifeRatio();
        // A gain counts as a change too and flashes as well; the trail then ends up shorter than
        // the life bar and stays there.
        if (ratio != shownRatio) {
            // A trail already pending keeps the length from before the first loss.
            if (holdTimer == 0.0f) {
                trailRatio = shownRatio;
                setBarScale(kDamagePart, trailRatio);
            }
            // Each change starts the wait again. From 0.8 to 0.6 and on to 0.5 within the hold,
            // the trail stays at 0.8 until 60 frames after the second loss.
            holdTimer = kTrailHold;
            setBarScale(kLifePart, ratio);
            shownRatio = ratio;
            flashTimer = kFlashFrames;
            flashPhase = 1;
            if (bar != nullptr) {
                bar->addColor = kNoAdd;
                bar->modColor = kBlack;
            }
        }
        if (holdTimer > 0.0f) {
            // Clamped to exactly zero, because the test for a pending trail compares with 0.
            holdTimer = std::max(holdTimer - dt, 0.0f);
        } else if (trailRatio > shownRatio) {
            // A fixed step per pass, whatever dt is: from 0.8 down to 0.5 takes 39 passes.
            trailRatio = std::max(trailRatio - kTrailStep, shownRatio);
            setBarScale(kDamagePart, trailRatio);
        }
        seqTransform.localMatrix.setIdentity();
        // The timer already runs in the frame of the change. With a step of 1 the bar is black in
        // that frame and the next, white for the three after them, and back to normal in the
        // sixth.
        if (flashTimer > 0.0f) {
            flashTimer -= dt;
            if (flashTimer <= 0.0f) {
                if (flashPhase == 1) {
                    flashTimer = kFlashFrames;
                    flashPhase = 2;
                    if (bar != nullptr) bar->addColor = kWhiteAdd;
                } else {
                    flashTimer = 0.0f;
                    flashPhase = 0;
                    if (bar != nullptr) bar->addColor = kNoAdd;
                }
                if (bar != nullptr) bar->modColor = kWhite;
            }
        }
        co_await qorNextFrame();
    }
    co_return;
}

QorCo cBody::coActionClose(QorCoArgs&) {
    for (uint32_t part = kUnderPart; part <= kLifePart; ++part) setObjSeqVisible(false, part);
    playObjSeq(label(kOut), kUpPart);
    for (;;) {
        const QorObjSeq::QorPlayer* player = getObjSeqPlayer(kUpPart);
        // A part without a player has nothing to wait for; without this test the action would stay
        // busy.
        if (player == nullptr || player->ended != 0) break;
        co_await qorNextFrame();
    }
    stateFlags &= ~kBusy;
    visible = 0;
    co_return;
}

QorCo cBody::coActionInit(QorCoArgs&) {
    setPosition(QorVec3());
    // Back to the first label set, so a caller that wants the other one must set style after this
    // has run and before coActionOpen reads it.
    style = 0;
    boss.reset();
    visible = 0;
    for (uint32_t part = kUnderPart; part <= kUpPart; ++part) setObjSeqVisible(false, part);
    stateFlags &= ~kBusy;
    co_return;
}

} // namespace HudBossGauge
