// The thin bases: gimmick, player body, player shell, item, HUD widget and sub-screen; the player
// shells by key and their hit rules; the gimmicks' sync timers and sheet list.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/framework/sheets/GimmickParamSheets.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/helpers/SyncTimers.h"
#include "game/framework/work/cGmkWork.h"
#include "game/framework/work/cHudWork.h"
#include "game/framework/work/cItmWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/framework/work/cPlWork.h"
#include "game/framework/work/cPshWork.h"
#include "game/framework/work/cSubWork.h"
#include "tests/support/game/cGameHarness.h"

namespace {

// One row of expected values. The work pointer is borrowed from a smart pointer in the test body,
// so a row must not outlive that pointer.
struct BaseRow {
    const char* name;
    cHitWork* work;
    uint32_t kind;
    uint32_t label;
    uint32_t attackMask;
    uint32_t ownBits;
    uint32_t attackKey;
    uint32_t damageKey;
    uint32_t hitFlags;
    bool callback;
};

TEST(WorkBases, KindsLabelsAndHitGroups) {
    cGameHarness h;
    cGmkWork::SPtr gimmick(new cGmkWork(0, 0, 0, 0, 0, 5));
    cGmkWork::SPtr placed(new cGmkWork(0, 0, 0, 0, hashName("LAYER_G"), 5));
    cPlWork::SPtr player(new cPlWork(9, 1, 9, 9));
    cPshWork::SPtr shell(new cPshWork(3, 4, 9, 9, true, 6));
    cItmWork::SPtr item(new cItmWork(1, 2, 3, 0));
    // The default label is read from a plain cWork, so the rows that use it follow the base class
    // instead of repeating a literal.
    const uint32_t defaultLabel = cWork(0, 0, 0, 0).getGroupLabel();
    const uint32_t itemKeys[2] = {item->getHitParams()->attackKey, item->getHitParams()->damageKey};

    // The masks work as a pair: an attacker's attackMask is tested against the other side's
    // ownGroupBits. The player's 0xe shares bit 8 with a gimmick, and a gimmick's 1 shares bit 1
    // with both the player and the player shell, but 0xe and 1 share nothing, so player and shell
    // do not meet each other.
    const BaseRow rows[] = {
        {"gimmick", gimmick.get(), 6, hashName("GMKWORK_DEFAULT"), 1, 8, 5, 5, 7, true},
        {"placed gimmick", placed.get(), 6, hashName("LAYER_G"), 1, 8, 5, 5, 7, true},
        {"player", player.get(), 0, defaultLabel, 0xe, 1, 1, 1, 7, true},
        {"player shell", shell.get(), 3, hashName("PSHWORK_DEFAULT"), 0xe, 1, 6, 6, 7, true},
        {"item", item.get(), 7, hashName("ITMWORK_DEFAULT"), 0, 0, itemKeys[0], itemKeys[1], 0, false},
    };
    for (const BaseRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.work->getWorkKind(), row.kind);
        EXPECT_EQ(row.work->getGroupLabel(), row.label);
        EXPECT_EQ(row.work->hits().attackMask, row.attackMask);
        EXPECT_EQ(row.work->hits().ownGroupBits, row.ownBits);
        EXPECT_EQ(row.work->getHitParams()->attackKey, row.attackKey);
        EXPECT_EQ(row.work->getHitParams()->damageKey, row.damageKey);
        EXPECT_EQ(row.work->hits().flags & 7u, row.hitFlags);
        // target() gives null unless the stored callable is exactly this function pointer type, so
        // the null test must come before the dereference. A row with callback false accepts an
        // empty callback as well as a different one.
        const auto* target = row.work->getHitParams()->callback.target<void (*)(QorSHitEng::QorHitParams&, QorSHitEng::ContactMap&)>();
        EXPECT_EQ(target != nullptr && *target == &cHitWork::standardHitCallback, row.callback);
    }
    // The player index is the body's second creation word; the shell keeps its first two.
    EXPECT_EQ(player->createWord0, 0);
    EXPECT_EQ(player->getPlayerIndex(), 1u);
    EXPECT_EQ(shell->createWord0, 3);
    EXPECT_EQ(shell->createWord1, 4);
    EXPECT_EQ(shell->createWord2, 0);
    EXPECT_EQ(shell->vibrateOnHit, 1u);
    EXPECT_EQ(shell->hitRule, 0u);
    EXPECT_EQ(shell->getFrozenRenderPass(), 17);
    EXPECT_EQ(item->createWord0, 0);
    // The item's third constructor argument lands in word 3, while its first, 1, is not kept in
    // word 0.
    EXPECT_EQ(item->createWord3, 3);

    cHudWork::SPtr hud(new cHudWork);
    cSubWork::SPtr sub(new cSubWork);
    EXPECT_EQ(hud->getWorkKind(), 8u);
    EXPECT_EQ(sub->getWorkKind(), 9u);
    EXPECT_EQ(hud->getGroupLabel(), defaultLabel);
    EXPECT_EQ(sub->getGroupLabel(), defaultLabel);

    // The player's defaults before a body overrides them.
    EXPECT_FALSE(player->canStartDemo());
    EXPECT_FALSE(player->isDemoMode());
    EXPECT_FALSE(player->hasDemoCommand());
    // A posted request is the events' walk: the stick's x held at the value for the frames.
    player->postRequest(-1.0f, 12.0f);
    // Stops the test here if nothing was queued, because front() on an empty container is
    // undefined.
    ASSERT_EQ(player->requests.size(), 1u);
    EXPECT_EQ(player->requests.front().kind, 0u);
    EXPECT_EQ(player->requests.front().index, 0u);
    EXPECT_EQ(player->requests.front().value, -1.0f);
    EXPECT_EQ(player->requests.front().duration, 12.0f);
    EXPECT_EQ(player->requests.front().elapsed, 0.0f);
}

// A shell factory that notes, for each shell it makes, whether the key's previous shell had
// already been told to end.
struct Shells {
    // The lambda captures this, so the object must stay at its address and alive for as long as
    // shells are fired through the harness.
    explicit Shells(cGameHarness& h) {
        h.links.playerShellFactory = [this](cPlWork& owner, const QorVec3&, uint32_t, uint32_t character, int32_t,
                                            int32_t, int32_t flag) -> cPshWork* {
            // Refused characters return before anything is noted, so the vectors count only the
            // shells really made.
            if (character >= 7) return nullptr;
            characters.push_back(character);
            flags.push_back(flag);
            // Sampled before last is overwritten below. An empty weak pointer, meaning no earlier
            // shell or one already destroyed, counts as ended, so the first entry is true.
            previousEnded.push_back(last.get() == nullptr || last.get()->endRequested != 0);
            cPshWork* shell = new cPshWork(0, 0, 0, 0, true, 1);
            (void)owner;
            // Only a weak reference is kept; the new shell is handed to the caller as a raw
            // pointer, and this factory never deletes it.
            last = shell;
            return shell;
        };
    }
    QorTWeakPointer<cPshWork> last;
    std::vector<uint32_t> characters;
    std::vector<int32_t> flags;
    std::vector<bool> previousEnded;
};

TEST(WorkBases, FiringUnderOneKeyEndsTheLiveShellFirst) {
    cGameHarness h;
    Shells factory(h);
    cPlWork::SPtr player(new cPlWork(0, 0, 0, 0));
    h.addToLayer(player.get(), 6);
    cPshWork* first = player->firePlayerShell(3, QorVec3(10, 20, 0), 1, 0, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPosition(), QorVec3(10, 20, 0));
    EXPECT_EQ(first->movement().directionFlags, 1u);
    EXPECT_EQ(first->owner.get(), player.get());
    // A shell fired this way goes to layer 8 although its player is in layer 6; the other way of
    // firing, tested further down, keeps the player's layer.
    EXPECT_EQ(first->layerIndex, 8);
    EXPECT_TRUE(player->isShellAlive(3));
    cPshWork* second = player->firePlayerShell(3, QorVec3(10, 20, 0), 0, 1, 0, 0);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(factory.previousEnded.size(), 2u);
    // The value was taken inside the factory, so it proves the order: the first shell had its end
    // request before the second one was built. Looking at the first shell afterwards could not
    // show that.
    EXPECT_TRUE(factory.previousEnded[1]);
    EXPECT_EQ(factory.flags[1], 1);
    // The end is only a request, so the first shell can still be read here. The test does not
    // touch it again once the step below has run.
    EXPECT_NE(first->endRequested, 0u);
    EXPECT_EQ(second->endRequested, 0u);
    h.step();
    // Key 3 now stands for the second shell. This would fail if the first shell's ending also
    // cleared the key it once held.
    EXPECT_TRUE(player->isShellAlive(3));
    EXPECT_FALSE(player->isShellAlive(4));

    // A character without a shell gives null, and so does a missing scene, making nothing.
    EXPECT_EQ(player->firePlayerShell(5, QorVec3(1, 1, 0), 0, 7, 0, 0), nullptr);
    EXPECT_FALSE(player->isShellAlive(5));
    QorSSceneContext::instance()->current = nullptr;
    // Character 0 is one the factory accepts, so the null can only come from the missing scene.
    // The count below stays at 2, which shows that neither failed call got as far as making a
    // shell.
    EXPECT_EQ(player->firePlayerShell(6, QorVec3(1, 1, 0), 0, 0, 0, 0), nullptr);
    EXPECT_EQ(factory.characters.size(), 2u);
    // The harness is the first local and so the last destroyed; its layers are emptied by hand
    // while the player and the factory still exist.
    h.clearLayers();
}

TEST(WorkBases, TheExShellHangsBelowThePlayer) {
    cGameHarness h;
    Shells factory(h);
    cPlWork::SPtr player(new cPlWork(0, 1, 0, 0));
    player->setGroupLabel(hashName("LAYER_P"));
    h.addToLayer(player.get(), 6);
    // The first argument serves as both the key and the character. The two 99s mark arguments that
    // must not be taken for the character, since the factory would refuse 99 and the shell would
    // be null.
    cPshWork* shell = player->firePlayerShellEx(2, 99, 1, 99, 0, 0);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(factory.characters.back(), 2u);
    EXPECT_EQ(shell->getPosition(), QorVec3());
    EXPECT_EQ(shell->movement().directionFlags, 1u);
    EXPECT_EQ(shell->owner.get(), player.get());
    EXPECT_EQ(shell->getGroupLabel(), hashName("LAYER_P"));
    EXPECT_EQ(shell->layerIndex, 6);
    // Both base classes have a member named parent, so each must be named with its class. The
    // shell hangs below the player in the object tree and in the task tree, and the two links are
    // checked apart.
    EXPECT_EQ(shell->QorObjParams::parent, static_cast<QorObjParams*>(player.get()));
    EXPECT_EQ(shell->QorTaskNode::parent, static_cast<QorTaskNode*>(player.get()));
    EXPECT_TRUE(player->isShellAlive(2));
    h.clearLayers();
}

TEST(WorkBases, AShellWhoseOwnerDiedStillHitsButForNoPlayer) {
    cGameHarness h;
    h.links.hasScene = true;
    h.links.player[0].registered = true;
    cPlWork::SPtr player(new cPlWork(0, 1, 0, 0));
    cPshWork::SPtr shell(new cPshWork(0, 0, 0, 0, true, 1));
    cPshWork::SPtr quiet(new cPshWork(0, 0, 0, 0, false, 1));
    // The owner link does not keep the player alive, which is what lets the test destroy the
    // player further down while the shell still refers to it.
    shell->owner = player.get();
    cHitWork::SPtr target(new cHitWork(0, 0, 0, 0));
    AttackInfo info;
    info.other = target.get();

    EXPECT_EQ(shell->getAttackSource(), player.get());
    shell->onHitTarget(info);
    ASSERT_EQ(h.links.vibrationCalls.size(), 1u);
    // The mask has one bit per player index: the owner was made with index 1, so 1 << 1 gives 2.
    EXPECT_EQ(h.links.vibrationCalls[0].request.playerMask, 2u);
    EXPECT_EQ(h.links.vibrationCalls[0].request.power, 0.25f);
    EXPECT_EQ(h.links.vibrationCalls[0].request.frames, 15.0f);
    // This shell was built with false as its fifth argument, so its hit asks for no vibration and
    // the count stays at 1.
    quiet->onHitTarget(info);
    EXPECT_EQ(h.links.vibrationCalls.size(), 1u);

    // The player was never put in a layer, so this drops its last strong reference and destroys
    // it. The shell must then report a null source and not a stale pointer.
    player = nullptr;
    EXPECT_EQ(shell->getAttackSource(), nullptr);
    EXPECT_TRUE(shell->canHitTarget(info));
    shell->onHitGuard(info);
    shell->onHitFrozen(info);
    // One call from the hit made while the owner lived, plus one each for the guard and the frozen
    // hit, makes 3.
    ASSERT_EQ(h.links.vibrationCalls.size(), 3u);
    // Every present and alive player.
    EXPECT_EQ(h.links.vibrationCalls[1].request.playerMask, getAlivePlayerMask());
    EXPECT_EQ(h.links.vibrationCalls[2].request.playerMask, getAlivePlayerMask());
}

TEST(WorkBases, ThePlayerShellsHitRules) {
    cGameHarness h;
    // Cells count as freezable beyond x 50, so the contact at 10 is far from one and the contact
    // at 60 is near.
    h.links.freezableCellNear = [](const QorVec3& p) { return p.x > 50.0f; };
    cPshWork::SPtr shell(new cPshWork(0, 0, 0, 0, false, 1));
    cPshWork::SPtr ruled(new cPshWork(0, 0, 0, 0, false, 1));
    ruled->hitRule = 1;
    auto gimmick = [](uint32_t subKind) {
        cGmkWork* g = new cGmkWork(0, 0, 0, 0, 0, 1);
        g->subKind = subKind;
        return cGmkWork::SPtr(g);
    };
    cGmkWork::SPtr g10 = gimmick(10), g20 = gimmick(20), g50 = gimmick(50), g7 = gimmick(7);
    cPshWork::SPtr otherShell(new cPshWork(0, 0, 0, 0, false, 1));
    cHitWork::SPtr enemyLike(new cHitWork(0, 0, 0, 0));
    // It shares sub-kind 10 with a gimmick but is a plain hit work, so it shows that the sub-kind
    // rules apply to gimmicks alone.
    enemyLike->subKind = 10;

    struct Case {
        const char* name;
        cPshWork* shell;
        cHitWork* target;
        float contactX;
        bool target_;
        bool guard;
    };
    // Hitting and being guarded are answered separately. Sub-kind 10 without the rule can be
    // guarded but not hit, while sub-kind 20 and another player shell can be hit but not guarded.
    const Case cases[] = {
        {"sub-kind 10 without the rule", shell.get(), g10.get(), 0, false, true},
        {"sub-kind 10 with the rule", ruled.get(), g10.get(), 0, true, true},
        {"sub-kind 50 far from a freezable cell", shell.get(), g50.get(), 10, false, true},
        {"sub-kind 50 near a freezable cell", shell.get(), g50.get(), 60, true, true},
        {"sub-kind 20", shell.get(), g20.get(), 0, true, false},
        {"another gimmick", shell.get(), g7.get(), 0, true, true},
        {"another player shell", shell.get(), otherShell.get(), 0, true, false},
        {"a non-gimmick of sub-kind 10", shell.get(), enemyLike.get(), 0, true, true},
    };
    for (const Case& c : cases) {
        AttackInfo info;
        info.other = c.target;
        info.contactX = c.contactX;
        EXPECT_EQ(c.shell->canHitTarget(info), c.target_) << c.name;
        EXPECT_EQ(c.shell->canHitGuard(info), c.guard) << c.name;
    }
}

TEST(WorkBases, AnItemTakesPartInNoPairing) {
    cGameHarness h;
    cItmWork::SPtr item(new cItmWork(0, 0, 0, 0));
    cPlWork::SPtr player(new cPlWork(0, 0, 0, 0));
    cGmkWork::SPtr gimmick(new cGmkWork(0, 0, 0, 0, 0, 1));
    // Both directions are checked, because an item with a zero attack mask could still be a target
    // if it had group bits of its own.
    for (const cHitWork* other : {static_cast<cHitWork*>(player.get()), static_cast<cHitWork*>(gimmick.get())}) {
        EXPECT_EQ(item->hits().attackMask & other->hits().ownGroupBits, 0u);
        EXPECT_EQ(other->hits().attackMask & item->hits().ownGroupBits, 0u);
    }
    EXPECT_EQ(item->hits().flags & (cHitWork::kHitAttack | cHitWork::kHitDamage), 0u);
}

TEST(SyncTimers, ReadsCreateNothingAndAResetCreatesTheTimer) {
    cGameHarness h;
    // Without the scene's timer task.
    resetSyncTimer(4);
    EXPECT_FALSE(hasSyncTimer(4));
    EXPECT_EQ(getSyncTimer(4), 0.0f);

    h.links.hasSyncTimer = true;
    EXPECT_EQ(getSyncTimer(4), 0.0f);
    EXPECT_FALSE(hasSyncTimer(4));
    // This covers two things at once: the reset made before the timer task existed was dropped and
    // not kept for later, and the reads since then added no entry.
    EXPECT_TRUE(h.links.syncTimers.entries.empty());
    resetSyncTimer(4);
    EXPECT_TRUE(hasSyncTimer(4));
    h.links.syncTimers.entries[4] = 12.5f;
    EXPECT_EQ(getSyncTimer(4), 12.5f);
    resetSyncTimer(4);
    EXPECT_EQ(getSyncTimer(4), 0.0f);
}

// The recorders are plain functions and can capture nothing, so each template instance carries its
// row number and reports it through this global.
std::vector<int> gCalls;
template <int N>
void recordSheet() {
    gCalls.push_back(N);
}

TEST(GimmickParamSheets, TheRowsAreCalledInOrderAndEmptyRowsAreSkipped) {
    const GimmickSheetRow* rows = getGimmickSheetRows();
    EXPECT_EQ(hashName(rows[0].title), 0x7b4b2bcdu);
    EXPECT_EQ(hashName(rows[1].title), 0x6f24c8fbu);
    EXPECT_STREQ(rows[18].title, "[Gmk]59 津波");
    EXPECT_STREQ(rows[17].title, "[GMK]53 グレイトスウォーム ステージ8頭型");

    const GimmickSheetRegistration recorders[kGimmickSheetCount] = {
        recordSheet<0>,  recordSheet<1>,  recordSheet<2>,  recordSheet<3>,  recordSheet<4>,
        recordSheet<5>,  recordSheet<6>,  recordSheet<7>,  recordSheet<8>,  recordSheet<9>,
        recordSheet<10>, recordSheet<11>, recordSheet<12>, recordSheet<13>, recordSheet<14>,
        recordSheet<15>, recordSheet<16>, recordSheet<17>, recordSheet<18>,
    };
    // Installed in reverse, so that only the table decides the order.
    for (size_t i = kGimmickSheetCount; i-- > 0;) ASSERT_TRUE(setGimmickSheetRegistration(rows[i].title, recorders[i]));
    // A null registration empties the row again, so index 4 must be absent from the calls while
    // its neighbours keep their order.
    ASSERT_TRUE(setGimmickSheetRegistration(rows[4].title, nullptr));
    EXPECT_FALSE(setGimmickSheetRegistration("[Gmk]99 none", recorders[0]));
    gCalls.clear();
    registerGimmickParamSheets();
    std::vector<int> expected;
    for (int i = 0; i < static_cast<int>(kGimmickSheetCount); ++i) {
        if (i != 4) expected.push_back(i);
    }
    EXPECT_EQ(gCalls, expected);
    // The registrations are not held by a harness, so they would outlast this test. Clearing them
    // also sets up the last check, that a table of empty rows calls nothing.
    for (size_t i = 0; i < kGimmickSheetCount; ++i) setGimmickSheetRegistration(rows[i].title, nullptr);
    gCalls.clear();
    registerGimmickParamSheets();
    EXPECT_TRUE(gCalls.empty());
}

} // namespace
