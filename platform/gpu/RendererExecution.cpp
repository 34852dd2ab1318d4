// Execution: the batches handed over to the threads, split into bands, rasterised and shaded.
#include "platform/gpu/RendererImpl.h"

namespace gpu {

// Runs whatever is queued and returns with no batch left running. The queue is either dropped,
// when it would repeat the last run, or given to handOver. finishRunning is called in both cases
// and for an empty queue too, because startEarly may already have handed over earlier parts.
void Renderer::Impl::flush() {
    if (!commands.empty()) {
        ++stats.flushes;
        if (reuseBatches && sameAsLastRun()) {
            ++stats.batchesReused;
            clearBatch();
        } else {
            handOver();
        }
    }
    finishRunning();
}

// Moves the queued work into the next slot, prepares on the calling thread what the bands will
// read, then publishes the batch by storing its serial in handedOver. What the bands read has to
// be set before that store, since other threads may start on the batch right after it.
void Renderer::Impl::handOver() {
    // Serials count up from 1 and the slots are used in turn, so a batch takes over the place of
    // the one kSlots before it. With four slots, serial 7 needs batch 3 completed and kept:
    // finishRunning is called if completed is below 3, and the loop moves kept up to 3.
    const uint64_t serial = handedOver.load() + 1;
    // The slot's last batch must be done (and kept) before the slot takes this one.
    if (serial > kSlots && completed.load(std::memory_order_acquire) < serial - kSlots) finishRunning();
    while (kept + kSlots < serial) keepAsLastRun(slot(++kept));
    Batch& b = slot(serial);
    b.swapWork(*this);
    b.identityColumns = identityColumns;
    b.color = std::move(batchColor);
    b.depth = std::move(batchDepth);
    // The colour target decides the height, the depth target when there is no colour. The division
    // rounds up: 100 rows in bands of 16 give (100 + 15) / 16 = 7 bands, the last one partly below
    // the target.
    const IntRect bounds = b.color ? b.color->bounds() : b.depth ? b.depth->bounds() : IntRect{};
    // At least one band, so that every batch is done by someone finishing a band.
    b.bandCount = std::max<int32_t>(1, (bounds.bottom + kBandRows - 1) / kBandRows);
    // Needs bandCount and the swapped-in work, and comes before markKeptBands, which compares the
    // item lists made here.
    b.binWork();
    // Before the target's pixels are taken below, which counts as a change.
    const int32_t bandsKept = markKeptBands(b);
    stats.bandsReused += uint64_t(bandsKept);
    // Decides whether startEarly should hold coming frames back. A frame split in two cannot
    // repeat bands: its second part does not clear first, so it is not kept as the last run, yet
    // it raises the target's version. After enough frames without a hold a trial is therefore
    // made, holding frames whole to see whether bands repeat again. If the factor were 4, 10 kept
    // bands of 40 would be enough to renew the hold.
    if (reuseBatches && b.clearsFirst()) {
        if (kBandsPerKeptToHold * bandsKept >= b.bandCount && bandsKept > 0) {
            framesHeldWhole = kHeldFrames;
        } else if (framesHeldWhole > 0) {
            --framesHeldWhole;
        } else if (++framesSinceTrial >= kFramesBetweenTrials) {
            framesHeldWhole = kHeldFrames;
            framesSinceTrial = 0;
        }
    }
    b.colorBits = b.color ? b.color->data() : nullptr;
    b.colorPitch = b.color ? b.color->pitch() : 0;
    // Read before the depth pixels are taken for writing, so that noteUniformDepth gets the
    // version from before this batch's own change.
    const uint64_t depthBefore = b.depth ? b.depth->version() : 0;
    if (b.depth && !b.writesDepth()) {
        // Its bands leave the depth target as it is: taken without counting as a change, so that
        // what the target is known to hold stays known.
        const Surface& d = *b.depth;
        b.depthBits = const_cast<uint32_t*>(d.depth());
        b.stencilBits = const_cast<uint8_t*>(d.stencil());
    } else {
        b.depthBits = b.depth ? b.depth->depth() : nullptr;
        b.stencilBits = b.depth ? b.depth->stencil() : nullptr;
    }
    // Read after the pixels were taken, so the numbers include this batch's own change. If a
    // target still has this version later, nothing has written to it since, which is what
    // matchesLastRun and markKeptBands rely on.
    b.colorVersion = b.color ? b.color->version() : 0;
    b.depthVersion = b.depth ? b.depth->version() : 0;
    noteUniformDepth(b, depthBefore);
    b.buildConversions();
    // A relaxed store is enough here, as the batch is published by the later store to handedOver.
    b.bandsDone.store(0, std::memory_order_relaxed);
    // Gives each thread a nearly equal run of neighbouring bands. Ten bands on four threads become
    // 0-1, 2-4, 5-6 and 7-9. The end of one run is computed as the start of the next, so no band
    // is left out or given twice, and the product is taken in 64 bits so that it cannot overflow.
    for (unsigned t = 0; t < threads; ++t)
        b.runs[t].open(serial, int32_t(int64_t(b.bandCount) * t / threads), int32_t(int64_t(b.bandCount) * (t + 1) / threads));
    // Sleepers are woken for as many helpers as the batch's pixels are worth, one for each time
    // they reach what is worth starting early: waking a thread costs more than a few bands, and
    // the bands a thread that stays asleep would have started on are taken by the others.
    const uint64_t perHelper = earlyPixels > 0 ? earlyPixels : kPixelsPerHelper;
    // The calling thread is not counted, so one thread gives no helpers. With 100000 pixels per
    // helper, 250000 queued pixels ask for two.
    const uint64_t helpers = std::min<uint64_t>(threads - 1, queuedPixels / perHelper);
    clearBatch();
    handedOver.store(serial);
    // With nobody asleep the mutex is left alone. Otherwise it is taken and dropped between the
    // store and the notify, so a thread that looks at the serial under the mutex before sleeping
    // either sees the new one or is already waiting when notified.
    if (helpers > 0 && sleepers.load() > 0) {
        { std::lock_guard<std::mutex> g(mutex); }
        if (helpers + 1 >= threads) {
            wake.notify_all();
        } else {
            for (uint64_t h = 0; h < helpers; ++h) wake.notify_one();
        }
    }
}

// Hands over the part of a frame queued so far, so that other threads can draw while the rest is
// still being queued. It returns without doing so when there are no other threads, too few pixels,
// too many batches under way, or a chance that the frame can be reused.
void Renderer::Impl::startEarly() {
    if (threads < 2 || earlyPixels == 0 || queuedPixels < earlyPixels) return;
    // Leaves room so that handOver does not have to wait here. With four slots at most two batches
    // may be unfinished; the new one makes three, and the slot it takes belongs to a batch already
    // completed.
    if (handedOver.load() - completed.load(std::memory_order_acquire) > kSlots - 2) return;
    if (reuseBatches && lastRun.valid) {
        // A still screen's batch is the last run again: drawn whole, its flush need not draw it.
        if (queuedPixels < reuseCheckPixels) return;
        if (matchesLastRun(false)) {
            // The comparison starts from the beginning of the lists each time, so it is repeated
            // only once the queue has doubled: after a match at 1000 pixels, the next is at 2000,
            // then 4000. The total cost stays in proportion to the frame.
            reuseCheckPixels = 2 * queuedPixels;
            return;
        }
    }
    // Clears alone wait for the draws: a later full clear may yet take their place.
    if (draws.empty()) return;
    // A frame whose bands mostly repeat the last one's is compared band by band at its flush.
    if (framesHeldWhole > 0 && lastRun.valid && batchColor && lastRun.color == batchColor && commands.front().isClear &&
        (commands.front().flags & kClearColor) && commands.front().rect == batchColor->bounds())
        return;
    ++stats.batchesStartedEarly;
    handOver();
}

// Draws bands of one batch as thread t until none is left to take. Returning does not mean the
// batch is done, since other threads may still be drawing bands they took; completed tells that.
void Renderer::Impl::runBands(unsigned t, uint64_t serial) {
    // The batch before is done first: its last bands are running on other threads.
    auto previousDone = [&] { return completed.load(std::memory_order_acquire) + 1 >= serial; };
    // Batches may draw onto the same target, so they must finish in serial order. Serial 5 waits
    // here until completed has reached 4.
    if (!previousDone()) {
        std::unique_lock<std::mutex> lock(mutex);
        done.wait(lock, previousDone);
    }
    Batch& b = slot(serial);
    ThreadCtx& tc = *ctx[t];
    // Draw indices start again in each batch, so index 3 of the batch before is another draw.
    // Without this reset shadeSpan could go on with that draw's program and constants.
    tc.boundDraw = ~0u;
    // Starts with the thread's own run and then helps with the others: thread 2 of 4 goes through
    // runs 2, 3, 0, 1.
    for (unsigned k = 0; k < threads; ++k) {
        BandRun& run = b.runs[(t + k) % threads];
        for (int32_t band; run.take(serial, band);) {
            // Taken: the batch cannot be done, nor its slot filled again, before this band is.
            const int32_t count = b.bandCount;
            // A band the last run drew the same way: the target holds its pixels already.
            if (b.bandKept.empty() || !b.bandKept[size_t(band)]) b.executeBand(tc, band);
            // Kept bands are counted as well, or the batch would never complete. Exactly one
            // thread reaches count, and that one reports the batch done. The comparison uses the
            // copy of bandCount because once this thread's band is counted, another thread may
            // finish the batch and the slot may be refilled.
            if (b.bandsDone.fetch_add(1, std::memory_order_acq_rel) + 1 == count) {
                // The store comes first, then the mutex is taken and dropped, then the waiters are
                // notified. A waiter that tested completed under the mutex just before the store
                // is by then really waiting, so it cannot miss the notify and sleep on.
                completed.store(serial, std::memory_order_release);
                { std::lock_guard<std::mutex> g(mutex); }
                done.notify_all();
            }
        }
    }
}

// Completes all batches handed over. The calling thread works as thread 0 through the unfinished
// ones in order, then waits for bands still running elsewhere. Afterwards no thread is drawing, so
// the batches can be kept and the counters of the threads read without a lock.
void Renderer::Impl::finishRunning() {
    const uint64_t last = handedOver.load();
    auto allDone = [&] { return completed.load(std::memory_order_acquire) == last; };
    if (!allDone()) {
        for (uint64_t s = completed.load(std::memory_order_acquire) + 1; s <= last; ++s) runBands(0, s);
        if (!allDone()) {
            std::unique_lock<std::mutex> lock(mutex);
            done.wait(lock, allDone);
        }
    }
    while (kept < last) keepAsLastRun(slot(++kept));
    // The counters are set back to zero after being added, so the next call adds only what was
    // drawn since.
    for (auto& c : ctx) {
        stats.fastPathPixels += c->stats.fastPathPixels;
        stats.programPixels += c->stats.programPixels;
        c->stats = {};
    }
}

namespace {
template <typename T, typename A>
bool sameBytes(const std::vector<T, A>& a, const std::vector<T, A>& b) {
    // Compares raw bytes, padding included. A difference that does not matter costs a redraw,
    // never a wrong picture. Empty vectors are settled by their size, as their data pointer may be
    // null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The same bytes as far as both go.
template <typename T, typename A>
bool sameStart(const std::vector<T, A>& a, const std::vector<T, A>& b) {
    const size_t n = std::min(a.size(), b.size());
    return n == 0 || std::memcmp(a.data(), b.data(), n * sizeof(T)) == 0;
}
} // namespace

// Tells whether the queue repeats the last run. With whole set, lists, target versions and texture
// versions must all agree, so the target already shows the result. Without it only the common
// start of each list is compared, which says no more than that the frame looks like a repeat so
// far.
bool Renderer::Impl::matchesLastRun(bool whole) const {
    const RunBatch& last = lastRun;
    if (!last.valid || !batchColor || last.color != batchColor || last.depth != batchDepth || commands.empty()) return false;
    if (whole && (batchColor->version() != last.colorVersion || (batchDepth && batchDepth->version() != last.depthVersion)))
        return false;
    // The batch must begin with a colour clear of the whole target. Otherwise its picture would
    // depend on what was there before, and equal commands would not mean an equal result.
    const Command& first = commands.front();
    if (!first.isClear || !(first.flags & kClearColor) || !(first.rect == batchColor->bounds())) return false;
    auto same = [whole](const auto& a, const auto& b) { return whole ? sameBytes(a, b) : sameStart(a, b); };
    if (!same(commands, last.commands) || !same(prims, last.prims) || !same(planes, last.planes) ||
        !same(columnPool, last.columnPool) || !same(rowPool, last.rowPool) || !same(tapPool, last.tapPool) ||
        !same(tables, last.tables) || !same(keeps, last.keeps) || (whole && draws.size() != last.draws.size()))
        return false;
    // Runs through the flat version list in the order keepAsLastRun wrote it, skipping empty
    // texture places. Draws with 2, 0 and 1 textures use entries 0 and 1, none, and 2.
    size_t version = 0;
    for (size_t k = 0; k < std::min(draws.size(), last.draws.size()); ++k) {
        const DrawRec& d = draws[k];
        if (!sameDraw(d, last.draws[k])) return false;
        // A draw that works on depth or stencil depends on the values it finds there, so both must
        // be cleared at the start as well.
        if (d.depthWork && (first.flags & (kClearDepth | kClearStencil)) != (kClearDepth | kClearStencil)) return false;
        for (const auto& t : d.tex) {
            if (!t) continue;
            if (t.get() == batchColor.get() || t.get() == batchDepth.get()) return false;  // reads its own target
            if (version >= last.textureVersions.size() || t->version() != last.textureVersions[version++]) return false;
        }
    }
    return !whole || version == last.textureVersions.size();
}

// Makes a finished batch the one later batches are compared with, then empties its slot. A batch
// that does not clear first leaves lastRun as it was. Must be called only once the batch is
// completed, since its lists are taken away.
void Renderer::Impl::keepAsLastRun(Batch& b) {
    RunBatch& last = lastRun;
    // With reuse off, the targets and draws are let go, so that lastRun does not hold on to
    // surfaces nobody will compare.
    if (!reuseBatches) {
        last.valid = false;
        last.color.reset();
        last.depth.reset();
        last.draws.clear();
    } else if (b.clearsFirst()) {
        last.valid = true;
        // Swapped rather than copied: the slot gets the older run's buffers, which release then
        // clears.
        last.commands.swap(b.commands);
        last.draws.swap(b.draws);
        last.prims.swap(b.prims);
        last.planes.swap(b.planes);
        last.columnPool.swap(b.columnPool);
        last.rowPool.swap(b.rowPool);
        last.tapPool.swap(b.tapPool);
        last.tables.swap(b.tables);
        last.keeps.swap(b.keeps);
        last.bandItems.swap(b.bandItems);
        last.bandCount = b.bandCount;
        last.textureVersions.clear();
        last.textureVersionsAt.clear();
        for (const DrawRec& d : last.draws) {
            // Notes where each draw's versions begin, so that markKeptBands can look at draw k
            // without walking through those before it. Draws with 2, 0 and 1 textures get the
            // places 0, 2 and 2.
            last.textureVersionsAt.push_back(uint32_t(last.textureVersions.size()));
            for (const auto& t : d.tex)
                if (t) last.textureVersions.push_back(t->version());
        }
        last.color = b.color;
        last.depth = b.depth;
        // These are the versions noted at hand-over, not the present ones, so a write to the
        // target since then shows up as a difference.
        last.colorVersion = b.colorVersion;
        last.depthVersion = b.depthVersion;
    }
    b.release();
}

// Finds the bands whose items match those of the last run, marks them in bandKept for runBands to
// skip, and returns how many there are. Batches handed over since but not kept yet raised the
// version of a target they draw on, so the version test also rules out a lastRun that is behind.
int32_t Renderer::Impl::markKeptBands(Batch& b) {
    b.bandKept.clear();
    const RunBatch& last = lastRun;
    // Only a batch that clears its target first, drawn onto the picture the last run left (no
    // write since: the same version) can take that picture's bands; one that writes or tests
    // depth is drawn whole.
    if (!reuseBatches || !last.valid || !b.color || last.color != b.color || last.depth != b.depth ||
        b.color->version() != last.colorVersion || !b.clearsFirst() || b.writesDepth() || last.bandCount != b.bandCount)
        return 0;
    // Draws the same as the last run's at the same place, reading the same textures unchanged
    // since, none of them its own target.
    // Scratch kept from frame to frame: a still screen compares every frame.
    std::vector<uint8_t>& sameDraws = keptScratch.sameDraws;
    sameDraws.assign(b.draws.size(), 0);
    for (size_t k = 0; k < std::min(b.draws.size(), last.draws.size()); ++k) {
        const DrawRec& d = b.draws[k];
        if (!sameDraw(d, last.draws[k])) continue;
        bool same = true;
        size_t at = last.textureVersionsAt[k];
        for (const auto& t : d.tex) {
            if (!t) continue;
            if (t.get() == b.color.get() || t.get() == b.depth.get() || at >= last.textureVersions.size() ||
                t->version() != last.textureVersions[at++]) {
                same = false;
                break;
            }
        }
        sameDraws[k] = same;
    }
    // A primitive is the same when its bytes are, but for where its pools and tables lie, and
    // what it reads there is the same. The primitives of a band are mostly compared for the
    // bands next to it again: each is compared with one of the last run's once.
    std::vector<uint32_t>& comparedWith = keptScratch.comparedWith;
    std::vector<uint8_t>& comparedSame = keptScratch.comparedSame;
    comparedWith.assign(b.prims.size(), UINT32_MAX);
    comparedSame.assign(b.prims.size(), 0);
    // Compares n entries of two pools and gives false if either pool ends too soon. The places
    // must not be negative, which the callers test first.
    auto slice = [](const auto& now, int32_t at, const auto& before, int32_t beforeAt, size_t n) {
        return size_t(at) + n <= now.size() && size_t(beforeAt) + n <= before.size() &&
               std::memcmp(now.data() + at, before.data() + beforeAt, n * sizeof(now[0])) == 0;
    };
    auto samePrim = [&](uint32_t i, uint32_t j) {
        const Prim& p = b.prims[i];
        const Prim& q = last.prims[j];
        // Places in the pools shift as soon as an earlier primitive needs more or fewer entries,
        // so they are zeroed in the copies and what lies there is compared further down.
        Prim pw, qw;  // without the places in the pools and tables (copied whole: padding too)
        std::memcpy(static_cast<void*>(&pw), &p, sizeof(Prim));
        std::memcpy(static_cast<void*>(&qw), &q, sizeof(Prim));
        for (Prim* w : {&pw, &qw}) {
            w->table = w->keep = w->converted = w->columns = w->taps = w->rows = 0;
            w->planes = 0;
        }
        if (std::memcmp(&pw, &qw, sizeof(Prim)) != 0 || !sameDraws[p.draw]) return false;
        // A negative place means the primitive has no such entry, and that decides the path it is
        // shaded by. Zeroing the places hid this, so it is compared separately.
        auto bothOrNeither = [](int32_t a, int32_t c) { return (a < 0) == (c < 0); };
        if (!bothOrNeither(p.table, q.table) || !bothOrNeither(p.keep, q.keep) || !bothOrNeither(p.converted, q.converted) ||
            !bothOrNeither(p.columns, q.columns) || !bothOrNeither(p.rows, q.rows) || !bothOrNeither(p.taps, q.taps))
            return false;
        if (p.table >= 0 && !slice(b.tables, p.table, last.tables, q.table, 1)) return false;
        if (p.keep >= 0 && !slice(b.keeps, p.keep, last.keeps, q.keep, 1)) return false;
        // Both ends are part of the primitive: x0 = 10 and x1 = 19 make 10 columns, with one entry
        // per pixel in columns and taps and one per row in rows.
        const size_t width = size_t(p.x1 - p.x0 + 1), height = size_t(p.y1 - p.y0 + 1);
        if (p.columns >= 0 && !slice(b.columnPool, p.columns, last.columnPool, q.columns, width)) return false;
        if (p.rows >= 0 && !slice(b.rowPool, p.rows, last.rowPool, q.rows, height)) return false;
        if (p.taps >= 0 && !slice(b.tapPool, p.taps, last.tapPool, q.taps, width)) return false;
        // The planes a primitive may read; a rectangle's place holds none of its own, and the
        // planes there (of later primitives or none) are compared all the same.
        const size_t planeCount = 2 + 4 * size_t(b.draws[p.draw].interpCount);
        const size_t nowPlanes = std::min(planeCount, b.planes.size() - std::min<size_t>(p.planes, b.planes.size()));
        const size_t beforePlanes = std::min(planeCount, last.planes.size() - std::min<size_t>(q.planes, last.planes.size()));
        return nowPlanes == beforePlanes && (nowPlanes == 0 || slice(b.planes, int32_t(p.planes), last.planes,
                                                                      int32_t(q.planes), nowPlanes));
    };
    b.bandKept.assign(size_t(b.bandCount), 0);
    int32_t repeated = 0;
    // Items are compared by position, because their order is the painting order: the same items in
    // another order may give other pixels. bandCount sets the limit, since the lists may be longer
    // than the bands in use.
    for (int32_t band = 0; band < b.bandCount; ++band) {
        const std::vector<uint32_t>& now = b.bandItems[size_t(band)];
        const std::vector<uint32_t>& before = last.bandItems[size_t(band)];
        bool same = now.size() == before.size();
        for (size_t k = 0; same && k < now.size(); ++k) {
            const uint32_t x = now[k], y = before[k];
            if ((x & Batch::kClearItem) != (y & Batch::kClearItem)) {
                same = false;
            } else if (x & Batch::kClearItem) {
                same = std::memcmp(&b.commands[x & ~Batch::kClearItem], &last.commands[y & ~Batch::kClearItem],
                                   sizeof(Command)) == 0;
            } else {
                if (comparedWith[x] != y) {
                    comparedWith[x] = y;
                    comparedSame[x] = samePrim(x, y);
                }
                same = comparedSame[x] != 0;
            }
        }
        if (same) {
            b.bandKept[size_t(band)] = 1;
            ++repeated;
        }
    }
    // An empty list tells runBands that no band is kept.
    if (repeated == 0) b.bandKept.clear();
    return repeated;
}

// Lets go of the targets and the pointers into them, so an idle slot neither keeps a surface alive
// nor points into one that is gone.
void Batch::release() {
    bandKept.clear();
    clearWork();
    color.reset();
    depth.reset();
    colorBits = nullptr;
    depthBits = nullptr;
    stencilBits = nullptr;
}

void Renderer::Impl::clearBatch() {
    dropQueuedWork();
    batchColor.reset();
    batchDepth.reset();
}

// Sorts clears and primitives into the bands their rows touch. Items go in by command order, so
// each band paints them in the order they were queued. A clear is stored as its command index with
// kClearItem set, a primitive as its plain index.
void Batch::binWork() {
    // The list of bands grows but does not shrink, so entries past bandCount may be left from an
    // earlier, taller batch.
    if (bandItems.size() < size_t(bandCount)) bandItems.resize(size_t(bandCount));
    for (int32_t b = 0; b < bandCount; ++b) bandItems[size_t(b)].clear();
    // Takes the first and last row, both included: with 16 rows to a band, rows 10 to 40 go into
    // bands 0, 1 and 2. The test y0 <= y1 is needed for items above the target: a last row of -5
    // divides to 0, which would put them into band 0.
    auto add = [&](int32_t y0, int32_t y1, uint32_t item) {
        y0 = std::max(y0, 0);
        y1 = std::min(y1, bandCount * kBandRows - 1);
        for (int32_t b = y0 / kBandRows; b <= y1 / kBandRows && y0 <= y1; ++b) bandItems[size_t(b)].push_back(item);
    };
    for (uint32_t ci = 0; ci < commands.size(); ++ci) {
        const Command& c = commands[ci];
        if (c.isClear) {
            add(c.rect.top, c.rect.bottom - 1, ci | kClearItem);
            continue;
        }
        for (uint32_t pi = c.first; pi < c.last; ++pi) add(prims[pi].y0, prims[pi].y1, pi);
    }
}

// Runs whole textures through their channel table ahead of drawing, so that rows can be read
// already converted. It is done before the batch is published, and the threads then only read the
// result.
void Batch::buildConversions() {
    for (Conversion& c : conversions) {
        const Surface& tex = *c.tex;
        uint64_t texels = uint64_t(tex.width()) * tex.height();
        // Converting pays only when at least twice as many pixels are drawn as there are texels: a
        // 64 by 64 texture has 4096 and needs 8192 pixels. If skipped, ready is not set here and
        // the readers use the table instead.
        if (texels * 2 > c.pixels) continue;
        const ChannelTable& t = tables[size_t(c.table)];
        c.texels.resize(size_t(texels));
        for (uint32_t y = 0; y < tex.height(); ++y) {
            const uint32_t* row = reinterpret_cast<const uint32_t*>(tex.row(y));
            uint32_t* out = c.texels.data() + size_t(y) * tex.width();
            for (uint32_t x = 0; x < tex.width(); ++x) out[x] = applyChannelTable(t, row[x]);
        }
        c.ready = true;
    }
}

// Draws the part of each item that lies in band b. Bands share no rows, so threads working on
// different bands do not write the same colour, depth or stencil values.
void Batch::executeBand(ThreadCtx& tc, int32_t b) {
    int32_t top = b * kBandRows, bottom = top + kBandRows - 1;
    for (uint32_t item : bandItems[size_t(b)]) {
        if (item & kClearItem) {
            const Command& c = commands[item & ~kClearItem];
            // The bottom of a clear's rectangle is not part of it, while y1 here is, hence the - 1
            // on the way in and the + 1 for runClear.
            int32_t y0 = std::max(c.rect.top, top), y1 = std::min(c.rect.bottom - 1, bottom);
            if (y0 <= y1) runClear(c, y0, y1 + 1);
            continue;
        }
        const Prim& p = prims[item];
        int32_t y0 = std::max(p.y0, top), y1 = std::min(p.y1, bottom);
        if (y0 <= y1) rasterise(tc, p.draw, draws[p.draw], p, y0, y1);
    }
}

void Batch::rasterise(ThreadCtx& tc, uint32_t drawIndex, const DrawRec& d, const Prim& p, int32_t y0, int32_t y1) {
    switch (p.kind) {
    case PrimKind::Point: shadeSpan(tc, drawIndex, d, p, p.x0, p.y0, 1); return;
    case PrimKind::Line:
        if (!p.xMajor) {
            for (int32_t y = y0; y <= y1; ++y) {
                // The position is worked out from the row itself, not added up from the row
                // before, so bands drawn by different threads fit together. From 4.0 at row 10
                // with slope 0.5, row 13 gives floor(4 + 1.5 + 0.5) = 6.
                int32_t x = int32_t(std::floor(p.lineMinor0 + (double(y) - p.lineStart) * p.lineSlope + 0.5));
                if (x >= p.x0 && x <= p.x1) shadeSpan(tc, drawIndex, d, p, x, y, 1);
            }
        } else {
            // Neighbouring pixels on one row are gathered into a run and shaded together, up to
            // kLanes at a time. INT32_MIN is no real row, so the first pixel starts a run. A
            // line's rows go one way only, so after leaving the band it does not come back to runY
            // with an outdated runStart.
            int32_t runStart = 0, runY = INT32_MIN, runLen = 0;
            auto emit = [&] {
                if (runLen > 0) shadeSpan(tc, drawIndex, d, p, runStart, runY, uint32_t(runLen));
                runLen = 0;
            };
            for (int32_t m = std::max(p.m0, p.x0); m <= std::min(p.m1, p.x1); ++m) {
                int32_t y = int32_t(std::floor(p.lineMinor0 + (double(m) - p.lineStart) * p.lineSlope + 0.5));
                if (y < y0 || y > y1) {
                    emit();
                    continue;
                }
                if (y != runY || runLen == int32_t(kLanes)) {
                    emit();
                    runStart = m;
                    runY = y;
                }
                ++runLen;
            }
            emit();
        }
        return;
    case PrimKind::Triangle: {
        const bool columnRows = p.table >= 0 && (p.columns >= 0 || p.taps >= 0);
        if (columnRows && p.rows >= 0 && (d.directWrite || d.sourceOver)) {
            // A rectangle whose texel rows the set-up found: the span is the same on every row.
            const Surface* tex = d.tex[d.shape.sampler].get();
            ColumnSpan span;
            span.cols = columnPool.data() + p.columns;
            span.table = &tables[size_t(p.table)];
            span.keep = &keeps[size_t(p.keep)];
            span.texWidth = tex->width();
            span.n = uint32_t(p.x1 - p.x0 + 1);
            const Conversion* conv = p.converted >= 0 && conversions[size_t(p.converted)].ready
                                         ? &conversions[size_t(p.converted)] : nullptr;
            // Rows run in groups that read one texel row. A row's texels lie between its first
            // and last column (the columns mostly rise or fall along the row), and the texel row
            // of the next group is fetched ahead: the processor does not guess it when texel rows
            // run downwards in memory, as those of a scroll map (stored bottom row first) do.
            const int32_t* texelRows = rowPool.data() + p.rows;  // from screen row y0 of the primitive
            const size_t fromByte = size_t(std::min(span.cols[0], span.cols[span.n - 1])) * 4;
            const size_t toByte = size_t(std::max(span.cols[0], span.cols[span.n - 1])) * 4;
            for (int32_t y = y0; y <= y1;) {
                // Rows with the same texel row form a group: for texel rows 7, 7, 7, 6 the first
                // group is three rows long. The inner loop moves y on to end, which is why the
                // outer loop has no step of its own.
                const uint32_t rowIndex = uint32_t(texelRows[y - p.y0]);
                int32_t end = y + 1;
                while (end <= y1 && uint32_t(texelRows[end - p.y0]) == rowIndex) ++end;
                if (end <= y1) {
                    const uint8_t* next = tex->row(uint32_t(texelRows[end - p.y0]));
                    // Steps of 64 bytes can miss the line holding the last texel, so that one is
                    // fetched separately. In a row starting on a 64-byte boundary, bytes 60 to 130
                    // are reached at 60 and 124, and 130 lies on the next line.
                    for (size_t at = fromByte; at < toByte; at += 64) __builtin_prefetch(next + at);
                    __builtin_prefetch(next + toByte);
                }
                span.texRow = reinterpret_cast<const uint32_t*>(tex->row(rowIndex));
                if (conv) span.convRow = conv->texels.data() + size_t(rowIndex) * tex->width();
                for (; y < end; ++y) {
                    uint32_t* dst = reinterpret_cast<uint32_t*>(colorRow(uint32_t(y))) + p.x0;
                    if (d.directWrite)
                        copyColumns(span, dst);
                    else
                        blendColumns(span, dst, d.writeMask, d.alphaIn, d.sourceAlpha);
                }
            }
            tc.stats.fastPathPixels += uint64_t(span.n) * uint64_t(y1 - y0 + 1);
            return;
        }
        // Each edge's bound floor(K(y) / (|dy| * 256)) is stepped from row to row with its
        // remainder: the same integers as dividing on every row.
        struct Edge {
            int64_t k, kdy;      // horizontal edges: K(y) itself
            int64_t f, r, df, dr, d;
            int kind;            // 0 horizontal, 1 right bound, 2 left bound
        } edges[3];
        for (int e = 0; e < 3; ++e) {
            Edge& g = edges[e];
            // Starts at the band's own first row, so a band needs nothing from the one above it.
            g.k = p.k0[e] + p.kdy[e] * y0;
            g.kdy = p.kdy[e];
            int64_t dy = p.dyE[e];
            g.kind = dy == 0 ? 0 : dy > 0 ? 1 : 2;
            if (dy == 0) continue;
            g.d = (dy > 0 ? dy : -dy) * kSub;
            g.f = floorDiv(g.k, g.d);
            g.r = g.k - g.f * g.d;
            g.df = floorDiv(g.kdy, g.d);
            g.dr = g.kdy - g.df * g.d;
        }
        for (int32_t y = y0; y <= y1; ++y) {
            // The span starts as the primitive's box and the edges can only narrow it, so once it
            // is empty it stays empty. A left bound is used as -f, which rounds up: with K = -700
            // and d = 256, f = -3 and the span starts at 3, the first whole pixel from 2.73 on.
            int64_t xl = p.x0, xh = p.x1;
            for (Edge& g : edges) {
                if (g.kind == 0) {
                    if (g.k < 0) xh = xl - 1;
                    g.k += g.kdy;
                    continue;
                }
                if (g.kind == 1)
                    xh = std::min(xh, g.f);
                else
                    xl = std::max(xl, -g.f);
                g.f += g.df;
                g.r += g.dr;
                if (g.r >= g.d) {
                    g.r -= g.d;
                    ++g.f;
                }
            }
            if (columnRows) {
                if (xl <= xh) shadeColumnRow(tc, d, p, int32_t(xl), int32_t(xh), y);
                continue;
            }
            // The shading arrays hold kLanes values, so long spans are cut up: with 16 lanes, 3 to
            // 22 becomes 3 to 18 and 19 to 22.
            for (int64_t x = xl; x <= xh; x += kLanes)
                shadeSpan(tc, drawIndex, d, p, int32_t(x), y, uint32_t(std::min<int64_t>(kLanes, xh - x + 1)));
        }
        return;
    }
    }
}

// Gives one texel row for a whole span, taken from the pool or worked out at pixel x0 alone. A
// primitive may therefore have columns only if its second texture coordinate stays the same along
// a screen row.
uint32_t Batch::columnTexRow(const DrawRec& d, const Prim& p, int32_t x0, int32_t y) const {
    if (p.rows >= 0) return uint32_t(rowPool[size_t(p.rows + (y - p.y0))]);
    const Plane* pl = &planes[p.planes];
    uint32_t iv = uint32_t(d.inputSlot[d.shape.coordInput]) * 4 + 1;
    float vv;
    interpolate(p, pl[2 + iv], (p.flatMask >> iv) & 1, false, nullptr, x0, y, 1, &vv);
    return uint32_t(pointIndex(vv, d.tex[d.shape.sampler]->height(), d.samp[d.shape.sampler].addressV));
}

void Batch::shadeColumnRow(ThreadCtx& tc, const DrawRec& d, const Prim& p, int32_t x0, int32_t x1, int32_t y) {
    if (p.taps >= 0) {
        shadeLinearRow(tc, d, p, x0, x1, y);
        return;
    }
    const Surface* tex = d.tex[d.shape.sampler].get();
    const uint32_t rowIndex = columnTexRow(d, p, x0, y);
    ColumnSpan span;
    span.texRow = reinterpret_cast<const uint32_t*>(tex->row(rowIndex));
    // The pool entries start at the primitive's own x0, so a span starting at 14 in a primitive
    // starting at 10 skips four.
    span.cols = columnPool.data() + p.columns + (x0 - p.x0);
    span.table = &tables[size_t(p.table)];
    span.keep = &keeps[size_t(p.keep)];
    span.texWidth = tex->width();
    if (p.converted >= 0 && conversions[size_t(p.converted)].ready)
        span.convRow = conversions[size_t(p.converted)].texels.data() + size_t(rowIndex) * tex->width();
    span.n = uint32_t(x1 - x0 + 1);
    writeColumnSpan(tc, d, p, span, x0, y);
}

// Filters one screen row into scratch memory and then passes it on as if it were a row of a
// texture as wide as the span. writeColumnSpan can so handle filtered and unfiltered rows alike.
void Batch::shadeLinearRow(ThreadCtx& tc, const DrawRec& d, const Prim& p, int32_t x0, int32_t x1, int32_t y) {
    const Surface* tex = d.tex[d.shape.sampler].get();
    const Plane* pl = &planes[p.planes];
    uint32_t iv = uint32_t(d.inputSlot[d.shape.coordInput]) * 4 + 1;
    float vv;
    interpolate(p, pl[2 + iv], (p.flatMask >> iv) & 1, false, nullptr, x0, y, 1, &vv);
    const LinearTap ty = linearTap(vv, tex->height(), d.samp[d.shape.sampler].addressV);
    const uint32_t count = uint32_t(x1 - x0 + 1);
    LinearRow row;
    row.rowA = reinterpret_cast<const uint32_t*>(tex->row(uint32_t(ty.first)));
    row.rowB = reinterpret_cast<const uint32_t*>(tex->row(uint32_t(ty.second)));
    row.weightB = uint32_t(ty.weight);
    row.taps = tapPool.data() + p.taps + (x0 - p.x0);
    // The range of texel columns to be read. If the taps rise along the row, the first and last
    // tap of this span give a tighter range; otherwise the bounds of the whole primitive must do.
    int32_t lo = p.tapLo, hi = p.tapHi;
    if (p.tapsRise) {
        lo = row.taps[0].first;
        hi = row.taps[count - 1].second;
    }
    row.lo = uint32_t(lo);
    row.hi = uint32_t(hi);
    row.n = count;
    if (tc.linearRows.size() < 4 * size_t(hi - lo + 1)) tc.linearRows.resize(4 * size_t(hi - lo + 1));
    if (tc.linearTexels.size() < count) tc.linearTexels.resize(count);
    filterLinearRow(row, tc.linearRows.data(), tc.linearTexels.data());
    ColumnSpan span;
    span.texRow = tc.linearTexels.data();
    // The filtered texels already lie in screen order, so pixel l reads entry l. identityColumns
    // must be at least as long as the span.
    span.cols = identityColumns.data();
    span.table = &tables[size_t(p.table)];
    if (!span.table->colourIdentity) {
        // The colours through the channel table in one pass, so that the kernels read them in
        // order, as they read a converted texture.
        if (tc.linearColours.size() < count) tc.linearColours.resize(count);
        for (uint32_t l = 0; l < count; ++l) tc.linearColours[l] = applyChannelTable(*span.table, tc.linearTexels[l]);
        span.convRow = tc.linearColours.data();
    }
    span.keep = &keeps[size_t(p.keep)];
    span.texWidth = count;
    span.n = count;
    writeColumnSpan(tc, d, p, span, x0, y);
}

// Writes a span straight to the colour target when the draw allows it. Otherwise it is gathered in
// pieces of up to kLanes pixels and goes through mergeKept for depth, stencil and blending. The
// pieces change cols and n of the caller's span.
void Batch::writeColumnSpan(ThreadCtx& tc, const DrawRec& d, const Prim& p, ColumnSpan& span, int32_t x0, int32_t y) {
    const uint32_t count = span.n;
    tc.stats.fastPathPixels += count;
    if (d.directWrite || d.sourceOver) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(colorRow(uint32_t(y))) + x0;
        if (d.directWrite)
            copyColumns(span, dst);
        else
            blendColumns(span, dst, d.writeMask, d.alphaIn, d.sourceAlpha);
        return;
    }
    const int32_t* cols = span.cols;
    uint8_t keep[kLanes];
    for (uint32_t at = 0; at < count; at += kLanes) {
        // Only the columns move on. They index the texel row from its start, so the row pointers
        // stay where they are.
        span.cols = cols + at;
        span.n = std::min(kLanes, count - at);
        gatherColumns(span, tc.color, keep);
        mergeKept(tc, d, p, x0 + int32_t(at), y, span.n, keep);
    }
}

// Shades n neighbouring pixels of one row by column lookup, by sampling a texture through the
// tables, or by running the pixel program. Except for column lookup, n must not exceed kLanes, the
// length of keep.
void Batch::shadeSpan(ThreadCtx& tc, uint32_t drawIndex, const DrawRec& d, const Prim& p, int32_t x0, int32_t y, uint32_t n) {
    const Plane* pl = &planes[p.planes];
    if (p.table >= 0 && (p.columns >= 0 || p.taps >= 0)) {
        shadeColumnRow(tc, d, p, x0, x0 + int32_t(n) - 1, y);
        return;
    }
    if (p.perspective) interpolate(p, pl[1], false, false, nullptr, x0, y, n, tc.q);
    uint8_t keep[kLanes];
    if (p.table >= 0) {
        int slot = d.inputSlot[d.shape.coordInput];
        uint32_t iu = uint32_t(slot) * 4, iv = iu + 1;
        const SamplerState& st = d.samp[d.shape.sampler];
        const Surface& tex = *d.tex[d.shape.sampler];
        interpolate(p, pl[2 + iu], (p.flatMask >> iu) & 1, p.perspective, tc.q, x0, y, n, tc.u);
        interpolate(p, pl[2 + iv], (p.flatMask >> iv) & 1, p.perspective, tc.q, x0, y, n, tc.v);
        if (p.linear)
            sampleLinear(tex, st.addressU, st.addressV, tc.u, tc.v, n, tc.color);
        else
            samplePoint(tex, st.addressU, st.addressV, tc.u, tc.v, n, tc.color);
        const ChannelTable& t = tables[size_t(p.table)];
        const KeepTable& k = keeps[size_t(p.keep)];
        // Asks about the texel as sampled, so this must come before the channel table changes
        // tc.color.
        for (uint32_t l = 0; l < n; ++l) keep[l] = uint8_t(keepsTexel(k, tc.color[l]) & 1);
        if (!t.colourIdentity)
            for (uint32_t l = 0; l < n; ++l) tc.color[l] = applyChannelTable(t, tc.color[l]);
        tc.stats.fastPathPixels += n;
    } else {
        // The program is bound once per draw and thread as long as spans of the same draw follow
        // each other. The inputs are cleared here because the loop below skips registers without a
        // slot, which would otherwise show values of another draw.
        if (tc.boundDraw != drawIndex) {
            tc.vm.bind(*d.ps, d.constants.data(), uint32_t(d.constants.size()));
            for (uint32_t i = 0; i < kInputCount; ++i)
                for (int k = 0; k < 4; ++k) std::memset(tc.vm.input(i).c[k], 0, sizeof(float) * kLanes);
            tc.boundDraw = drawIndex;
        }
        for (uint32_t reg = 0; reg < kInputCount; ++reg) {
            int slot = d.inputSlot[reg];
            if (slot < 0) continue;
            for (uint32_t k = 0; k < 4; ++k) {
                uint32_t i = uint32_t(slot) * 4 + k;
                interpolate(p, pl[2 + i], (p.flatMask >> i) & 1, p.perspective, tc.q, x0, y, n, tc.vm.input(reg).c[k]);
            }
        }
        DrawTexels texels;
        texels.d = &d;
        texels.minify = p.minify;
        tc.vm.run(n, &texels, tc.killed);
        const LaneReg& o = tc.vm.output(d.ps->mainOutput());
        // Packs alpha, red, green and blue from the top byte down. An output of red 1, green 0,
        // blue 0 and alpha 1 becomes 0xFFFF0000.
        for (uint32_t l = 0; l < n; ++l)
            tc.color[l] = toUnorm8(o.c[3][l]) << 24 | toUnorm8(o.c[0][l]) << 16 | toUnorm8(o.c[1][l]) << 8 |
                          toUnorm8(o.c[2][l]);
        tc.stats.programPixels += n;
        const PipelineState& ps = d.pipe;
        for (uint32_t l = 0; l < n; ++l) keep[l] = uint8_t(!tc.killed[l]);
        // Tests the 8-bit alpha just packed, not the program's float: with Greater and a reference
        // of 128, alpha 129 is the lowest that stays. A killed pixel stays out whatever its alpha.
        if (ps.alphaTestEnable) {
            const uint32_t* src = tc.color;
            if (ps.alphaFunc == CompareFunc::Greater)
                for (uint32_t l = 0; l < n; ++l) keep[l] &= uint8_t((src[l] >> 24) > ps.alphaRef);
            else
                for (uint32_t l = 0; l < n; ++l) keep[l] &= uint8_t(compare(ps.alphaFunc, src[l] >> 24, ps.alphaRef));
        }
    }
    mergeKept(tc, d, p, x0, y, n, keep);
}

// Takes shaded colours in tc.color and puts those still marked in keep onto the targets. Stencil
// is tested first, then depth, and a pixel failing either is taken out of keep before colours are
// written.
void Batch::mergeKept(ThreadCtx& tc, const DrawRec& d, const Prim& p, int32_t x0, int32_t y, uint32_t n, uint8_t* keep) {
    const PipelineState& ps = d.pipe;
    const uint32_t* src = tc.color;
    const Surface* ds = depth.get();
    if (d.depthWork) {
        bool stencilOn = ps.stencilEnable && ds->format() == Format::D24S8;
        const Plane& zp = planes[p.planes];
        interpolate(p, zp, false, false, nullptr, x0, y, n, tc.z);
        // Depth and stencil rows follow each other without a gap, so one index serves both: row
        // times width plus column.
        size_t base = size_t(y) * ds->width() + size_t(x0);
        uint32_t* depthRow = depthBits + base;
        uint8_t* stencilRow = stencilBits + base;
        uint8_t ref = ps.stencilRef, rmask = ps.stencilReadMask, wmask = ps.stencilWriteMask;
        for (uint32_t l = 0; l < n; ++l) {
            if (!keep[l]) continue;
            uint8_t s = stencilRow[l];
            auto writeStencil = [&](StencilOp op) {
                uint8_t ns = stencilOp(op, s, ref);
                // Bits outside the write mask keep their old value. With s = 0xF0, a new value of
                // 0x0F and a mask of 0x3C, the result is 0xC0 | 0x0C = 0xCC.
                stencilRow[l] = uint8_t((s & ~wmask) | (ns & wmask));
            };
            if (stencilOn && !compare(ps.stencilFunc, uint32_t(ref & rmask), uint32_t(s & rmask))) {
                writeStencil(ps.stencilFail);
                keep[l] = 0;
                continue;
            }
            if (ps.depthEnable) {
                uint32_t zi = depthValue(tc.z[l], ds->depthMax());
                if (!compare(ps.depthFunc, zi, depthRow[l])) {
                    if (stencilOn) writeStencil(ps.stencilDepthFail);
                    keep[l] = 0;
                    continue;
                }
                // Written only after the depth test has passed, and before the next pixel.
                if (ps.depthWrite) depthRow[l] = zi;
            }
            if (stencilOn) writeStencil(ps.stencilPass);
        }
    }
    const Surface* target = color.get();
    // Comes after the depth and stencil work, which is wanted even without a colour target or with
    // all channels masked.
    if (!target || ps.colorWriteMask == 0) return;
    Format f = target->format();
    if (f == Format::A8R8G8B8 || f == Format::X8R8G8B8) {
        uint32_t* dst = reinterpret_cast<uint32_t*>(colorRow(uint32_t(y))) + x0;
        const uint32_t mask = writeMaskBits(ps.colorWriteMask);
        // In X8R8G8B8 the top byte holds no alpha, so blending reads the target's alpha as 255
        // whatever is stored there.
        const uint32_t alphaIn = f == Format::X8R8G8B8 ? 0xff000000u : 0u;
        if (!ps.blendEnable) {
            writeMasked(dst, src, keep, n, mask);
        } else if (isPlainAlphaBlend(ps) || isSourceAlphaBlend(ps)) {
            blendSourceOver(dst, src, keep, n, mask, alphaIn, !isPlainAlphaBlend(ps));
        } else {
            for (uint32_t l = 0; l < n; ++l) {
                if (!keep[l]) continue;
                uint32_t out = blendPixel(ps, src[l], dst[l] | alphaIn);
                dst[l] = (dst[l] & ~mask) | (out & mask);
            }
        }
        return;
    }
    const uint32_t mask = writeMaskBits(ps.colorWriteMask);
    uint32_t bpp = bytesPerPixel(f);
    uint8_t* row = colorRow(uint32_t(y)) + size_t(x0) * bpp;
    for (uint32_t l = 0; l < n; ++l) {
        if (!keep[l]) continue;
        // Other formats are brought to 32-bit colour, merged there and encoded again. The old
        // pixel is decoded even without blending, because masked channels are taken from it.
        uint32_t dw = decodeTexel(f, row + l * bpp);
        uint32_t out = ps.blendEnable ? blendPixel(ps, src[l], dw) : src[l];
        encodeTexel(f, (dw & ~mask) | (out & mask), row + l * bpp);
    }
}

} // namespace gpu
