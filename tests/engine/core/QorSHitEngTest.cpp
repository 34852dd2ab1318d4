/*
 * Runs the hit engine through whole frames and checks which contacts it hands to each block's
 * callback. An Actor holds the boxes and publishes them into its block; the fixture's frame() then
 * registers the blocks, opens a pass for each key, checks both directions, closes the passes and
 * clears the registrations. Callbacks copy what they receive into delivered, where contactsOf
 * looks it up for the tests. The engine works on the fixture's hit world, and whether a contact is
 * new depends on the frames before it, so the sequence of frame() calls within a test matters.
 */
#include "engine/core/QorSHitEng.h"
#include "engine/core/QorObjParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Eng = QorSHitEng;
using Block = QorSHitEng::QorHitParams;

// frame() runs passes for these two keys. Tests give a side the key 0x100 to keep it out of both,
// so that an actor acts as attacker only or as target only.
constexpr uint32_t kPlayerKey = 1;
constexpr uint32_t kEnemyKey = 2;

// One object: its owner, its hit block and one node with one attack and one damage box list.
struct Actor {
    // Passing an owner makes two blocks belong to one object. That object is already held by
    // another SPtr, so this relies on the reference count living in the object itself.
    explicit Actor(QorObjParams& root, QorObject* ownerObject = nullptr)
        : owner(ownerObject != nullptr ? ownerObject : new QorObject()), block(new Block(owner.get())) {
        node.parent = &root;
    }
    // Rebuilds the entries from the box vectors. They point into the vectors' storage and at node,
    // so boxes changed afterwards need another publish before the next pass; frame() does this for
    // each actor, which lets tests swap boxes between frames.
    void publish() {
        block->attackEntries.clear();
        block->damageEntries.clear();
        // An empty list gets no entry at all, rather than one with a box count of zero.
        if (!attackBoxes.empty()) {
            Eng::QorHitEntry& e = block->attackEntries.emplace_back();
            e.params = &node;
            e.boxes = attackBoxes.data();
            e.boxCount = static_cast<uint32_t>(attackBoxes.size());
        }
        if (!damageBoxes.empty()) {
            Eng::QorHitEntry& e = block->damageEntries.emplace_back();
            e.params = &node;
            e.boxes = damageBoxes.data();
            e.boxCount = static_cast<uint32_t>(damageBoxes.size());
        }
    }

    // Has to stay declared before block: members are initialised in declaration order, and the
    // block is constructed from owner.get().
    QorObject::SPtr owner;
    Block::SPtr block;
    QorObjParams node;
    std::vector<Eng::QorHitBox> attackBoxes, damageBoxes;
};

// A scene's side of the cycle: the hit world, a root block, and one frame of publish, register
// and pass.
class QorSHitEngTest : public testing::Test {
protected:
    void SetUp() override {
        eng = std::make_unique<Eng>();
        world.rootParams = &root;
        eng->setHitWorld(&world);
    }

    // Returns the actor on the heap so that its address stays fixed, since the published entries
    // keep a pointer to its node.
    std::unique_ptr<Actor> makeActor(uint32_t attackKey, uint32_t damageKey, QorObject* owner = nullptr) {
        auto actor = std::make_unique<Actor>(root, owner);
        actor->block->attackKey = attackKey;
        actor->block->damageKey = damageKey;
        actor->block->callback = [this](Block& block, Eng::ContactMap& contacts) {
            // The contacts are copied because the block's own map is empty again once the passes
            // have ended.
            delivered.push_back({&block, contacts});
        };
        return actor;
    }

    // Both directions are checked before either pass ends, so a block that is hit in one and hits
    // in the other receives both contacts in a single call. The blocks in others are registered as
    // they stand, and their caller has to fill in the entries.
    void frame(const std::vector<Actor*>& actors, const std::vector<Block*>& others = {}) {
        delivered.clear();
        for (Actor* a : actors) {
            a->publish();
            eng->registerParams(*a->block);
        }
        for (Block* b : others) eng->registerParams(*b);
        eng->beginPass(kPlayerKey);
        eng->beginPass(kEnemyKey);
        eng->checkHits(kPlayerKey, kEnemyKey);
        eng->checkHits(kEnemyKey, kPlayerKey);
        eng->endPass(kPlayerKey);
        eng->endPass(kEnemyKey);
        // Leaves the lists empty, so the next frame sees just the blocks passed to it; a test can
        // then replace one attacker with another.
        eng->clearRegistrations();
    }

    // The contacts handed to one block in the last frame (empty when it was not called).
    Eng::ContactMap contactsOf(const Actor& actor) const {
        // Compares addresses only, and returns the first delivery if a block were called more than
        // once in the frame.
        for (const auto& d : delivered)
            if (d.block == actor.block.get()) return d.contacts;
        return {};
    }

    struct Delivery {
        Block* block;
        Eng::ContactMap contacts;
    };
    std::unique_ptr<Eng> eng;
    Eng::QorHitWorld world;
    QorObjParams root;
    std::vector<Delivery> delivered;
};

// x and y are the centre of the box, not a corner: box(10, 3, 10, 4) covers 5 to 15 in x and 1 to
// 5 in y.
Eng::QorHitBox box(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t flags = 1) { return {x, y, w, h, flags}; }

}  // namespace

// A box stored with a negative size covers the area of its positive twin (the last rows).
TEST_F(QorSHitEngTest, BoxesThatShareAnEdgeTouch) {
    struct Case {
        int32_t x, y;
        bool touch;
        int32_t size = 10;
    };
    // Two boxes of size 10 touch while their centres are at most 5 + 5 = 10 apart on both axes. So
    // (10, 10) touches at a corner, and (10, 11) misses because one axis is enough to part them.
    const Case cases[] = {{10, 0, true},   {11, 0, false},   {-10, 0, true},     {0, 10, true},
                          {0, -11, false}, {10, 10, true},   {10, 11, false},    {3, 4, true},
                          {-11, -10, false}, {10, 0, true, -10}, {11, 0, false, -10}, {0, 0, true, -4}};
    // Fresh actors for each case keep contacts of an earlier case from having any influence.
    for (const Case& c : cases) {
        auto attacker = makeActor(kPlayerKey, 0x100);
        auto target = makeActor(0x100, kEnemyKey);
        attacker->attackBoxes = {box(0, 0, 10, 10)};
        target->damageBoxes = {box(c.x, c.y, c.size, c.size)};
        frame({attacker.get(), target.get()});
        const std::string label = std::to_string(c.x) + "," + std::to_string(c.y) + " size " + std::to_string(c.size);
        EXPECT_EQ(contactsOf(*attacker).size(), c.touch ? 1u : 0u) << label;
        EXPECT_EQ(contactsOf(*target).size(), c.touch ? 1u : 0u) << label;
    }
}

TEST_F(QorSHitEngTest, BlocksOfOneOwnerNeverTouch) {
    // One block whose attack and damage boxes overlap, registered under both keys.
    auto self = makeActor(kPlayerKey, kEnemyKey);
    self->attackBoxes = {box(0, 0, 10, 10)};
    self->damageBoxes = {box(0, 0, 10, 10)};
    // A second block of the same owner.
    auto sibling = makeActor(kEnemyKey, kPlayerKey, self->owner.get());
    sibling->attackBoxes = {box(0, 0, 10, 10)};
    sibling->damageBoxes = {box(0, 0, 10, 10)};
    frame({self.get(), sibling.get()});
    // A block without contacts is not called at all, so an empty list shows that no callback ran,
    // not merely that the maps were empty.
    EXPECT_TRUE(delivered.empty());

    // A stranger in the same place is hit by the first block and hits the second.
    auto stranger = makeActor(kEnemyKey, kEnemyKey);
    // The stranger attacks and is hit under the enemy key. In the first check it is a target of
    // self, whose attack key is the player's; in the second it attacks sibling, whose damage key
    // is the player's.
    stranger->attackBoxes = {box(0, 0, 10, 10)};
    stranger->damageBoxes = {box(0, 0, 10, 10)};
    frame({self.get(), sibling.get(), stranger.get()});
    const auto contacts = contactsOf(*stranger).at(1);
    ASSERT_EQ(contacts.size(), 2u);
    // The order follows the two checkHits calls in frame(): the hit taken comes from the first,
    // the hit dealt from the second.
    EXPECT_EQ(contacts[0].other.get(), self->block.get());
    EXPECT_EQ(contacts[0].flags & Eng::kContactTarget, Eng::kContactTarget);
    EXPECT_EQ(contacts[1].other.get(), sibling->block.get());
    EXPECT_EQ(contacts[1].flags & Eng::kContactAttacker, Eng::kContactAttacker);
}

TEST_F(QorSHitEngTest, ContactIsNewOnlyInItsFirstFrame) {
    auto attacker = makeActor(kPlayerKey, 0x100);
    auto target = makeActor(0x100, kEnemyKey);
    attacker->attackBoxes = {box(0, 0, 10, 10)};
    target->damageBoxes = {box(5, 0, 10, 10)};
    for (int f = 0; f < 10; ++f) {
        frame({attacker.get(), target.get()});
        // The contact is delivered in all ten frames, but the new bit is set in the first alone.
        // It is 1 on the attacker's side and, shifted, 2 on the target's.
        const uint32_t newBits = f == 0 ? 1u : 0u;
        ASSERT_EQ(contactsOf(*attacker).at(1).size(), 1u);
        EXPECT_EQ(contactsOf(*attacker).at(1)[0].flags, Eng::kContactAttacker | newBits) << f;
        EXPECT_EQ(contactsOf(*target).at(1)[0].flags, Eng::kContactTarget | (newBits << 1)) << f;
        EXPECT_TRUE(attacker->block->isTouching(target->block.get()));
    }
    // The counter goes up with each new contact, not with each frame of overlap, so ten frames add
    // one.
    EXPECT_EQ(target->block->counter, 1u);

    // One frame apart ends the contact; the next touch is new again.
    target->damageBoxes = {box(50, 0, 10, 10)};
    frame({attacker.get(), target.get()});
    EXPECT_FALSE(attacker->block->isTouching(target->block.get()));
    target->damageBoxes = {box(5, 0, 10, 10)};
    frame({attacker.get(), target.get()});
    EXPECT_EQ(contactsOf(*attacker).at(1)[0].flags, Eng::kContactAttacker | Eng::kContactNewForAttacker);
    EXPECT_EQ(target->block->counter, 2u);
}

TEST_F(QorSHitEngTest, HoldAndThresholdKeepContactsFromBeingNew) {
    auto attacker = makeActor(kPlayerKey, 0x100);
    auto target = makeActor(0x100, kEnemyKey);
    attacker->attackBoxes = {box(0, 0, 10, 10)};
    target->damageBoxes = {box(0, 0, 10, 10)};
    // A held target still reports the overlap to both sides, but the contact is neither marked new
    // nor remembered as touching, and the counter stays put.
    target->block->hold = 1;
    for (int f = 0; f < 3; ++f) {
        frame({attacker.get(), target.get()});
        EXPECT_EQ(contactsOf(*attacker).at(1)[0].flags, Eng::kContactAttacker);
        EXPECT_EQ(contactsOf(*target).at(1)[0].flags, Eng::kContactTarget);
        EXPECT_FALSE(attacker->block->isTouching(target->block.get()));
    }
    EXPECT_EQ(target->block->counter, 0u);

    // Released from hold while still overlapping, the contact counts as new.
    target->block->hold = 0;
    frame({attacker.get(), target.get()});
    EXPECT_EQ(contactsOf(*target).at(1)[0].flags, Eng::kContactTarget | Eng::kContactNewForTarget);

    // A threshold above the target's counter holds it back the same way.
    auto strong = makeActor(kPlayerKey, 0x100);
    strong->attackBoxes = {box(0, 0, 10, 10)};
    // The target's counter is 1 at this point, below the 5 asked for, so this attacker's contact
    // arrives without the new bit and the counter does not move.
    strong->block->threshold = 5;
    frame({strong.get(), target.get()});
    EXPECT_EQ(contactsOf(*strong).at(1)[0].flags, Eng::kContactAttacker);
    EXPECT_EQ(target->block->counter, 1u);

    // Disabled sides take part in nothing.
    target->block->damageEnabled = 0;
    frame({attacker.get(), target.get()});
    EXPECT_TRUE(delivered.empty());
    target->block->damageEnabled = 1;
    attacker->block->attackEnabled = 0;
    frame({attacker.get(), target.get()});
    EXPECT_TRUE(delivered.empty());
}

TEST_F(QorSHitEngTest, ScaledNodesScaleTheirBoxesInRootSpace) {
    // Everything above the root is outside the hit world and does not count.
    QorObjParams above;
    // If the chain were followed past the root, the centre checked below would be 1020 instead of
    // 20.
    above.localMatrix.setTranslation({1000.0f, 0.0f, 0.0f});
    root.parent = &above;

    auto attacker = makeActor(kPlayerKey, 0x100);
    auto target = makeActor(0x100, kEnemyKey);
    // The scale acts on position and size alike: centre 10 becomes 20 and width 10 becomes 20. The
    // box then ends at 30, exactly where the target's box begins; unscaled it would end at 15. The
    // y values keep their size.
    attacker->node.localMatrix.setScaling({2.0f, 1.0f, 1.0f});
    attacker->attackBoxes = {box(10, 3, 10, 4)};
    target->damageBoxes = {box(35, 0, 10, 10)};  // reaches only the doubled box (10..30)
    frame({attacker.get(), target.get()});
    const auto contacts = contactsOf(*attacker);
    ASSERT_EQ(contacts.count(1), 1u);
    const Eng::QorHitRect& r = contacts.at(1)[0].selfRect;
    EXPECT_EQ(r.centerX, 20.0f);
    EXPECT_EQ(r.width, 20.0f);
    EXPECT_EQ(r.centerY, 3.0f);
    EXPECT_EQ(r.height, 4.0f);
    EXPECT_EQ(contacts.at(1)[0].otherRect.centerX, 35.0f);
    // The pass also writes the node's scale into the entry, where it can still be read after the
    // frame.
    EXPECT_EQ(attacker->block->attackEntries[0].scaleX, 2.0f);
}

TEST_F(QorSHitEngTest, ContactsAreHandedOverAtTheEndOfThePassByMaskedFlags) {
    world.attackMask = 0x0f;
    world.damageMask = 0xf0;
    auto attacker = makeActor(kPlayerKey, 0x100);
    auto target = makeActor(0x100, kEnemyKey);
    // A contact is filed under its own side's box flags after masking: 0x123 & 0x0f = 0x3 and
    // 0x101 & 0x0f = 0x1 for the attacker, 0x456 & 0xf0 = 0x50 for the target.
    attacker->attackBoxes = {box(0, 0, 10, 10, 0x123), box(2, 0, 10, 10, 0x101)};
    target->damageBoxes = {box(0, 0, 10, 10, 0x456)};
    attacker->publish();
    target->publish();
    eng->registerParams(*attacker->block);
    eng->registerParams(*target->block);
    eng->beginPass(kPlayerKey);
    eng->beginPass(kEnemyKey);
    eng->checkHits(kPlayerKey, kEnemyKey);

    // Gathered, not yet handed over.
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(attacker->block->contacts.size(), 2u);
    eng->endPass(kPlayerKey);
    eng->endPass(kEnemyKey);
    EXPECT_TRUE(attacker->block->contacts.empty());
    EXPECT_TRUE(target->block->contacts.empty());

    const auto mine = contactsOf(*attacker);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine.at(0x3).size(), 1u);
    EXPECT_EQ(mine.at(0x1).size(), 1u);
    const Eng::QorContact& c = mine.at(0x3)[0];
    EXPECT_EQ(c.self.get(), attacker->block.get());
    EXPECT_EQ(c.other.get(), target->block.get());
    // The mask affects the map key alone; the contact points at the boxes, whose flags are still
    // complete.
    EXPECT_EQ(c.selfBox->flags, 0x123u);
    EXPECT_EQ(c.otherBox->flags, 0x456u);
    // Both attack boxes hit the one damage box, so the target finds two contacts under a single
    // key.
    EXPECT_EQ(contactsOf(*target).at(0x50).size(), 2u);

    eng->clearRegistrations();
    ASSERT_EQ(world.attackerLists.count(kPlayerKey), 1u);  // the keys stay
    EXPECT_TRUE(world.attackerLists.at(kPlayerKey).empty());
    EXPECT_TRUE(world.targetLists.at(kEnemyKey).empty());
    // With the lists emptied, the same check finds no pairs, although both blocks still exist and
    // overlap.
    eng->checkHits(kPlayerKey, kEnemyKey);
    EXPECT_TRUE(attacker->block->contacts.empty());
}

TEST_F(QorSHitEngTest, WithoutAHitWorldNothingHappens) {
    auto attacker = makeActor(kPlayerKey, 0x100);
    // Without a world, each call of the cycle has to return without doing anything; the fixture's
    // world, filled by nobody, shows that nothing was registered.
    eng->setHitWorld(nullptr);
    attacker->publish();
    eng->registerParams(*attacker->block);
    eng->beginPass(kPlayerKey);
    eng->checkHits(kPlayerKey, kEnemyKey);
    eng->endPass(kPlayerKey);
    eng->clearRegistrations();
    EXPECT_TRUE(world.attackerLists.empty());
    EXPECT_EQ(Eng::instance(), eng.get());
}

// A callback may end its own object; the pass goes on with the blocks that remain.
TEST_F(QorSHitEngTest, CallbackMayDestroyBlocks) {
    auto attacker = makeActor(kPlayerKey, 0x100);
    auto target = makeActor(0x100, kEnemyKey);
    attacker->attackBoxes = {box(0, 0, 10, 10)};
    target->damageBoxes = {box(0, 0, 10, 10)};
    // Taken beforehand because target->block is null by the time the address is needed for
    // isTouching.
    Block* targetBlock = target->block.get();
    // Both callbacks drop the target's block, so the pass has to cope with a block vanishing
    // during its own callback or during another block's.
    target->block->callback = [&target](Block&, Eng::ContactMap&) { target->block.reset(); };
    attacker->block->callback = [&target](Block&, Eng::ContactMap& contacts) {
        EXPECT_TRUE(contacts.at(1)[0].other);
        target->block.reset();
    };
    frame({attacker.get(), target.get()});
    EXPECT_EQ(target->block, nullptr);
    EXPECT_FALSE(attacker->block->isTouching(targetBlock));
    EXPECT_TRUE(attacker->block->contacts.empty());
}

// A target that dies while it is touched, and a new block that takes its storage before the next
// pass: the newcomer's first contact is new, and it is counted.
TEST_F(QorSHitEngTest, ABlockMadeWhereADeadTargetStoodIsTouchedAnew) {
    auto attacker = makeActor(kPlayerKey, 0x100);
    attacker->attackBoxes = {box(0, 0, 10, 10)};
    QorObject::SPtr owner(new QorObject());
    QorObjParams node;
    node.parent = &root;
    const Eng::QorHitBox damage[] = {box(0, 0, 10, 10)};
    // optional constructs its value inside itself, so both blocks get the same address. A touch
    // remembered by address alone would make the second block look like the first, and its contact
    // would not be new.
    std::optional<Block> slot;  // the same storage for both blocks
    for (int life = 0; life < 2; ++life) {
        slot.emplace(owner.get());
        slot->damageKey = kEnemyKey;
        slot->attackKey = 0x100;
        Eng::QorHitEntry& entry = slot->damageEntries.emplace_back();
        entry.params = &node;
        entry.boxes = damage;
        entry.boxCount = 1;
        // The slot's block is no Actor, so it goes in as one of the others. It has no callback
        // set, and the contact is read from the attacker's side.
        frame({attacker.get()}, {&*slot});
        ASSERT_EQ(contactsOf(*attacker).at(1).size(), 1u) << life;
        EXPECT_EQ(contactsOf(*attacker).at(1)[0].flags, Eng::kContactAttacker | Eng::kContactNewForAttacker) << life;
        // Each block starts with its own counter, so 1 in the second life means that its first
        // contact was counted afresh.
        EXPECT_EQ(slot->counter, 1u) << life;
        // Ends the block while the attacker still touches it, with no frame in between that could
        // have ended the contact.
        slot.reset();
    }
}
