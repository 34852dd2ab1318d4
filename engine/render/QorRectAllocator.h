#pragma once
// Hands out places in an atlas and takes them back when the last user lets go. Free space is a
// tree of rectangles: each splits into a block at its top-left corner, the strip to its right and
// the strip below. Rectangles with free space are listed by that area, smallest first, so a
// request looks only at areas that could hold it.
#include "engine/core/QorSharedPointer.h"

#include <cstdint>
#include <map>

class QorRectAllocator : public QorTSharedInstance<QorRectAllocator> {
public:
    class QorRect;
    using SPtr = QorTSharedPointer<QorRectAllocator>;
    using FreeAreaMap = std::multimap<uint32_t, QorTSharedPointer<QorRect>>;

    class QorRect : public QorTSharedInstance<QorRect> {
    public:
        using SPtr = QorTSharedPointer<QorRect>;
        static constexpr int kTopLeft = 0;
        static constexpr int kRight = 1;
        static constexpr int kBelow = 2;

        QorRect(uint32_t x, uint32_t y, uint32_t width, uint32_t height, QorRect* parent, int slot,
                FreeAreaMap::iterator notListed);
        // An allocation gives its space back to its owner here.
        ~QorRect() override;
        QorRect(const QorRect&) = delete;
        QorRect& operator=(const QorRect&) = delete;

        uint32_t x, y, width, height;
        SPtr parent;
        QorRect* children[3] = {nullptr, nullptr, nullptr};
        QorRectAllocator::SPtr owner;  // set only on allocations, which keep their allocator alive
        FreeAreaMap::iterator freeEntry;
        int slot;
    };

    // Made on the heap and held by strong pointers: every allocation takes a reference to it.
    QorRectAllocator(uint32_t width, uint32_t height);
    ~QorRectAllocator() override;
    QorRectAllocator(const QorRectAllocator&) = delete;
    QorRectAllocator& operator=(const QorRectAllocator&) = delete;

    // A place of width x height, or null when no free rectangle can take it (nothing changes).
    // A request of zero width or height gets null: an empty place would overlap its neighbours.
    QorRect::SPtr allocate(uint32_t width, uint32_t height);

    // Relists n under its current free area, or removes n from the tree once it holds nothing.
    void refreshFreeArea(QorRect* n);

    const FreeAreaMap& freeAreas() const { return freeAreas_; }

private:
    FreeAreaMap freeAreas_;
};
