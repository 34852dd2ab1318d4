// Large draws made again from a copy of what the same draw made before (see DrawMemo).
#include "platform/gpu/RendererImpl.h"

namespace gpu {

namespace draw_memo {

bool sameLayout(const std::vector<VertexElement>& a, const std::vector<VertexElement>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].offset != b[i].offset || a[i].type != b[i].type || a[i].usage != b[i].usage ||
            a[i].usageIndex != b[i].usageIndex)
            return false;
    return true;
}

bool sameConstants(const std::vector<ConstReg>& a, const std::vector<ConstReg>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].index != b[i].index || std::memcmp(a[i].value, b[i].value, sizeof a[i].value) != 0) return false;
    return true;
}

template <typename T, typename A>
void append(std::vector<T, A>& to, const std::vector<T, A>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace draw_memo

Renderer::Impl::DrawMemo* Renderer::Impl::findDrawMemo(const DrawRec& d, Topology topology, bool indexed,
                                                       int32_t baseVertex, uint32_t first, uint32_t count,
                                                       const uint8_t* indexBytes, size_t indexLength) {
    // What the tables left: tableFor takes the last table again for a first primitive of the
    // same program, constants and flat inputs, and keepFor the last keep table for that table.
    const bool tableKept = lastTable.table >= 0;
    const bool keepFollowsTable = tableKept && lastKeep.table == lastTable.table;
    for (DrawMemo& m : drawMemos) {
        if (!m.valid) continue;
        if (m.lastUse + kMemoIdleDraws < drawSerial) {
            m = DrawMemo();
            continue;
        }
        // Only the memo of the same buffers is compared: the layers of a scroll share their
        // indices and programs, and comparing each with every other's copy costs more than it finds.
        if (m.streamData != stream.data || m.indexData != (indexed ? indices.data : nullptr)) continue;
        if (m.topology != topology || m.indexed != indexed || m.baseVertex != baseVertex || m.first != first ||
            m.count != count || (indexed && m.is32 != indices.is32) || m.fastPaths != fastPaths ||
            m.centreShift != centreShift || std::memcmp(&m.viewport, &viewport, sizeof viewport) != 0 ||
            m.stride != stream.stride || m.offset != stream.offset || m.vertexSize != stream.size ||
            m.indexLength != indexLength || m.vs != vs)
            continue;
        if (!draw_memo::sameLayout(m.layout, layout) || !sameDraw(m.draw, d)) continue;
        const std::vector<uint8_t>& used = vs->constantsUsed();
        if (m.vertexConsts.size() != used.size()) continue;
        bool same = true;
        for (size_t i = 0; same && i < used.size(); ++i)
            same = m.vertexConsts[i].index == used[i] &&
                   std::memcmp(m.vertexConsts[i].value, vsConst[used[i]], sizeof m.vertexConsts[i].value) == 0;
        if (!same) continue;
        if ((m.tableBefore.table >= 0) != tableKept || m.keepFollowsTable != keepFollowsTable) continue;
        if (tableKept && (m.tableBefore.program != lastTable.program ||
                          !draw_memo::sameConstants(m.tableBefore.constants, lastTable.constants) ||
                          std::memcmp(m.tableBefore.inputs, lastTable.inputs, sizeof lastTable.inputs) != 0))
            continue;
        if (keepFollowsTable && (m.keepBefore.alphaTest != lastKeep.alphaTest ||
                                 m.keepBefore.alphaFunc != lastKeep.alphaFunc || m.keepBefore.alphaRef != lastKeep.alphaRef))
            continue;
        // Bytes kept with a stamp are those of the same stamp alone; others are compared.
        if (m.vertexStamp != 0 ? stream.stamp != m.vertexStamp
                               : stream.size > 0 && std::memcmp(m.vertexBytes.data(), stream.data, stream.size) != 0)
            continue;
        if (indexed && (m.indexStamp != 0 ? indices.stamp != m.indexStamp
                                          : indexLength > 0 && std::memcmp(m.indexBytes.data(), indexBytes, indexLength) != 0))
            continue;
        return &m;
    }
    return nullptr;
}

Renderer::Impl::DrawMemo* Renderer::Impl::memoToKeep(Topology topology, bool indexed, uint32_t first, uint32_t count) {
    const uint8_t* indexData = indexed ? indices.data : nullptr;
    DrawMemo* oldest = &drawMemos[0];
    for (DrawMemo& m : drawMemos) {
        if (m.streamData == stream.data && m.indexData == indexData && m.topology == topology && m.first == first &&
            m.count == count) {
            // The same buffers drawn again, but not the same draw: a draw that changes every
            // frame (a scroll layer with a wave, or one moving) is kept again only now and then.
            m.lastUse = drawSerial;
            ++m.changes;
            return m.changes < kChangesBeforeRest || m.changes % kRestInterval == 0 ? &m : nullptr;
        }
        if (!m.valid && oldest->valid) oldest = &m;
        if (m.valid == oldest->valid && m.lastUse < oldest->lastUse) oldest = &m;
    }
    oldest->changes = 0;
    return oldest;
}

void Renderer::Impl::beginDrawMemo(DrawMemo& m, const DrawRec& d, Topology topology, bool indexed, int32_t baseVertex,
                                   uint32_t first, uint32_t count, const uint8_t* indexBytes, size_t indexLength) {
    m.valid = false;
    m.lastUse = drawSerial;
    m.topology = topology;
    m.indexed = indexed;
    m.is32 = indexed && indices.is32;
    m.fastPaths = fastPaths;
    m.baseVertex = baseVertex;
    m.first = first;
    m.count = count;
    m.centreShift = centreShift;
    m.viewport = viewport;
    m.streamData = stream.data;
    m.indexData = indexed ? indices.data : nullptr;
    m.stride = stream.stride;
    m.offset = stream.offset;
    m.vertexSize = stream.size;
    m.indexLength = indexLength;
    m.vertexStamp = stream.stamp;
    m.indexStamp = indexed ? indices.stamp : 0;
    if (m.vertexStamp != 0)
        m.vertexBytes.clear();
    else
        m.vertexBytes.assign(stream.data, stream.data + stream.size);
    if (m.indexStamp != 0)
        m.indexBytes.clear();
    else
        m.indexBytes.assign(indexBytes, indexBytes + indexLength);
    m.layout = layout;
    m.vs = vs;
    m.vertexConsts.clear();
    for (uint8_t reg : vs->constantsUsed())
        m.vertexConsts.push_back({reg, {vsConst[reg][0], vsConst[reg][1], vsConst[reg][2], vsConst[reg][3]}});
    m.draw = d;
    m.tableBefore = lastTable;
    m.keepBefore = lastKeep;
    m.keepFollowsTable = lastTable.table >= 0 && lastKeep.table == lastTable.table;
    m.start = {prims.size(), planes.size(), columnPool.size(), rowPool.size(), tapPool.size(), tables.size(), keeps.size()};
    m.conversionCalls.clear();
    recordingConversions = &m.conversionCalls;
    // The counters as they were; endDrawMemo keeps what the draw added.
    m.triangles = stats.trianglesRasterised;
    m.joined = stats.rectanglesJoined;
}

void Renderer::Impl::endDrawMemo(DrawMemo& m) {
    recordingConversions = nullptr;
    const DrawMemo::Sizes& s = m.start;
    m.prims.assign(prims.begin() + std::ptrdiff_t(s.prims), prims.end());
    m.planes.assign(planes.begin() + std::ptrdiff_t(s.planes), planes.end());
    m.columnPool.assign(columnPool.begin() + std::ptrdiff_t(s.columns), columnPool.end());
    m.rowPool.assign(rowPool.begin() + std::ptrdiff_t(s.rows), rowPool.end());
    m.tapPool.assign(tapPool.begin() + std::ptrdiff_t(s.taps), tapPool.end());
    m.tables.assign(tables.begin() + std::ptrdiff_t(s.tables), tables.end());
    m.keeps.assign(keeps.begin() + std::ptrdiff_t(s.keeps), keeps.end());
    // A table or keep table from before the draw can only be the last one kept; anything else
    // would not follow from the inputs compared, and such a draw is not copied.
    auto oldTableFits = [&](int32_t t) { return t < 0 || size_t(t) >= s.tables || t == m.tableBefore.table; };
    m.identityWidth = 0;
    for (const Prim& p : m.prims) {
        if (!oldTableFits(p.table) || !(p.keep < 0 || size_t(p.keep) >= s.keeps || p.keep == m.keepBefore.keep)) return;
        if (p.taps >= 0) m.identityWidth = std::max(m.identityWidth, size_t(p.x1 - p.x0 + 1));
    }
    for (const DrawMemo::ConversionCall& c : m.conversionCalls)
        if (!oldTableFits(c.table)) return;
    m.tableAfter = lastTable;
    m.tableTouched = lastTable.draw == int64_t(draws.size()) - 1;
    m.keepAfter = lastKeep;
    m.keepMade = keeps.size() > s.keeps;
    if (m.keepMade && !oldTableFits(lastKeep.table)) return;
    m.triangles = stats.trianglesRasterised - m.triangles;
    m.joined = stats.rectanglesJoined - m.joined;
    m.valid = true;
}

void Renderer::Impl::copyDrawMemo(DrawMemo& m) {
    m.lastUse = drawSerial;
    m.changes = 0;
    ++stats.drawsReused;
    const DrawMemo::Sizes& s = m.start;
    const size_t prims0 = prims.size(), planes0 = planes.size(), columns0 = columnPool.size(), rows0 = rowPool.size(),
                 taps0 = tapPool.size(), tables0 = tables.size(), keeps0 = keeps.size();
    auto table = [&](int32_t t) {
        if (t < 0) return t;
        return size_t(t) >= s.tables ? int32_t(tables0 + (size_t(t) - s.tables)) : lastTable.table;
    };
    auto keep = [&](int32_t k) {
        if (k < 0) return k;
        return size_t(k) >= s.keeps ? int32_t(keeps0 + (size_t(k) - s.keeps)) : lastKeep.keep;
    };
    draw_memo::append(tables, m.tables);
    draw_memo::append(keeps, m.keeps);
    // The conversions are asked for again: one of a table from before may be there already.
    std::vector<int32_t>& madeAgain = conversionsMadeAgain;
    madeAgain.clear();
    for (const DrawMemo::ConversionCall& c : m.conversionCalls)
        madeAgain.push_back(conversionFor(table(c.table), c.tex, c.pixels));
    auto converted = [&](int32_t c) {
        if (c < 0) return c;
        for (size_t i = 0; i < m.conversionCalls.size(); ++i)
            if (m.conversionCalls[i].made == c) return madeAgain[i];
        return int32_t(-1);  // not reached: every conversion a primitive reads was asked for
    };
    draw_memo::append(planes, m.planes);
    draw_memo::append(columnPool, m.columnPool);
    draw_memo::append(rowPool, m.rowPool);
    draw_memo::append(tapPool, m.tapPool);
    if (identityColumns.size() < m.identityWidth) {
        const size_t old = identityColumns.size();
        identityColumns.resize(m.identityWidth);
        for (size_t i = old; i < m.identityWidth; ++i) identityColumns[i] = int32_t(i);
    }
    const uint32_t drawIndex = uint32_t(draws.size() - 1);
    auto rebase = [](int32_t at, size_t from, size_t to) { return at < 0 ? at : int32_t(size_t(at) - from + to); };
    for (const Prim& p : m.prims) {
        prims.push_back(p);
        Prim& q = prims.back();
        q.draw = drawIndex;
        q.planes = uint32_t(size_t(p.planes) - s.planes + planes0);
        q.columns = rebase(p.columns, s.columns, columns0);
        q.rows = rebase(p.rows, s.rows, rows0);
        q.taps = rebase(p.taps, s.taps, taps0);
        q.table = table(p.table);
        q.keep = keep(p.keep);
        q.converted = converted(p.converted);
    }
    // The last table and keep table as making the draw would leave them.
    const int32_t keptTable = table(m.keepAfter.table), keptKeep = keep(m.keepAfter.keep);
    const int32_t lastTableNow = table(m.tableAfter.table);
    if (m.keepMade) {
        lastKeep = m.keepAfter;
        lastKeep.table = keptTable;
        lastKeep.keep = keptKeep;
    }
    if (m.tableTouched) {
        lastTable = m.tableAfter;
        lastTable.table = lastTableNow;
        lastTable.draw = int64_t(drawIndex);
    }
    stats.trianglesRasterised += m.triangles;
    stats.rectanglesJoined += m.joined;
    queueDrawCommand(uint32_t(prims0), uint32_t(prims.size()));
}

} // namespace gpu
