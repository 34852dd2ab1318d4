/*
 * Checks how rectangles are cut out of a fixed area, how the free map follows, and how releases
 * merge the pieces again. Letting go of the last pointer to a rectangle is what gives its place
 * back; there is no separate free call. The tests read the map of free areas directly, and a fully
 * released allocator must again list one parentless root with no children. Each allocation also
 * holds a reference to its allocator, so the two lifetimes are tied.
 */
#include "engine/render/QorRectAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <random>
#include <vector>

namespace {

using Rect = QorRectAllocator::QorRect;

// Holds just the four geometry values, so the defaulted == compares place and size and leaves out
// tree links and ownership.
struct Box {
    uint32_t x, y, w, h;
    bool operator==(const Box&) const = default;
};

Box boxOf(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// The allocator is back to its fresh state: one listed root covering everything.
void expectSingleRoot(const QorRectAllocator& alloc, uint32_t w, uint32_t h) {
    // Has to stop here on an empty map, because the next line dereferences begin().
    ASSERT_EQ(alloc.freeAreas().size(), 1u);
    const auto& [key, root] = *alloc.freeAreas().begin();
    EXPECT_EQ(key, w * h);
    EXPECT_EQ(boxOf(*root), (Box{0, 0, w, h}));
    EXPECT_FALSE(root->parent);
    for (const Rect* child : root->children) EXPECT_EQ(child, nullptr);
}

void expectDisjointInside(const std::vector<Rect::SPtr>& held, uint32_t w, uint32_t h) {
    for (size_t i = 0; i < held.size(); ++i) {
        const Rect& a = *held[i];
        ASSERT_LE(a.x + a.width, w);
        ASSERT_LE(a.y + a.height, h);
        for (size_t j = i + 1; j < held.size(); ++j) {
            const Rect& b = *held[j];
            // Two boxes are apart if one ends at or before the start of the other on either axis.
            // Right and bottom edges are exclusive, so a box at x 0 of width 10 may touch one at x
            // 10.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                               b.y + b.height <= a.y;
            ASSERT_TRUE(apart) << "allocations " << i << " and " << j << " overlap";
        }
    }
}

} // namespace

TEST(QorRectAllocator, FirstRequestSplitsTheRootIntoARegionOverTheWholeAtlas) {
    QorRectAllocator::SPtr alloc(new QorRectAllocator(2048, 2048));
    expectSingleRoot(*alloc, 2048, 2048);
    Rect::SPtr first = alloc->allocate(10, 12);
    ASSERT_TRUE(first);
    EXPECT_EQ(boxOf(*first), (Box{0, 0, 10, 12}));
    EXPECT_EQ(first->owner, alloc);

    // The root is fully covered by its region, so it leaves the map; the region is listed.
    ASSERT_EQ(alloc->freeAreas().size(), 1u);
    const auto& [key, region] = *alloc->freeAreas().begin();
    // The map key is the area still free inside the region, not the area of its box: 4194304 - 120
    // = 4194184.
    EXPECT_EQ(key, 2048u * 2048u - 120u);
    EXPECT_EQ(boxOf(*region), (Box{0, 0, 2048, 2048}));
    EXPECT_EQ(first->parent, region);
    const Rect& root = *region->parent;
    EXPECT_FALSE(root.parent);
    EXPECT_EQ(root.children[0], region.get());
    // A node that isn't listed as free has its entry set to the end of the map.
    EXPECT_EQ(root.freeEntry, alloc->freeAreas().end());

    // The smaller strip (below the first place) is tried first.
    Rect::SPtr second = alloc->allocate(10, 12);
    ASSERT_TRUE(second);
    EXPECT_EQ(boxOf(*second), (Box{0, 12, 10, 12}));
}

TEST(QorRectAllocator, ExactFitTakesTheWholeRegionAndReleaseRestoresTheRoot) {
    QorRectAllocator::SPtr alloc(new QorRectAllocator(64, 32));
    Rect::SPtr all = alloc->allocate(64, 32);
    ASSERT_TRUE(all);
    EXPECT_EQ(boxOf(*all), (Box{0, 0, 64, 32}));
    EXPECT_TRUE(alloc->freeAreas().empty());
    EXPECT_FALSE(alloc->allocate(1, 1));
    all.reset();
    expectSingleRoot(*alloc, 64, 32);
}

TEST(QorRectAllocator, RequestsThatFitNowhereGiveNullAndChangeNothing) {
    QorRectAllocator::SPtr alloc(new QorRectAllocator(100, 50));
    EXPECT_FALSE(alloc->allocate(101, 1));
    EXPECT_FALSE(alloc->allocate(1, 51));
    EXPECT_FALSE(alloc->allocate(0, 10));
    EXPECT_FALSE(alloc->allocate(10, 0));
    // In 32 bits this width times this height wraps to 1, so a test on area alone would accept the
    // request; the sides have to be compared too.
    EXPECT_FALSE(alloc->allocate(0xFFFFFFFFu, 0xFFFFFFFFu));
    expectSingleRoot(*alloc, 100, 50);

    Rect::SPtr a = alloc->allocate(60, 50);
    ASSERT_TRUE(a);
    std::vector<uint32_t> before;
    for (const auto& entry : alloc->freeAreas()) before.push_back(entry.first);
    // The strip left over is 40 × 50, an area of 2000, so 41 × 1 fails on its width and not on its
    // area.
    EXPECT_FALSE(alloc->allocate(41, 1));
    std::vector<uint32_t> after;
    for (const auto& entry : alloc->freeAreas()) after.push_back(entry.first);
    EXPECT_EQ(before, after);
    // Taking exactly the remaining strip shows that the refused request didn't split it.
    Rect::SPtr b = alloc->allocate(40, 50);
    ASSERT_TRUE(b);
    EXPECT_EQ(boxOf(*b), (Box{60, 0, 40, 50}));
}

TEST(QorRectAllocator, ManyPlacesStayDisjointAndReleasingAllRestoresOneRoot) {
    constexpr uint32_t kSize = 512;
    QorRectAllocator::SPtr alloc(new QorRectAllocator(kSize, kSize));
    // The fixed seed gives the generator the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> side(1, 40);
    std::vector<Rect::SPtr> held;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) {
            const uint32_t w = side(random), h = side(random);
            if (Rect::SPtr r = alloc->allocate(w, h)) {
                EXPECT_EQ(r->width, w);
                EXPECT_EQ(r->height, h);
                held.push_back(r);
            }
        }
        expectDisjointInside(held, kSize, kSize);
        // Give back every other place, then fill again over the holes.
        std::shuffle(held.begin(), held.end(), random);
        // Shrinking the vector drops its pointers, and that is the release. The shuffle before it
        // scatters the holes.
        held.resize(held.size() / 2);
    }
    ASSERT_FALSE(held.empty());
    // Releasing in random order checks that merging back to one root doesn't depend on the order
    // of allocation.
    std::shuffle(held.begin(), held.end(), random);
    held.clear();
    expectSingleRoot(*alloc, kSize, kSize);
}

TEST(QorRectAllocator, AnAllocationKeepsItsAllocatorAlive) {
    QorRectAllocator::SPtr alloc(new QorRectAllocator(32, 32));
    Rect::SPtr a = alloc->allocate(8, 8);
    Rect::SPtr b = alloc->allocate(4, 4);
    QorRectAllocator* raw = alloc.get();
    alloc.reset();
    ASSERT_EQ(a->owner.get(), raw);
    // With the test's own pointer gone, the two allocations account for both references.
    EXPECT_EQ(raw->sharedCount(), 2);
    a.reset();
    EXPECT_EQ(raw->sharedCount(), 1);
    // The raw pointer is still valid because b holds the allocator. The new place lands at the
    // origin, in the hole that a left.
    Rect::SPtr c = raw->allocate(8, 8);
    ASSERT_TRUE(c);
    EXPECT_EQ(boxOf(*c), (Box{0, 0, 8, 8}));
    b.reset();
    c.reset();  // the last place takes the allocator with it
}
