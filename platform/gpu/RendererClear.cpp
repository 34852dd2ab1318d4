// Clears: queued with the batch, carried out band by band under the scissor.
#include "platform/gpu/RendererImpl.h"

namespace gpu {

// Reduces the request to the planes the targets have, then queues one command for each non-empty
// rectangle. Planes without a target are dropped, as is stencil on D16, which stores none; if no
// plane is left, nothing is queued.
void Renderer::Impl::clear(std::span<const IntRect> rects, uint32_t flags, uint32_t argb, float z, uint32_t stencilValue) {
    if (!color) flags &= ~uint32_t(kClearColor);
    if (!depth) flags &= ~uint32_t(kClearDepth | kClearStencil);
    if (depth && depth->format() == Format::D16) flags &= ~uint32_t(kClearStencil);
    if (!flags) return;
    IntRect area = viewportRect();
    if (pipe.scissorEnable) area = intersect(area, pipe.scissor);
    // Converted to the target's own depth units once, so that commands and the uniform-depth note
    // compare as integers.
    const uint32_t depthBits = depth ? depthValue(z, depth->depthMax()) : 0;
    auto push = [&](const IntRect& r) {
        if (r.empty()) return;
        const uint32_t planes = flags & ~depthPlanesAlreadyClear(r, flags, depthBits, stencilValue & 0xff);
        if (!planes) return;
        // Dropping must come before this clear is added, or it would be thrown away with the work
        // it replaces.
        if (supersedesQueuedWork(r, planes)) dropQueuedWork();
        beginBatch();
        Command c;
        std::memset(static_cast<void*>(&c), 0, sizeof c);  // padding too: batches are compared byte for byte
        c.isClear = true;
        c.rect = r;
        c.flags = planes;
        c.argb = argb;
        c.stencil = stencilValue & 0xff;
        c.depth = depthBits;
        commands.push_back(c);
        queuedPixels += uint64_t(r.right - r.left) * uint64_t(r.bottom - r.top);
    };
    if (rects.empty())
        push(area);
    else
        for (const IntRect& r : rects) push(intersect(area, r));
    // Asked once after all rectangles are queued, not for each of them.
    if (!commands.empty()) startEarly();
}

bool Renderer::Impl::supersedesQueuedWork(const IntRect& r, uint32_t flags) const {
    if (commands.empty() || !batchColor || !(r == batchColor->bounds())) return false;
    // Everything queued lies within the colour target: what it wrote, this clear writes again.
    uint32_t written = 0;
    // A draw counts as writing colour, and with depth work both depth and stencil too. After such
    // a draw the mask is 7: a clear with flags 3 leaves 4 uncovered and keeps the queue, one with
    // flags 7 drops it.
    for (const Command& c : commands)
        written |= c.isClear ? c.flags : kClearColor | (draws[c.draw].depthWork ? kClearDepth | kClearStencil : 0u);
    return (written & ~flags) == 0;
}

namespace {
bool covers(const IntRect& r, const IntRect& whole) {
    return r.left <= whole.left && r.top <= whole.top && r.right >= whole.right && r.bottom >= whole.bottom;
}
} // namespace

// Returns the planes that a clear of the whole depth target need not write, because they already
// hold the wanted value throughout. A changed version means the target was written since the note
// was made, so the note is not used.
uint32_t Renderer::Impl::depthPlanesAlreadyClear(const IntRect& r, uint32_t flags, uint32_t depthBits,
                                                 uint32_t stencilValue) const {
    const UniformDepth& u = uniformDepth;
    if (!depth || !(flags & u.planes) || depth->version() != u.version || u.surface.lock() != depth) return 0;
    // The queued work comes before this clear and may yet change what the target holds.
    if (!covers(r, depth->bounds()) || writesDepth()) return 0;
    uint32_t same = 0;
    if ((flags & u.planes & kClearDepth) && u.depth == depthBits) same |= kClearDepth;
    if ((flags & u.planes & kClearStencil) && u.stencil == stencilValue) same |= kClearStencil;
    return same;
}

// Replays the batch's commands in order to find which depth planes end up holding a single value.
// The earlier note is the starting point only if it is for this surface at versionBefore;
// otherwise nothing is assumed.
void Renderer::Impl::noteUniformDepth(const Batch& b, uint64_t versionBefore) {
    if (!b.depth) return;
    const bool known = uniformDepth.version == versionBefore && uniformDepth.surface.lock() == b.depth;
    UniformDepth u = known ? uniformDepth : UniformDepth{};
    const IntRect whole = b.depth->bounds();
    for (const Command& c : b.commands) {
        if (!c.isClear) {
            // Depth work may leave mixed values in both planes; a later full clear in the same
            // batch makes them uniform again.
            if (b.draws[c.draw].depthWork) u.planes = 0;
            continue;
        }
        const uint32_t planes = c.flags & (kClearDepth | kClearStencil);
        if (!planes) continue;
        // A partial clear forgets its planes even if its value equals the noted one.
        if (!covers(c.rect, whole)) {
            u.planes &= ~planes;
            continue;
        }
        u.planes |= planes;
        if (planes & kClearDepth) u.depth = c.depth;
        if (planes & kClearStencil) u.stencil = c.stencil;
    }
    // Another target's note is kept while this one has nothing to note.
    if (!known && u.planes == 0) return;
    u.surface = b.depth;
    u.version = b.depthVersion;
    uniformDepth = u;
}

// Besides the commands, resets the pixel counts and the remembered table and draw indices, which
// belong to the dropped work; -1 stands for none.
void Renderer::Impl::dropQueuedWork() {
    clearWork();
    queuedPixels = 0;
    reuseCheckPixels = 0;
    lastTable.table = -1;
    lastTable.draw = -1;
    lastKeep.table = -1;
}

// Fills rows y0 up to but not including y1. The rectangle's top and bottom are not looked at, so
// the caller must have limited the rows to them.
void Batch::runClear(const Command& c, int32_t y0, int32_t y1) {
    for (int32_t y = y0; y < y1; ++y) {
        if (c.flags & kClearColor) {
            const Surface& s = *color;
            uint32_t bpp = bytesPerPixel(s.format());
            uint8_t* row = colorRow(uint32_t(y)) + size_t(c.rect.left) * bpp;
            uint32_t n = uint32_t(c.rect.right - c.rect.left);
            if (bpp == 4) {
                uint32_t* p = reinterpret_cast<uint32_t*>(row);
                std::fill(p, p + n, c.argb);
            } else {
                // Other texel sizes are encoded once and the bytes repeated along the row.
                uint8_t texel[4];
                encodeTexel(s.format(), c.argb, texel);
                for (uint32_t i = 0; i < n; ++i) std::memcpy(row + i * bpp, texel, bpp);
            }
        }
        if (c.flags & (kClearDepth | kClearStencil)) {
            const Surface& d = *depth;
            // The depth target may be smaller than the rectangle. With a width of 640, columns 600
            // to 800 are cut to 40; an empty remainder is skipped before its width becomes
            // unsigned.
            if (y >= int32_t(d.height())) continue;
            int32_t right = std::min(c.rect.right, int32_t(d.width()));
            if (right <= c.rect.left) continue;
            // Both depth arrays are indexed by element with the target's width as row length: row
            // 2, column 10 at width 640 is 1290.
            size_t base = size_t(y) * d.width() + size_t(c.rect.left);
            size_t n = size_t(right - c.rect.left);
            if (c.flags & kClearDepth) std::fill(depthBits + base, depthBits + base + n, c.depth);
            if (c.flags & kClearStencil) std::fill(stencilBits + base, stencilBits + base + n, uint8_t(c.stencil));
        }
    }
}

} // namespace gpu
