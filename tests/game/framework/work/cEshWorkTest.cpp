// The enemy-shell base: its hit words, the shell group, the owner watch and the guard rule; and
// the move direction that shells and their effects read.
#include "game/framework/work/cEshWork.h"

#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/framework/work/cWorkGroup.h"
#include "tests/game/framework/work/cRecordingHitWork.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// Checks how an enemy shell sets itself up, notices that it has no owner and breaks on a strong
// guard, and how a hit work derives its move direction. The probe shell's two hooks just count,
// which shows how often the base calls them and in which frame. The owner test drives shells
// through the harness's layers and steps, while the guard test calls the hit hook directly, with
// no collision run.
class cWorkTestShell : public cEshWork {
public:
    using SPtr = QorTSharedPointer<cWorkTestShell>;
    cWorkTestShell() : cEshWork(0, 0, 0, 0, 0) {}
    void onOwnerLost() override {
        ++lost;
        // The test writes frame before each step, so this holds the step in which the hook last
        // ran.
        lostAtFrame = frame;
    }
    void onBrokenByGuard() override { ++broken; }
    int lost = 0;
    int broken = 0;
    int lostAtFrame = -1;
    int frame = 0;
};

TEST(cEshWork, AShellIsAnEnemyShellThatSpikesNeverHurt) {
    cWorkTestShell shell;
    cEshWork labelled(0, 0, 0, 0, hashName("LAYER_B"));
    EXPECT_EQ(shell.getWorkKind(), 4u);
    EXPECT_EQ(shell.getGroupLabel(), hashName("ESHWORK_DEFAULT"));
    EXPECT_EQ(labelled.getGroupLabel(), hashName("LAYER_B"));
    EXPECT_EQ(shell.hits().attackMask, 1u);
    EXPECT_EQ(shell.hits().ownGroupBits, 4u);
    EXPECT_EQ(shell.getHitParams()->attackKey, 2u);
    EXPECT_EQ(shell.getHitParams()->damageKey, 2u);
    EXPECT_EQ(shell.hits().flags & 7u, 7u);
    for (uint32_t flags : {0u, 1u, 2u}) EXPECT_FALSE(shell.isHurtBySpike(flags));
}

TEST(cEshWork, AShellWatchesItsOwnerFromItsFirstFrame) {
    cGameHarness h;
    cWorkTestShell::SPtr orphan(new cWorkTestShell), owned(new cWorkTestShell);
    cWork::SPtr owner(new cWork(0, 0, 0, 0));
    h.addToLayer(owner.get(), 10);
    owned->setOwner(owner.get());
    EXPECT_EQ(owned->getOwner(), owner.get());
    h.addToLayer(orphan.get(), 14);
    h.addToLayer(owned.get(), 14);
    Work::cWorkGroup* group = Work::getWorkGroup(Work::cWorkGroup::kEnemyShells);
    // Adding a shell to a layer does not yet put it in the group. The first step does, hence 0
    // here and 2 after frame 1.
    EXPECT_EQ(group->size(), 0u);
    for (int frame = 1; frame <= 10; ++frame) {
        orphan->frame = owned->frame = frame;
        if (frame == 5) owner->requestEnd();
        h.step();
        if (frame == 1) {
            EXPECT_EQ(group->size(), 2u);
        }
        if (frame == 5) owner = nullptr;
    }
    EXPECT_EQ(orphan->lost, 1);
    EXPECT_EQ(orphan->lostAtFrame, 1);
    EXPECT_EQ(owned->lost, 1);
    EXPECT_LE(owned->lostAtFrame, 6);
    EXPECT_EQ(group->size(), 2u);
}

TEST(cEshWork, AStrongBurningGuardBreaksAShellWithALifeRecord) {
    const HitParam::LifeRecord record{5.0f, 0};
    struct Case {
        float power;
        bool withRecord;
        uint32_t character;
        int broken;
    };
    // A power equal to the record's 5 already breaks the shell and 4 does not. The two cases at 50
    // show that power alone is not enough without a life record or with character 0.
    for (const Case& c : {Case{5.0f, true, 6, 1}, Case{4.0f, true, 6, 0}, Case{50.0f, false, 6, 0}, Case{50.0f, true, 0, 0}}) {
        cGameHarness h;
        h.links.burningPower = c.power;
        cWorkTestShell::SPtr shell(new cWorkTestShell);
        shell->getHitParams()->lifeRecord = c.withRecord ? &record : nullptr;
        cRecordingHitWork::Log log;
        cRecordingHitWork::SPtr guard(new cRecordingHitWork("G", log, cWork::kKindPlayer, 1, 0xe, 1));
        guard->subKind = c.character;
        AttackInfo info;
        info.other = guard.get();
        shell->onHitGuard(info);
        EXPECT_EQ(shell->broken, c.broken) << c.power << " " << c.withRecord << " " << c.character;
    }
}

TEST(cHitWork, TheMoveDirectionIsDownOnGroundElseTheUnitVelocity) {
    cGameHarness h;
    cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
    h.addToLayer(work.get(), 10);
    struct Case {
        float vx, vy;
        bool ground;
        QorVec3 expect;
    };
    // (3, 4) has length 5, which gives (0.6, 0.8); on the ground the same speed is ignored. A
    // speed of 1e-7 counts as none, so the result is zero and not (1, 0, 0).
    const Case cases[] = {
        {3.0f, 4.0f, true, {0, -1, 0}},
        {3.0f, 4.0f, false, {0.6f, 0.8f, 0}},
        {0.0f, -2.0f, false, {0, -1, 0}},
        {1.0e-7f, 0.0f, false, {0, 0, 0}},
        {0.0f, 0.0f, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        work->setSpeed(QorObjMotion::kPositionX, c.vx, QorObjMotion::kNeverEnds);
        work->setSpeed(QorObjMotion::kPositionY, c.vy, QorObjMotion::kNeverEnds);
        h.step();
        // Set after the step, so that nothing the step does to the flag can change what the read
        // sees.
        if (c.ground) work->movement().flags |= cHitWork::kMoveOnGround;
        else work->movement().flags &= ~cHitWork::kMoveOnGround;
        // Starting from 9s exposes a call that leaves the vector unwritten, even where zero is
        // expected.
        QorVec3 out(9, 9, 9);
        work->getMoveDirection(out);
        EXPECT_FLOAT_EQ(out.x, c.expect.x) << c.vx << ", " << c.vy;
        EXPECT_FLOAT_EQ(out.y, c.expect.y) << c.vx << ", " << c.vy;
        EXPECT_EQ(out.z, 0.0f);
    }
}

} // namespace
