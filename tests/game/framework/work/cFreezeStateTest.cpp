// A hit work's freezing on its own: which sprite entry a hit's index chooses, and frozen as long
// as the ice lives.
#include "game/framework/work/cFreezeState.h"

#include <gtest/gtest.h>

namespace {

TEST(cFreezeState, ASpriteIndexChoosesWithinTheTableOnly) {
    const cFreezeState::FreezeSpriteEntry table[2] = {};
    struct Case {
        const char* name;
        const cFreezeState::FreezeSpriteEntry* sprites;
        uint32_t count;
        uint32_t index;
        const cFreezeState::FreezeSpriteEntry* found;
    };
    const Case cases[] = {
        {"no table", nullptr, 2, 0, nullptr},
        {"first", table, 2, 0, &table[0]},
        {"last", table, 2, 1, &table[1]},
        {"past the count", table, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cFreezeState state;
        state.sprites = c.sprites;
        state.spriteCount = c.count;
        EXPECT_EQ(state.findSprite(c.index), c.found);
    }
}

TEST(cFreezeState, FrozenWhileTheIceLives) {
    cFreezeState state;
    EXPECT_FALSE(state.isFrozen());
    cWork::SPtr ice(new cWork(0, 0, 0, 0));
    state.ice = ice.get();
    EXPECT_TRUE(state.isFrozen());
    ice = cWork::SPtr();
    EXPECT_FALSE(state.isFrozen());
}

}  // namespace
