/*
 * Holds a flame at the boss's shot point while flameFlag is set, then plays the end label and, if
 * asked, lays ground fires. coAttack looks the boss up through a weak pointer on each pass, so a
 * vanished boss ends the flame as a cleared flag does. spawnFires walks the map columns leftwards,
 * finds floor tops with isSolidCell and records its fires in the boss's groundFires, which keeps a
 * later breath from lighting a cell that still burns.
 */
#include "game/boss/bs01/cBs01EshBreath.h"

#include "engine/render/QorScroll.h"
#include "engine/render/QorSScrollEng.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01.h"
#include "game/boss/bs01/cBs01EshFire.h"
#include "game/boss/common/BossShared.h"
#include "game/framework/helpers/CameraHelpers.h"

namespace Bs01Esh {

namespace {
constexpr HitParam::LifeRecord kLife{5.0f, 0};
constexpr HitParam::AttackEntry kAttack[] = {{{2.0f, 2.0f, 2.0f}, 1, 0, 6.0f}};
constexpr HitParam::AttackEntry kAttackHard[] = {{{4.0f, 4.0f, 4.0f}, 1, 0, 6.0f}};
constexpr float kSoundPeriod = 11.0f;
constexpr float kCell = 16.0f;
}  // namespace

// With no engine or no scroll the cell counts as empty, so no floor is found and a laser beam is
// not stopped.
bool isSolidCell(float x, float y) {
    QorSScrollEng* engine = QorSScrollEng::instance();
    const QorScroll* scroll = engine != nullptr ? engine->getScroll() : nullptr;
    return scroll != nullptr && (scroll->getChipAttrAt(QorVec3(x, y, 0.0f)) & kSolidCellBits) != 0;
}

cBs01EshBreath::cBs01EshBreath(Bs01::cBs01* owner, const QorVec3& pos, bool fireOnEndFlag, bool hardFlag)
    : cEshWork(0, 0, 0, 0, 0), fireOnEnd(fireOnEndFlag), hard(hardFlag) {
    subKind = kShellSubKind;
    setPosition(pos);
    hits().params->lifeRecord = &kLife;
    hits().params->life = kLife.maxLife;
    hits().params->setAttackTable(hard ? kAttackHard : kAttack, 1);
    if (createObjSeq(kShellOsb, 16, 0) != nullptr) attachHitParamsToObjSeq(0);
    movement().flags &= ~(kMoveMap | kMoveSolidBoxes);
    visible = 1;
    if (owner != nullptr) movement().directionFlags = owner->movement().directionFlags;
    boss = owner;
    setOwner(owner);
    switchAction<&cBs01EshBreath::coAttack>(this);
}

cBs01EshBreath::~cBs01EshBreath() = default;

QorCo cBs01EshBreath::coAttack(QorTask::QorCoArgs&) {
    playObjSeq(Bs01Label::kFlame, 0);
    SePlayer handle;
    playSe(handle, 0x677bb505u, 0x8004, 0.0f);
    float sound = 0.0f;
    while (Bs01::cBs01* b = boss.get()) {
        if (b->flameFlag == 0) break;
        QorVec3 shot;
        setPosition(*b->getShotPos(&shot));
        sound -= getDeltaTime();
        if (sound <= 0.0f) {
            playSe(handle, 0x677a6cc1u, 0x8003, 0.0f);
            playSe(handle, 0x6779e39cu, 0x8001, 0.0f);
            // The timer starts at 0, so the sound plays on the first pass and then, at a delta of
            // 1, every 11 frames.
            sound = kSoundPeriod;
        }
        co_await qorNextFrame();
    }
    // The loop also ends when the boss is gone, and then no fires are laid.
    if (boss.get() != nullptr && fireOnEnd) spawnFires();
    playObjSeq(Bs01Label::kFlameEnd, 0);
    while (isObjSeqPlaying(0)) co_await qorNextFrame();
    requestEnd();
    co_return;
}

void cBs01EshBreath::spawnFires() {
    const QorVec3 p = getPosition();
    QorVec3 camera;
    getCameraPosition(camera);
    const float left = camera.x - kScreenRangeX;
    float x = p.x;
    if (x < left) return;
    while (x >= left) {
        const float h = p.y + 8.0f;
        bool wasEmpty = !isSolidCell(x, h);
        for (int probe = 1; probe <= 3; ++probe) {
            const float y = h - kCell * static_cast<float>(probe);
            const bool solid = isSolidCell(x, y);
            // A floor top is an empty probe with a solid one below it. With p.y 100, h is 108 and
            // the probes are at 92, 76 and 60; if 76 is the first solid one, row is 4 and the fire
            // stands at 80. A column can give two fires when a gap separates two floors.
            if (wasEmpty && solid) {
                const int32_t column = static_cast<int32_t>(x / kCell);
                const int32_t row = static_cast<int32_t>(y / kCell);
                // Snaps x to the middle of its column, and the walk goes on from there: 205
                // becomes 200, and the next column is probed at 184.
                x = static_cast<float>(column) * kCell + 8.0f;
                const QorVec3 at(x, static_cast<float>(row + 1) * kCell, p.z);
                const uint32_t key = static_cast<uint32_t>(row) * 65536u + static_cast<uint32_t>(column);
                Bs01::cBs01* b = boss.get();
                // Testing count first keeps the lookup from adding an entry. An entry whose fire
                // has ended counts as not burning and is overwritten below.
                const bool burning = b != nullptr && b->groundFires.count(key) != 0 && b->groundFires[key].get() != nullptr;
                if (!burning && BossShared::hasSceneLayer(kShellLayer)) {
                    cBs01EshFire::SPtr fire(new cBs01EshFire(b, at, hard));
                    addToSceneLayer(fire.get(), kShellLayer, nullptr);
                    if (b != nullptr) b->groundFires[key] = QorTWeakPointer<cEshWork>(fire);
                }
                wasEmpty = false;
            } else {
                wasEmpty = !solid;
            }
        }
        x -= kCell;
    }
}

}  // namespace Bs01Esh
