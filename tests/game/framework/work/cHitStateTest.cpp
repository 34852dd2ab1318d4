// A hit work's hit state on its own: the records' ageing and look-ups, the kept line contacts and
// the blink, flash and hit-stop counters. The works only stand for attackers and sources.
#include "game/framework/work/cHitState.h"

#include <gtest/gtest.h>

#include "game/framework/work/cHitWork.h"

namespace {

// Runs the hit state with no layer, harness or owner: each test builds it on a null owner and
// passes time and frame numbers in by hand. Look-ups find or make records, ageRecords ages and
// removes them, and line contacts are copied in with their frame. Blink, flash and hit stop are
// counters whose step calls return the result. In the ageing test the limit is compared before the
// time is added: an age of 15 at a limit of 15 stays and becomes 17.
TEST(cHitState, AgeingKeepsTheTouchedRecordsOfLivingAttackersWithinTheirAge) {
    struct Case {
        const char* name;
        bool touched;
        bool attackerLives;
        float age;
        float maxAge;
        bool kept;
    };
    const Case cases[] = {
        {"touched this frame", true, true, 4.0f, cHitState::kNoContactAgeLimit, true},
        {"no longer touching", false, true, 4.0f, cHitState::kNoContactAgeLimit, false},
        {"attacker gone", true, false, 4.0f, cHitState::kNoContactAgeLimit, false},
        {"at the age limit", true, true, 15.0f, 15.0f, true},
        {"past the age limit", true, true, 15.5f, 15.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cHitState state(nullptr);
        cHitWork::SPtr attacker(new cHitWork(0, 0, 0, 0));
        cHitState::ContactRecord& record = state.contactRecordOf(attacker.get());
        record.flags = cHitState::kContactHit | (c.touched ? cHitState::kContactTouched : 0u);
        record.age = c.age;
        // Dropping the last pointer destroys the attacker: the record does not keep it alive and
        // must notice that it is gone.
        if (!c.attackerLives) attacker = cHitWork::SPtr();

        state.ageRecords(2.0f, c.maxAge);

        // The list is read afresh from here on, because ageing may have removed the record that
        // the earlier reference names.
        ASSERT_EQ(state.contactRecords.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            // A kept record must be touched again to last another frame; its hit stays.
            EXPECT_EQ(state.contactRecords.front().flags, cHitState::kContactHit);
            EXPECT_EQ(state.contactRecords.front().age, c.age + 2.0f);
        }
    }
}

TEST(cHitState, ACountRunsDownAndGoesTheFrameAfterItsTimeIsOut) {
    cHitState state(nullptr);
    cHitWork::SPtr source(new cHitWork(0, 0, 0, 0));
    cHitState::HitCountRecord& count = state.hitCountOf(source.get());
    count.count = 2;
    count.timer = 3.0f;
    state.ageRecords(2.0f, cHitState::kNoContactAgeLimit);
    ASSERT_EQ(state.hitCountRecords.size(), 1u);
    EXPECT_EQ(state.hitCountRecords.front().timer, 1.0f);
    // The timer of 1 runs out in this call, yet the record stays for one more; the next call finds
    // the time already out and removes it.
    state.ageRecords(2.0f, cHitState::kNoContactAgeLimit);
    ASSERT_EQ(state.hitCountRecords.size(), 1u);
    state.ageRecords(2.0f, cHitState::kNoContactAgeLimit);
    EXPECT_TRUE(state.hitCountRecords.empty());
}

TEST(cHitState, EachAttackerAndSourceHasOneRecord) {
    cHitState state(nullptr);
    cHitWork::SPtr a(new cHitWork(0, 0, 0, 0)), b(new cHitWork(0, 0, 0, 0));
    cHitState::ContactRecord& first = state.contactRecordOf(a.get());
    first.flags = cHitState::kContactHit;
    // The same address proves that the second look-up found the record and made no copy.
    EXPECT_EQ(&state.contactRecordOf(a.get()), &first);
    // A look-up is not a plain read: for an unknown attacker it adds a record with all flags
    // clear.
    EXPECT_EQ(state.contactRecordOf(b.get()).flags, 0u);
    EXPECT_EQ(state.contactRecords.size(), 2u);

    cHitState::HitCountRecord& count = state.hitCountOf(a.get());
    count.count = 3;
    EXPECT_EQ(state.hitCountOf(a.get()).count, 3u);
    EXPECT_EQ(state.hitCountOf(b.get()).count, 0u);
    EXPECT_EQ(state.hitCountRecords.size(), 2u);
}

TEST(cHitState, KeptLineContactsOwnTheirBoxesAndLastUntilTheFrameAfterNext) {
    cHitState state(nullptr);
    QorSHitEng::QorHitEntry entry;
    QorSHitEng::QorHitBox damage, attack;
    damage.width = 16;
    attack.width = 8;
    QorSHitEng::QorContact pair;
    pair.selfEntry = &entry;
    pair.otherEntry = &entry;
    pair.selfBox = &damage;
    pair.otherBox = &attack;

    state.keepLineContact(pair, 10);
    damage.width = 0;  // the frame's boxes change once the frame is over
    // This names the entry of frame 10, which the call for frame 12 removes, so it must not be
    // used after that.
    const cHitState::LineContact& kept = state.lineContacts.front();
    EXPECT_EQ(kept.pair.selfBox, &kept.damageBox);
    EXPECT_EQ(kept.pair.otherBox, &kept.attackBox);
    EXPECT_EQ(kept.damageBox.width, 16);
    EXPECT_EQ(kept.attackBox.width, 8);
    // The entries are cleared rather than copied, so a kept contact offers its boxes but no way
    // back to the entries.
    EXPECT_EQ(kept.pair.selfEntry, nullptr);
    EXPECT_EQ(kept.pair.otherEntry, nullptr);

    state.keepLineContact(pair, 11);
    EXPECT_EQ(state.lineContacts.size(), 2u);
    // Frame 10 is now two frames old and goes, while 11 and 12 remain.
    state.keepLineContact(pair, 12);
    ASSERT_EQ(state.lineContacts.size(), 2u);
    EXPECT_EQ(state.lineContacts.front().frame, 11u);
}

TEST(cHitState, TheBlinkShowsOneFrameInThreeAndTheFlashEndsInItsThirdFrame) {
    cHitState state(nullptr);
    state.flags |= cHitState::kInvincible;
    EXPECT_FALSE(state.blinkStep());
    EXPECT_FALSE(state.blinkStep());
    EXPECT_TRUE(state.blinkStep());
    EXPECT_FALSE(state.blinkStep());
    state.flags &= static_cast<uint8_t>(~cHitState::kInvincible);
    // Without invincibility the work shows every time and the counter returns to 0, so the next
    // blink starts a full cycle.
    EXPECT_TRUE(state.blinkStep());
    EXPECT_EQ(state.blinkCounter, 0u);

    EXPECT_FALSE(state.flashStep());  // no flash running
    state.startFlash();
    EXPECT_FALSE(state.flashStep());
    EXPECT_FALSE(state.flashStep());
    // True comes once, in the third call; after that the flash is no longer running.
    EXPECT_TRUE(state.flashStep());
    EXPECT_FALSE(state.flashStep());
}

TEST(cHitState, APositiveHitStopRunsOutANegativeOneHolds) {
    cHitState state(nullptr);
    state.hitStopTimer = 1.5f;
    EXPECT_FALSE(state.runDownHitStop(1.0f));
    // 1.5 falls to 0.5, then the second call would pass zero and stops there. The end is reported
    // in that call alone, so the third returns false.
    EXPECT_TRUE(state.runDownHitStop(1.0f));
    EXPECT_EQ(state.hitStopTimer, 0.0f);
    EXPECT_FALSE(state.runDownHitStop(1.0f));

    // A negative timer is not counted down, so it holds until something else sets it.
    state.hitStopTimer = -1.0f;
    EXPECT_FALSE(state.runDownHitStop(1.0f));
    EXPECT_EQ(state.hitStopTimer, -1.0f);
}

}  // namespace
