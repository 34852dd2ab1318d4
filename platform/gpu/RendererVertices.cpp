// Vertex processing: fetching the stream and running the vertex program.
#include "platform/gpu/RendererImpl.h"

namespace gpu {

void Renderer::Impl::fetchVertices(const uint32_t* ids, uint32_t n) {
    const ShaderProgram& prog = *vs;
    for (const Declaration& d : prog.declarations()) {
        if (d.kind != 0) continue;
        LaneReg& in = vertexVm.input(d.reg);
        const VertexElement* el = nullptr;
        for (const VertexElement& e : layout)
            if (e.usage == d.usage && e.usageIndex == d.usageIndex) el = &e;
        for (uint32_t l = 0; l < n; ++l) {
            float val[4] = {0, 0, 0, 1};
            if (el && stream.data) {
                size_t at = size_t(stream.offset) + size_t(ids[l]) * stream.stride + el->offset;
                uint32_t size = vertexTypeSize(el->type);
                if (at + size <= stream.size && at + size >= at) {
                    const uint8_t* p = stream.data + at;
                    if (el->type == VertexType::UByte4) {
                        for (int k = 0; k < 4; ++k) val[k] = float(p[k]);
                    } else {
                        std::memcpy(val, p, size);
                    }
                } else {
                    val[3] = 0;  // outside the buffer: the whole attribute reads 0
                }
            }
            for (int k = 0; k < 4; ++k) in.c[k][l] = val[k];
        }
    }
}

void Renderer::Impl::shadeVertices(const uint32_t* ids, uint32_t count, const DrawRec& d, const uint8_t* vsOut) {
    shaded.resize(count);
    vertexConsts.clear();
    for (uint8_t reg : vs->constantsUsed()) {
        ConstReg cr{reg, {vsConst[reg][0], vsConst[reg][1], vsConst[reg][2], vsConst[reg][3]}};
        vertexConsts.push_back(cr);
    }
    // Draws in a row mostly repeat the program and its constants: keep the bound VM then.
    bool same = boundVertexProgram == vs && boundVertexConsts.size() == vertexConsts.size();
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
            for (uint32_t s = 0; s < d.interpCount; ++s) {
                const LaneReg& o = vertexVm.output(vsOut[s]);
                for (int k = 0; k < 4; ++k) cv.attr[s * 4 + k] = o.c[k][l];
            }
        }
    }
}

} // namespace gpu
