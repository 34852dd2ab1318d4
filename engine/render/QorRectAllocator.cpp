/*
 * Packs rectangles into a fixed area by splitting free space into a tree. A node has up to three
 * children (top left, right, below), and a multimap lists nodes by free area. allocate takes the
 * smallest listed area that works, claims one of its regions as a child and, unless the fit is
 * exact, puts the result inside that region. Children hold references to their parents while
 * parents hold plain pointers, so releasing a result runs its destructor, which clears its slot
 * and lets refreshFreeArea merge empty nodes upwards.
 */
#include "engine/render/QorRectAllocator.h"

#include <limits>

namespace {

using QorRect = QorRectAllocator::QorRect;

// A free part of a node, with the child slot it would fill. The area is computed in 64 bits.
struct Region {
    uint32_t x, y, width, height;
    int slot;
    uint64_t area() const { return uint64_t(width) * height; }
    bool fits(uint32_t w, uint32_t h) const { return w <= width && h <= height; }
};

// The one or two free regions of n that a new child could occupy, best first (the smaller one
// first, so large free strips stay whole for large requests).
int candidateRegions(const QorRect& n, Region out[2]) {
    const QorRect* c0 = n.children[QorRect::kTopLeft];
    const QorRect* c1 = n.children[QorRect::kRight];
    const QorRect* c2 = n.children[QorRect::kBelow];
    const uint32_t X = n.x, Y = n.y, W = n.width, H = n.height;
    // On equal areas b comes first. A region of zero width or height may come out in front, but it
    // fits no request because allocate refuses zero sizes.
    auto orderedPair = [&](Region a, Region b) {
        if (a.area() < b.area()) {
            out[0] = a;
            out[1] = b;
        } else {
            out[0] = b;
            out[1] = a;
        }
        return 2;
    };
    if (!c0 && !c1 && !c2) {
        out[0] = {X, Y, W, H, QorRect::kTopLeft};
        return 1;
    }
    if (!c0 && !c1 && c2) {
        return orderedPair({X, Y, c2->width, H - c2->height, QorRect::kTopLeft},
                           {X + c2->width, Y, W - c2->width, H, QorRect::kRight});
    }
    if (!c0 && c1 && c2) {
        out[0] = {X, Y, W - c1->width, H - c2->height, QorRect::kTopLeft};
        return 1;
    }
    if (!c0 && c1 && !c2) {
        return orderedPair({X, Y, W - c1->width, c1->height, QorRect::kTopLeft},
                           {X, Y + c1->height, W, H - c1->height, QorRect::kBelow});
    }
    if (c0 && !c1 && !c2) {
        // The two regions overlap in the lower right corner. In a 100x100 node with a 30x20 child,
        // right is 70x100 and below is 100x80; right is smaller and is tried first.
        return orderedPair({X + c0->width, Y, W - c0->width, H, QorRect::kRight},
                           {X, Y + c0->height, W, H - c0->height, QorRect::kBelow});
    }
    if (c0 && !c1 && c2) {
        // Whoever took the shared corner limits the other: if below spans the full width, right is
        // only as high as the top left child. The next case mirrors this for below.
        out[0] = {X + c0->width, Y, W - c0->width, c2->width == W ? c0->height : H, QorRect::kRight};
        return 1;
    }
    if (c0 && c1 && !c2) {
        out[0] = {X, Y + c0->height, c1->height == H ? c0->width : W, H - c0->height, QorRect::kBelow};
        return 1;
    }
    return 0;
}

} // namespace

QorRectAllocator::QorRect::QorRect(uint32_t x_, uint32_t y_, uint32_t width_, uint32_t height_, QorRect* parent_,
                                   int slot_, FreeAreaMap::iterator notListed)
    : x(x_), y(y_), width(width_), height(height_), parent(parent_), freeEntry(notListed), slot(slot_) {}

// Only rectangles handed out by allocate have an owner, so inner nodes just drop their parent
// reference here.
QorRectAllocator::QorRect::~QorRect() {
    if (owner && parent) {
        parent->children[slot] = nullptr;
        owner->refreshFreeArea(parent.get());
    }
    owner.reset();
    parent.reset();
}

QorRectAllocator::QorRectAllocator(uint32_t width, uint32_t height) {
    // The end iterator stands for "not listed". The area is computed in 32 bits, so width x height
    // must fit there.
    QorRect::SPtr root(new QorRect(0, 0, width, height, nullptr, 0, freeAreas_.end()));
    root->freeEntry = freeAreas_.insert({width * height, root});
}

QorRectAllocator::~QorRectAllocator() {
    // Listed rectangles must not reach back into a map that is being torn down.
    FreeAreaMap listed;
    listed.swap(freeAreas_);
    for (auto& entry : listed) entry.second->freeEntry = freeAreas_.end();
    listed.clear();
}

QorRectAllocator::QorRect::SPtr QorRectAllocator::allocate(uint32_t w, uint32_t h) {
    if (w == 0 || h == 0) return nullptr;
    // A region lies inside its rectangle's free area, so smaller listed areas cannot hold it.
    const uint64_t need = uint64_t(w) * h;
    if (need > std::numeric_limits<uint32_t>::max()) return nullptr;
    // Enough free area does not imply a fit: 80x90 needs 7200 of the 9400 free in the example
    // above, yet fits neither region, so the search goes on.
    for (auto it = freeAreas_.lower_bound(uint32_t(need)); it != freeAreas_.end(); ++it) {
        Region regions[2];
        const int count = candidateRegions(*it->second, regions);
        const Region* chosen = nullptr;
        for (int i = 0; i < count && !chosen; ++i) {
            if (regions[i].fits(w, h)) chosen = &regions[i];
        }
        if (!chosen) continue;

        // n may leave the map while it is refreshed; keep it alive until then.
        QorRect::SPtr n = it->second;
        QorRect::SPtr region(new QorRect(chosen->x, chosen->y, chosen->width, chosen->height, n.get(),
                                         chosen->slot, freeAreas_.end()));
        n->children[chosen->slot] = region.get();
        QorRect::SPtr result;
        if (w >= region->width && h >= region->height) {
            result = region;
        } else {
            // A 30x20 request in a 100x100 region leaves it listed with 10000 - 600 = 9400.
            region->freeEntry = freeAreas_.insert({region->width * region->height - w * h, region});
            result = new QorRect(region->x, region->y, w, h, region.get(), QorRect::kTopLeft, freeAreas_.end());
            region->children[QorRect::kTopLeft] = result.get();
        }
        // The parent loses the whole region's area, not just the requested part; the remainder is
        // listed under the region.
        refreshFreeArea(n.get());
        result->owner = this;
        result->freeEntry = freeAreas_.end();
        return result;
    }
    return nullptr;
}

void QorRectAllocator::refreshFreeArea(QorRect* target) {
    // Unlisting may drop the last reference to the rectangle or its parent.
    QorRect::SPtr n(target);
    // An empty node other than the root is dissolved into its parent, repeatedly if needed, so its
    // space can be split anew.
    const bool childless = !n->children[0] && !n->children[1] && !n->children[2];
    if (childless && n->parent) {
        if (n->freeEntry != freeAreas_.end()) {
            freeAreas_.erase(n->freeEntry);
            n->freeEntry = freeAreas_.end();
        }
        QorRect::SPtr parent = n->parent;
        parent->children[n->slot] = nullptr;
        refreshFreeArea(parent.get());
        return;
    }
    uint32_t free = n->width * n->height;
    for (const QorRect* child : n->children) {
        if (child) free -= child->width * child->height;
    }
    // The area is the map key, so a change means erasing and inserting again. Full nodes stay
    // unlisted and are kept alive by their children.
    if (n->freeEntry != freeAreas_.end()) freeAreas_.erase(n->freeEntry);
    n->freeEntry = free != 0 ? freeAreas_.insert({free, n}) : freeAreas_.end();
}
