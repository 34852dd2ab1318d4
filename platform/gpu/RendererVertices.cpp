// Vertex processing: fetching the stream and running the vertex program.
#include "platform/gpu/RendererImpl.h"

namespace gpu {

// A later element of the layout with the same usage and index wins, since the search runs on to
// the end. Null means that the layout has no such element. The result points into layout, so it
// holds only while layout is unchanged.
const VertexElement* Renderer::Impl::elementFor(const Declaration& d) const {
    const VertexElement* el = nullptr;
    for (const VertexElement& e : layout)
        if (e.usage == d.usage && e.usageIndex == d.usageIndex) el = &e;
    return el;
}

// Settles everything about an element that doesn't depend on the vertex. With no stream data the
// element counts as absent, so readInput gives 0, 0, 0, 1 without touching the buffer.
Renderer::Impl::InputFetch Renderer::Impl::inputFetch(const VertexElement* el, uint8_t reg) const {
    if (!stream.data) el = nullptr;
    return InputFetch{reg, el != nullptr, el && el->type == VertexType::UByte4, el ? el->offset : 0,
                      el ? vertexTypeSize(el->type) : 0};
}

void Renderer::Impl::readElement(const VertexElement* el, uint32_t id, float* val) const {
    readInput(inputFetch(el, 0), size_t(stream.offset) + size_t(id) * stream.stride, val);
}

// Turns vertices into lanes: component k of vertex ids[l] goes to c[k][l]. n may be at most
// kLanes; lanes from n up keep what they held.
void Renderer::Impl::fetchVertices(const uint32_t* ids, uint32_t n) {
    const ShaderProgram& prog = *vs;
    for (const Declaration& d : prog.declarations()) {
        if (d.kind != 0) continue;
        LaneReg& in = vertexVm.input(d.reg);
        const VertexElement* el = elementFor(d);
        for (uint32_t l = 0; l < n; ++l) {
            float val[4];
            readElement(el, ids[l], val);
            for (int k = 0; k < 4; ++k) in.c[k][l] = val[k];
        }
    }
}

namespace {
// The VM's saturate: NaN gives 0.
inline float saturated(float s) { return s > 0.0f ? (s < 1.0f ? s : 1.0f) : 0.0f; }
} // namespace

// Starts from 0, 0, 0, 1 and overwrites what the element supplies, so two floats 5, 7 read as 5,
// 7, 0, 1. An absent element keeps that default, w of 1 included.
void Renderer::Impl::readInput(const InputFetch& f, size_t base, float* x) const {
    x[0] = x[1] = x[2] = 0.0f;
    x[3] = 1.0f;
    if (!f.present) return;
    const size_t at = base + f.offset;
    // The second test catches a sum that wraps: with size 12 and at 3 below the largest size_t, at
    // + 12 is 8 and would pass the first test alone.
    if (at + f.size > stream.size || at + f.size < at) {
        x[3] = 0.0f;  // outside the buffer: the whole attribute reads 0
    } else if (f.ubyte) {
        for (int k = 0; k < 4; ++k) x[k] = float(stream.data[at + size_t(k)]);
    } else if (f.size == 8) {  // the common sizes copied without a call
        std::memcpy(x, stream.data + at, 8);
    } else if (f.size == 12) {
        std::memcpy(x, stream.data + at, 12);
    } else {
        std::memcpy(x, stream.data + at, f.size);
    }
}

// Places all the positions now but leaves the attributes to fillVertex, which works vertex by
// vertex from the recipe kept in placedOutputs.
void Renderer::Impl::shadeMatrixVertices(const uint32_t* ids, uint32_t count, const DrawRec& d, const uint8_t* vsOut) {
    const VertexShape& sh = vertexShape;
    const ShaderProgram& prog = *vs;
    // Declared inputs read their elements; the others read 0.
    const VertexElement* element[kInputCount] = {};
    uint32_t declared = 0;
    for (const Declaration& decl : prog.declarations())
        if (decl.kind == 0 && decl.reg < kInputCount) {
            // Set even when elementFor finds nothing: a declared input without an element reads 0,
            // 0, 0, 1, an undeclared one 0 throughout.
            declared |= 1u << decl.reg;
            element[decl.reg] = elementFor(decl);
        }
    float rows[2][4][4];
    for (uint32_t st = 0; st < sh.stages; ++st)
        for (uint32_t c = 0; c < 4; ++c)
            for (uint32_t k = 0; k < 4; ++k) rows[st][c][k] = vsConst[sh.rows[st][c]][k];
    const VertexPlacement placement(sh.stages, rows);
    // Attribute components that are the same for every vertex, and those copied from inputs.
    PlacedOutputs& po = placedOutputs;
    // Only the pointer is kept, so the caller's ids must outlive the last fillVertex of this draw.
    po.ids = ids;
    po.fieldCount = d.interpCount * 4;
    po.copyCount = 0;
    po.alike = 0;
    uint32_t fetched = 0;
    for (uint32_t i = 0; i < po.fieldCount; ++i) {
        // Field 6, for example, is component 2 of the output that vsOut[1] names.
        const VertexShape::Source& src = sh.outputs[vsOut[i / 4]][i % 4];
        float value = 0.0f;
        if (src.from == VertexShape::From::Input && ((declared >> src.reg) & 1)) {
            po.copies[po.copyCount++] = {uint8_t(i), src.reg, src.comp, src.saturate};
            fetched |= 1u << src.reg;
        } else {
            // quadHalf takes these fields as flat without comparing them, so a field that can
            // differ between vertices must never be marked here.
            po.alike |= uint64_t(1) << i;
        }
        if (src.from == VertexShape::From::Constant) value = vsConst[src.reg][src.comp];
        if (src.from == VertexShape::From::Literal) value = prog.literals()[src.reg][src.comp];
        po.fixed[i] = src.saturate ? saturated(value) : value;
    }
    po.fetchCount = 0;
    for (uint32_t r = 0; r < kInputCount; ++r)
        if ((fetched >> r) & 1) po.fetches[po.fetchCount++] = inputFetch(element[r], uint8_t(r));
    holdShaded(count);
    if (placedPositions.size() < count) placedPositions.resize(count);
    // shaded may still hold attributes of an earlier draw; clearing the marks shows that none
    // belongs to this one yet.
    vertexFilled.assign(count, 0);
    po.pending = true;
    codesReady = true;
    Placing& pl = vertexJob.placing;
    pl.placement = placement;
    pl.ids = ids;
    pl.mapping = mapping(d.clip);
    pl.positionDeclared = (declared >> sh.positionInput) & 1;
    pl.position = inputFetch(element[sh.positionInput], sh.positionInput);
    pl.plainFloats = pl.positionDeclared && pl.position.present && !pl.position.ubyte;
    if (threads < 2 || count < 2 * VertexJob::kChunk) {
        placeRange(pl, 0, count);
        return;
    }
    VertexJob& job = vertexJob;
    job.count = count;
    const uint64_t chunks = (count + VertexJob::kChunk - 1) / VertexJob::kChunk;
    // Cleared before the claim is published; afterwards a quick thread's finished chunk could be
    // wiped from the count and the wait below would not end.
    job.done.store(0);
    // The claim packs a job number from bit 40, the chunk count in bits 20 to 39 and the next
    // chunk below them. The new job number makes an exchange based on an older job's value fail.
    // Publishing comes last, as whoever claims a chunk reads placing and count at once.
    job.claim.store(((job.claim.load() >> 40) + 1) << 40 | chunks << 20);
    takeVertexChunks();
    // Chunks taken by other threads may still be running, and placing must not change until they
    // finish.
    spinUntil(job.done, uint32_t(chunks));
}

bool Renderer::Impl::takeVertexChunks() {
    VertexJob& job = vertexJob;
    constexpr uint64_t kField = (uint64_t(1) << 20) - 1;
    bool took = false;
    for (uint64_t c = job.claim.load();;) {
        const uint64_t chunks = (c >> 20) & kField, chunk = c & kField;
        if (chunk >= chunks) return took;
        // A failed exchange loads the current claim into c, so the bounds are tested again. Adding
        // 1 moves only the chunk field, which is below chunks here and cannot carry.
        if (!job.claim.compare_exchange_weak(c, c + 1)) continue;
        // Taken: the job cannot end, nor its placing change, before this chunk is done.
        const uint32_t begin = uint32_t(chunk) * VertexJob::kChunk;
        placeRange(job.placing, begin, std::min(job.count, begin + VertexJob::kChunk));
        // Counted only after the positions are written, because the waiting thread goes on to use
        // them.
        job.done.fetch_add(1);
        took = true;
        c = job.claim.load();
    }
}

// Writes only entries begin to end - 1 of placedPositions and vertexCodes, so threads with
// different chunks need no lock. A range of 600 goes in runs of 256, 256 and 88.
void Renderer::Impl::placeRange(const Placing& pl, uint32_t begin, uint32_t end) {
    const InputFetch& position = pl.position;
    const uint32_t* ids = pl.ids;
    const size_t offset = stream.offset, stride = stream.stride;
    // The positions are read a run at a time into a buffer that stays in the nearest cache.
    constexpr uint32_t kRun = 256;
    Float4 fetched[kRun];
    for (uint32_t first = begin; first < end; first += kRun) {
        const uint32_t n = std::min(kRun, end - first);
        uint32_t k = 0;
        if (pl.plainFloats && position.size == 12) {
            // The common three floats, as below, while the whole vertex is inside the buffer.
            for (; k < n; ++k) {
                const size_t at = offset + size_t(ids[first + k]) * stride + position.offset;
                // Leaves k at the vertex that failed; the next loop takes up from there and
                // finishes the run.
                if (at + 12 > stream.size || at + 12 < at) break;
                std::memcpy(fetched[k].v, stream.data + at, 12);
                fetched[k].v[3] = 1.0f;
            }
        }
        for (; k < n; ++k) {
            const size_t base = offset + size_t(ids[first + k]) * stride;
            const size_t at = base + position.offset;
            float* in = fetched[k].v;
            if (pl.plainFloats && at + position.size <= stream.size && at + position.size >= at) {
                in[1] = in[2] = 0.0f;
                in[3] = 1.0f;
                std::memcpy(in, stream.data + at, position.size);
            } else if (pl.positionDeclared) {
                readInput(position, base, in);
            } else {
                in[0] = in[1] = in[2] = in[3] = 0.0f;  // an undeclared position input reads 0
            }
        }
        placeVertices(pl.placement, fetched, n, pl.mapping, placedPositions.data() + first, vertexCodes.data() + first);
    }
}

// v counts within the draw; po.ids[v] is the vertex in the stream. The stream must still be the
// one the draw was set up with.
void Renderer::Impl::fillVertex(uint32_t v) {
    const PlacedOutputs& po = placedOutputs;
    float in[kInputCount][4];
    const size_t base = stream.offset + size_t(po.ids[v]) * stream.stride;
    for (uint32_t j = 0; j < po.fetchCount; ++j) readInput(po.fetches[j], base, in[po.fetches[j].reg]);
    ClipVertex& cv = shaded[v];
    std::memcpy(cv.pos, placedPositions[v].v, sizeof cv.pos);
    // The fixed values go in first, with 0 in the copied fields, which the loop below then
    // overwrites.
    std::memcpy(cv.attr, po.fixed, sizeof(float) * po.fieldCount);
    for (uint32_t j = 0; j < po.copyCount; ++j) {
        const PlacedOutputs::Copy& c = po.copies[j];
        const float x = in[c.reg][c.comp];
        cv.attr[c.field] = c.saturate ? saturated(x) : x;
    }
    vertexFilled[v] = 1;
}

void Renderer::Impl::shadeVertices(const uint32_t* ids, uint32_t count, const DrawRec& d, const uint8_t* vsOut) {
    codesReady = false;
    placedOutputs.pending = false;
    if (vertexShapeProgram != vs) {
        vertexShape = analyseVertexProgram(*vs);
        vertexShapeProgram = vs;
    }
    if (fastPaths && vertexShape.matrixPlacement) {
        shadeMatrixVertices(ids, count, d, vsOut);
        return;
    }
    holdShaded(count);
    vertexConsts.clear();
    for (uint8_t reg : vs->constantsUsed()) {
        ConstReg cr{reg, {vsConst[reg][0], vsConst[reg][1], vsConst[reg][2], vsConst[reg][3]}};
        vertexConsts.push_back(cr);
    }
    // Draws in a row mostly repeat the program and its constants: keep the bound VM then.
    bool same = boundVertexProgram == vs && boundVertexConsts.size() == vertexConsts.size();
    // Compared by bits, so 0 and -0 count as different and force a new bind.
    for (size_t i = 0; same && i < vertexConsts.size(); ++i)
        same = boundVertexConsts[i].index == vertexConsts[i].index &&
               std::memcmp(boundVertexConsts[i].value, vertexConsts[i].value, sizeof(float) * 4) == 0;
    if (!same) {
        vertexVm.bind(*vs, vertexConsts.data(), uint32_t(vertexConsts.size()));
        boundVertexProgram = vs;
        boundVertexConsts = vertexConsts;
    }
    if (zeroedInputsFor != vs) {
        // Declared inputs are fetched for every batch; the others must read 0.
        for (uint32_t i = 0; i < kInputCount; ++i)
            for (int k = 0; k < 4; ++k) std::memset(vertexVm.input(i).c[k], 0, sizeof(float) * kLanes);
        zeroedInputsFor = vs;
    }
    const uint32_t posReg = vs->mainOutput();
    for (uint32_t base = 0; base < count; base += kLanes) {
        uint32_t n = std::min(kLanes, count - base);
        fetchVertices(ids + base, n);
        vertexVm.run(n, nullptr, nullptr);
        for (uint32_t l = 0; l < n; ++l) {
            ClipVertex& cv = shaded[base + l];
            const LaneReg& p = vertexVm.output(posReg);
            for (int k = 0; k < 4; ++k) cv.pos[k] = p.c[k][l];
            // Same field order as in shadeMatrixVertices, so readers of attr need not know which
            // path ran.
            for (uint32_t s = 0; s < d.interpCount; ++s) {
                const LaneReg& o = vertexVm.output(vsOut[s]);
                for (int k = 0; k < 4; ++k) cv.attr[s * 4 + k] = o.c[k][l];
            }
        }
    }
}

} // namespace gpu
