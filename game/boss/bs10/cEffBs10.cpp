/*
 * Builds the room's effects and drives the lasting ones by coroutines. The create functions and
 * the sofa's break put new effects on the effect layer, which then holds them; callers get a
 * borrowed pointer, or null when the layer is absent. The fight steers them from outside: the
 * shell polls shotRequest, while the smoke and the screen effect switch to an ending action that
 * lets the animation finish before requesting the end. Sofa pieces need no action and move by
 * their motion tracks alone.
 */
#include "game/boss/bs10/cEffBs10.h"

#include <cfloat>

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "game/boss/cLabelWord.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/GameRandom.h"

namespace EffBs10 {

namespace {

constexpr cLabelWord kShellStart{"energy_shell_start"};
constexpr cLabelWord kShellStay{"energy_shell_stay"};
constexpr cLabelWord kShellCharge{"energy_shell_charge"};
constexpr cLabelWord kShellShot{"energy_shell_shot"};
constexpr cLabelWord kDarkWide{"dark_energy_wide"};
constexpr cLabelWord kSmoke{"poison_smoke"};
constexpr cLabelWord kSofa{"sofa"};
constexpr cLabelWord kSofaPieces[3] = {"sofa_00", "sofa_01", "sofa_02"};

struct Cue {
    uint32_t id;
    uint32_t bank;
};
constexpr Cue kFormCues[] = {{0xfc933d10u, 0x8003}, {0xfc948554u, 0x8004}, {0xfc92b3ebu, 0x8001}};
constexpr Cue kShotCues[] = {{0x6e8e5788u, 0x8002}, {0x6e8e5815u, 0x8003}, {0x6e8fa059u, 0x8004}, {0x6e8dcef0u, 0x8001}};
constexpr Cue kLandCues[] = {{0x48d6a476u, 0x8002}, {0x48d6a503u, 0x8003}, {0x48d7ed47u, 0x8004}, {0x48d61bdeu, 0x8001}};

template <size_t N>
void playCues(cWork& work, const Cue (&cues)[N]) {
    for (const Cue& c : cues) {
        cWork::SePlayer dropped;
        work.playSe(dropped, c.id, c.bank, 0.0f);
    }
}

bool partRunning(const cWork& work, uint32_t part) {
    return work.getObjSeqPlayer(part) != nullptr && work.isObjSeqPlaying(part);
}

// The local pointer owns the new effect until the layer has taken it. Without the layer the effect
// is released on return and the caller gets null, so every result needs a check.
template <class T>
T* addEffect(T* made) {
    typename T::SPtr keep(made);
    if (!BossShared::hasSceneLayer(kEffectLayer)) return nullptr;
    cWork::addToSceneLayer(made, kEffectLayer, nullptr);
    return made;
}

// A place from min to max drawn from the game generator, as the application draws it.
float drawRange(float min, float max) {
    // Scales the 32-bit draw to a fraction of the range: 0x80000000 is one half, which for 0 to
    // 256 gives 128. Draws near the top round up in float, so max itself can come out.
    const uint32_t w = QorRand::game().next();
    return static_cast<float>(w) * 0x1p-32f * (max - min) + min;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Energy shell

cEffBs10* cEffBs10::create(QorVec3 pos) { return addEffect(new cEffBs10(pos)); }

cEffBs10::cEffBs10(const QorVec3& pos) : cEffWork(0, 0, 0, 0) {
    setPosition(pos);
    createObjSeq(kOsbName, 20, 0);
    movement().flags |= kMoveMap;
    movement().body = {0.0f, 0.0f, 128.0f, 32.0f, 4, 4, 0};
    switchAction<&cEffBs10::coActEnergyShell>(this);
}

cEffBs10::~cEffBs10() = default;

// The hover time starts to run once the forming animation is over. A request made while the shell
// is still forming is kept in shotRequest and skips the hover loop altogether.
QorCo cEffBs10::coActEnergyShell(QorTask::QorCoArgs&) {
    float countdown = kHoverFrames;
    QorTSharedPointer<QorCoArgscoLoopSound> hum;
    playCues(*this, kFormCues);
    playObjSeq(kShellStart, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    playObjSeq(kShellStay, 0);
    hum = startCo<&cEffBs10::coLoopSound>(
        this, kGroupAction,
        std::vector<Sound>{{0x954448beu, 0x8001}, {0x9545cf3fu, 0x8007}, {0x9546a34cu, 0x8005}, {0x9546a3d9u, 0x8006}},
        kHumInterval);
    bool charged = false;
    while (shotRequest == kShotWait) {
        if (countdown > 0.0f) {
            countdown -= getDeltaTime();
        } else if (!charged) {
            // Latched so that the charge animation starts once and is not restarted on each
            // further frame of waiting.
            charged = true;
            playObjSeq(kShellCharge, 0);
        }
        co_await qorNextFrame();
    }
    // The hum runs as its own coroutine and reads this flag when it next resumes. It has to be
    // raised before the pointer is dropped, since that is the only handle to the loop here.
    hum->stop = 1;
    hum = nullptr;
    if (shotRequest != kShotFire) {
        requestEnd();
        co_return;
    }
    playCues(*this, kShotCues);
    playObjSeq(kShellShot, 0);
    motion.startMove(QorObjMotion::kPositionY, 4, 0, -16.0f, 4.0f);
    while (!isOnGround()) co_await qorNextFrame();
    motion.stopMove(QorObjMotion::kPositionY);
    const QorVec3 p = getPosition();
    // The wave is drawn from a point 48 below where the shell came to rest.
    setPosition(QorVec3(p.x, p.y - 48.0f, p.z));
    playCues(*this, kLandCues);
    playObjSeq(kDarkWide, 0);
    while (partRunning(*this, 0)) co_await qorNextFrame();
    co_return;
}

// Sounds at once, as the countdown starts at 0, then at every interval. The stop flag is tested
// before the sounds, so no further hum follows a stop. Muting skips the sounds but keeps the
// rhythm running.
QorCo cEffBs10::coLoopSound(QorCoArgscoLoopSound& args) {
    float countdown = 0.0f;
    for (;;) {
        if (args.stop != 0) co_return;
        if (countdown <= 0.0f) {
            if (loopSoundMuted == 0) {
                for (const Sound& s : args.sounds) {
                    cWork::SePlayer dropped;
                    playSe(dropped, s.id, s.bank, 0.0f);
                }
            }
            // Added, not assigned, so the overshoot carries over: a countdown of -1 becomes 32
            // with an interval of 33, and the average spacing holds.
            countdown += args.interval;
        }
        countdown -= getDeltaTime();
        co_await qorNextFrame();
    }
}

// ---------------------------------------------------------------------------------------------
// Poison floor

cEffBs10Poison* cEffBs10Poison::create(QorVec3 pos) { return addEffect(new cEffBs10Poison(pos)); }

cEffBs10Poison::cEffBs10Poison(const QorVec3& pos) : cEffWork(0, 0, 0, 0) {
    setPosition(pos);
    for (uint32_t i = 0; i < kPuffs; ++i) createObjSeq(kOsbName, 12, i);
    switchAction<&cEffBs10Poison::coActStay>(this);
}

// Replacing coActStay stops new puffs from starting; coActEnd then lets those already in the air
// play out.
void cEffBs10Poison::startEnd() { switchAction<&cEffBs10Poison::coActEnd>(this); }

QorCo cEffBs10Poison::coActStay(QorTask::QorCoArgs&) {
    {
        const QorVec3 p = getPosition();
        setPosition(QorVec3(p.x, findFloorY(), p.z));
    }
    for (;;) {
        for (uint32_t i = 0; i < kPuffs; ++i) {
            // Nine puffs in a hundred are left out.
            if (randomInt(100) <= 90) {
                // Spreads the puffs from -128 to 128 about the effect's own position.
                const float x = drawRange(0.0f, 256.0f) - 128.0f;
                if (QorMatrix* m = getObjSeqParams(i)) m->setTranslation(QorVec3(x, 0.0f, 0.0f));
                playObjSeq(kSmoke, i);
            }
            // Waited for a left-out puff too, so it leaves a gap in the rhythm. A full round takes
            // three waits of 31, or 93, and one frame more.
            co_await qorCall<&QorWorkBase::waitProc>(this, 31.0f);
        }
        co_await qorNextFrame();
    }
}

QorCo cEffBs10Poison::coActEnd(QorTask::QorCoArgs&) {
    cEffBs10Poison* self = this;
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    // The parts play at the same time, so waiting on them in turn lasts only as long as the
    // slowest.
    for (uint32_t i = 0; i < kPuffs; ++i)
        while (partRunning(*this, i)) co_await qorNextFrame();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Screen effect

cEffBs10ScreenEff* cEffBs10ScreenEff::create(int32_t kind, QorVec3 pos) { return addEffect(new cEffBs10ScreenEff(kind, pos)); }

cEffBs10ScreenEff::cEffBs10ScreenEff(int32_t kind, const QorVec3& pos) : cEffWork(kind, 0, 0, 0) {
    setPosition(pos);
    createObjSeq(kind == 0 ? "Fade.osb" : kFlashBackOsb, 27, 0);
    playObjSeq(hashName(kind == 0 ? "Tate_Out" : "Demo_FlashBack"), 0);
    if (kind != 0) {
        cWork::SePlayer dropped;
        playSe(dropped, 0x38123f6cu, 0x8003, 0.0f);
        playSe(dropped, 0x3811b647u, 0x8001, 0.0f);
    }
    switchAction<&cEffBs10ScreenEff::coActStay>(this);
}

bool cEffBs10ScreenEff::isPlaying() const { return partRunning(*this, 0); }

void cEffBs10ScreenEff::startEnd() { switchAction<&cEffBs10ScreenEff::coActEnd>(this); }

// Requests no end when the animation is over: the effect stays until startEnd, and isPlaying tells
// the caller when the picture has run out.
QorCo cEffBs10ScreenEff::coActStay(QorTask::QorCoArgs&) {
    while (partRunning(*this, 0)) co_await qorNextFrame();
    co_return;
}

QorCo cEffBs10ScreenEff::coActEnd(QorTask::QorCoArgs&) {
    cEffBs10ScreenEff* self = this;
    auto cleanup = co_await qorCleanup([self] { self->requestEnd(); });
    playObjSeq(hashName("Tate_In"), 0);
    while (partRunning(*this, 0)) co_await qorNextFrame();
    co_return;
}

// ---------------------------------------------------------------------------------------------
// Sofa

cEffBs10Sofa::cEffBs10Sofa(const QorVec3& pos) : cEffWork(0, 0, 0, 0) {
    setPosition(pos);
    createObjSeq(kOsbName, 11, 0);
    playObjSeq(kSofa, 0);
}

// The sofa is hidden, not ended. Its pieces start 48 to the left, in the middle and 48 to the
// right, and take over its group label. Each call throws three more, so call it once.
void cEffBs10Sofa::breakSofa() {
    visible = 0;
    const QorVec3 p = getPosition();
    for (int32_t i = 0; i < 3; ++i) {
        const float dx = -48.0f + 48.0f * static_cast<float>(i);
        addEffect(new cEffBs10SofaPiece(QorVec3(p.x + dx, p.y, p.z), i, getGroupLabel()));
    }
}

cEffBs10SofaPiece::cEffBs10SofaPiece(const QorVec3& pos, int32_t index, uint32_t labelWord) : cEffWork(index, 0, 0, 0) {
    setGroupLabel(labelWord != 0 ? labelWord : defaultGroupLabel());
    setPosition(pos);
    createObjSeq(kOsbName, 14, 0);
    playObjSeq(kSofaPieces[index >= 0 && index < 3 ? index : 0], 0);
    if (QorObjMotion::Track* track = motion.insertTrack(QorObjMotion::kPositionX)) {
        // Pieces 0, 1 and 2 get speeds of -1, 0 and 1; without acceleration and with the largest
        // float as duration, the drift stays constant and does not run out.
        track->speed = static_cast<float>(index - 1);
        track->acceleration = 0.0f;
        track->elapsed = 0.0f;
        track->duration = FLT_MAX;
    }
    motion.startMove(QorObjMotion::kPositionY, 6, 0, 8.0f, 8.0f);
    movement().outOfRangeX = 64.0f;
    movement().outOfRangeY = 64.0f;
}

}  // namespace EffBs10
