// Draw set-up: state snapshots, clipping, projection and the primitives' planes.
#include "platform/gpu/RendererImpl.h"

namespace gpu {

// Fills the fresh record that draw has just appended with a snapshot of the current state, so
// later state changes do not reach it. For each interpolator slot, vsOut receives the output
// register that feeds it, and draw hands that list on to shadeVertices. A false result means
// nothing can be drawn (a program is not set or the clip is empty), and draw then removes the
// record again.
bool Renderer::Impl::makeDraw(DrawRec& d, uint8_t* vsOut) {
    if (!vs || !ps) return false;
    d.pipe = pipe;
    d.clip = viewportRect();
    // The clip is half-open: set-up uses right - 1 and bottom - 1 as the last pixel, so a clip
    // with left == right holds no column.
    if (pipe.scissorEnable) d.clip = intersect(d.clip, pipe.scissor);
    if (d.clip.empty()) return false;
    d.ps = ps;
    // The analysis and the sampler mask are kept from one draw to the next and redone when the
    // program pointer changes. A program that samples samplers 0 and 3 leaves the mask 0b1001, so
    // textures 0 and 3 alone are copied below.
    if (lastShapeProgram != ps) {
        lastShape = analyseProgram(*ps);
        lastSamplers = 0;
        for (const Instruction& in : ps->instructions())
            if (in.op == Op::Tex && in.src[1].index < 16) lastSamplers |= uint16_t(1u << in.src[1].index);
        lastShapeProgram = ps;
    }
    d.shape = lastShape;
    for (uint8_t reg : ps->constantsUsed()) {
        if (reg >= kPixelConstCount) continue;
        d.constants.push_back({reg, {psConst[reg][0], psConst[reg][1], psConst[reg][2], psConst[reg][3]}});
    }
    // Only the textures the program samples: each copy is a reference count to change.
    for (uint32_t i = 0; i < 16; ++i) {
        if ((lastSamplers >> i) & 1) d.tex[i] = textures[i];
        d.samp[i] = samplers[i];
        d.texCoordSlot[i] = 0xff;
    }
    // A slot of -1 marks an input that no output feeds. tableFor skips such inputs, and the table
    // test further down turns the table off if its coordinate input is one of them.
    std::fill(std::begin(d.inputSlot), std::end(d.inputSlot), int8_t(-1));
    for (const Declaration& pd : ps->declarations()) {
        if (pd.kind != 0) continue;
        for (const Declaration& vd : vs->declarations()) {
            // Inputs and outputs are paired by usage and usage index, not by register number. Slot
            // n owns attributes 4n to 4n + 3 of a vertex, so slot 2 holds attributes 8 to 11. Once
            // kMaxInterp slots are taken, further pairs are left out and their inputs keep -1.
            if (vd.kind != 1 || vd.reg == vs->mainOutput() || vd.usage != pd.usage || vd.usageIndex != pd.usageIndex)
                continue;
            if (d.interpCount < kMaxInterp) {
                d.inputSlot[pd.reg] = int8_t(d.interpCount);
                vsOut[d.interpCount++] = vd.reg;
            }
        }
    }
    // Notes which slot holds the coordinates of each sampler when they come straight from an
    // input. finishPrim reads components 0 and 1 of that slot as u and v, so other swizzles are
    // not recorded; a sampler left at 0xff is skipped there and counts as magnified.
    for (const Instruction& in : ps->instructions())
        if (in.op == Op::Tex && in.src[0].file == RegFile::Input && d.inputSlot[in.src[0].index] >= 0 &&
            (in.src[0].swizzle & 0xf) == 0x4)
            d.texCoordSlot[in.src[1].index] = uint8_t(d.inputSlot[in.src[0].index]);
    // finishPrim, separableTexels and pushColumns dereference this texture and use this slot
    // without a test of their own, so the table path has to be turned off here when either is
    // missing.
    if (d.shape.textureTable) {
        const Surface* t = d.tex[d.shape.sampler].get();
        if (!t || d.inputSlot[d.shape.coordInput] < 0) d.shape.textureTable = false;
    }
    // Stencil counts as work only on a D24S8 surface, and a depth surface smaller than the colour
    // surface in either direction is not used at all. Without a colour surface there is no size to
    // compare.
    bool depthWork = depth && (pipe.depthEnable || (pipe.stencilEnable && depth->format() == Format::D24S8)) &&
                     (!color || (depth->width() >= color->width() && depth->height() >= color->height()));
    d.depthWork = depthWork;
    // directWrite and sourceOver exclude each other: the first needs blending off and the second
    // needs it on. Both also need a 32-bit colour format and no depth work.
    d.directWrite = color && (color->format() == Format::A8R8G8B8 || color->format() == Format::X8R8G8B8) &&
                    !pipe.blendEnable && pipe.colorWriteMask == 0xf && !depthWork;
    d.writeMask = writeMaskBits(pipe.colorWriteMask);
    d.alphaIn = color && color->format() == Format::X8R8G8B8 ? 0xff000000u : 0u;
    d.sourceAlpha = !isPlainAlphaBlend(pipe) && isSourceAlphaBlend(pipe);
    d.sourceOver = color && (color->format() == Format::A8R8G8B8 || color->format() == Format::X8R8G8B8) &&
                   pipe.blendEnable && (isPlainAlphaBlend(pipe) || d.sourceAlpha) && !depthWork;
    return true;
}

// Solves for the gradients ax and ay through three points and returns the value at (xr, yr) as the
// constant. Corners (0,0), (4,0), (0,2) with values 1, 5, 2 give det 8, ax 1 and ay 0.5; at
// reference (2,0) the constant is 3. The corners must not lie on one line, since det is the
// divisor; setupTriangle returns on a zero area before it gets here.
Plane Renderer::Impl::planeThrough(const double* x, const double* y, const double* a, int32_t xr, int32_t yr) {
    double dx1 = x[1] - x[0], dy1 = y[1] - y[0], dx2 = x[2] - x[0], dy2 = y[2] - y[0];
    double det = dx1 * dy2 - dx2 * dy1;
    double a0 = a[0], da1 = a[1] - a0, da2 = a[2] - a0;
    double ax = (da1 * dy2 - da2 * dy1) / det, ay = (da2 * dx1 - da1 * dx2) / det;
    return {float(a0 + ax * (xr - x[0]) + ay * (yr - y[0])), float(ax), float(ay)};
}

// comp picks the value: -1 is the depth z, -2 is q (1 / w), and zero or more is an index into
// attr. It reads three vertices, so finishPrim handles lines and points itself.
void Renderer::Impl::setupPlane(Plane& p, const ScreenVertex* v, int comp, int32_t xr, int32_t yr) {
    auto val = [&](int i) -> double {
        if (comp == -1) return v[i].z;
        if (comp == -2) return v[i].q;
        return double(v[i].attr[comp]);
    };
    const double x[3] = {v[0].x, v[1].x, v[2].x}, y[3] = {v[0].y, v[1].y, v[2].y};
    const double a[3] = {val(0), val(1), val(2)};
    p = planeThrough(x, y, a, xr, yr);
}

// Returns the index in tables of the channel table for this primitive, or -1 when a flat input the
// table needs varies over the primitive. finishPrim must have set p.flatMask first. Just the most
// recent table is looked at for reuse, so a draw that alternates between two flat values builds a
// new table at each change.
int32_t Renderer::Impl::tableFor(const DrawRec& d, const Prim& p, const float* flatAttr) {
    // Within one draw the program, its constants and which inputs come from which slots stay:
    // only the values of the flat inputs can differ from the last primitive's.
    const int64_t drawIndex = &d == &draws.back() ? int64_t(draws.size()) - 1 : -1;
    if (lastTable.table >= 0 && drawIndex >= 0 && lastTable.draw == drawIndex) {
        bool same = true;
        // Visits the set bits from the lowest up, as regs &= regs - 1 clears the bit just handled:
        // 0b1010 gives registers 1 and 3.
        for (uint32_t regs = d.shape.flatInputs; same && regs != 0; regs &= regs - 1) {
            const uint32_t reg = uint32_t(__builtin_ctz(regs));
            const int slot = reg < kInputCount ? d.inputSlot[reg] : -1;
            if (slot < 0) continue;
            if (((p.flatMask >> (slot * 4)) & 0xf) != 0xf) return -1;
            // Compared as bytes, so 0.0 and -0.0 count as different and a NaN with the same bits
            // counts as equal. A mismatch costs a new table, never a wrong one.
            same = std::memcmp(lastTable.inputs[reg], flatAttr + slot * 4, sizeof(float) * 4) == 0;
        }
        if (same) return lastTable.table;
    }
    // Starts at zero so that registers the table does not use, or that no output feeds, hold the
    // same bytes each time. The memcmp of the whole array below depends on that.
    float inputs[kInputCount][4] = {};
    for (uint32_t reg = 0; reg < kInputCount; ++reg) {
        if (!((d.shape.flatInputs >> reg) & 1)) continue;
        int slot = d.inputSlot[reg];
        if (slot < 0) continue;
        for (int k = 0; k < 4; ++k) {
            if (!((p.flatMask >> (slot * 4 + k)) & 1)) return -1;
            inputs[reg][k] = flatAttr[slot * 4 + k];
        }
    }
    auto sameConsts = [&] {
        if (lastTable.constants.size() != d.constants.size()) return false;
        for (size_t i = 0; i < d.constants.size(); ++i)
            if (lastTable.constants[i].index != d.constants[i].index ||
                std::memcmp(lastTable.constants[i].value, d.constants[i].value, sizeof(float) * 4) != 0)
                return false;
        return true;
    };
    // The same program, constants and flat inputs as the last table, but from another draw or from
    // a caller whose record is not the newest. Recording the draw index lets the next primitive of
    // this draw take the short path above, and endDrawMemo reads it to learn whether the draw used
    // the last table.
    if (lastTable.table >= 0 && lastTable.program == d.ps.get() && sameConsts() &&
        std::memcmp(lastTable.inputs, inputs, sizeof inputs) == 0) {
        lastTable.draw = drawIndex;
        return lastTable.table;
    }
    // Primitives refer to tables by index, so the vector may grow here without upsetting those
    // already set up. lastTable has to be updated in full: findDrawMemo compares its program,
    // constants and inputs.
    tables.emplace_back();
    buildChannelTable(*d.ps, d.shape, d.constants.data(), uint32_t(d.constants.size()), inputs, tableVm, tables.back());
    lastTable.program = d.ps.get();
    lastTable.constants = d.constants;
    std::memcpy(lastTable.inputs, inputs, sizeof inputs);
    lastTable.table = int32_t(tables.size() - 1);
    lastTable.draw = drawIndex;
    return lastTable.table;
}

// Snaps the corners itself, for callers without stored codes. emitTriangle calls it only when no
// corner has an outcode bit set.
bool Renderer::Impl::outsideClip(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const IntRect& clip) const {
    int64_t x[3], y[3];
    snapPosition(a, x[0], y[0]);
    snapPosition(b, x[1], y[1]);
    snapPosition(c, x[2], y[2]);
    return outsideClip(x, y, clip);
}

bool Renderer::Impl::outsideClip(const int64_t* x, const int64_t* y, const IntRect& clip) {
    // The pixel bounds setupTriangle would find; an empty one gives no primitive.
    int64_t minX = std::min({x[0], x[1], x[2]}), maxX = std::max({x[0], x[1], x[2]});
    int64_t minY = std::min({y[0], y[1], y[2]}), maxY = std::max({y[0], y[1], y[2]});
    // Empty also when the triangle slips between pixel positions inside the clip: corners between
    // x = 2.1 and x = 2.9 give a first column of 3 and a last of 2. The test has to match the
    // bounds in setupTriangle, or triangles that would draw something get dropped.
    return std::max<int64_t>(ceilDiv(minX, kSub), clip.left) > std::min<int64_t>(floorDiv(maxX, kSub), clip.right - 1) ||
           std::max<int64_t>(ceilDiv(minY, kSub), clip.top) > std::min<int64_t>(floorDiv(maxY, kSub), clip.bottom - 1);
}

ScreenVertex Renderer::Impl::project(const ClipVertex& cv, const DrawRec& d) {
    VertexCode code{0, 0, 0, 0};
    snapPosition(cv, code.xi, code.yi);
    return project(cv, code, d);
}

// Takes the position from the code, so the corner projected is exactly the one emitShaded tested
// against the clip. The overload above works the code out first.
ScreenVertex Renderer::Impl::project(const ClipVertex& cv, const VertexCode& code, const DrawRec& d) {
    ScreenVertex s;
    // Divides by w, so draw, emitTriangle, emitLine and emitShaded come here only with vertices
    // whose outcode is zero or that clipping has left. s.x and s.y are derived from the snapped
    // integers, which keeps the planes in step with the integer edge functions.
    float iw = 1.0f / cv.pos[3];
    float nz = cv.pos[2] * iw;
    s.xi = code.xi;
    s.yi = code.yi;
    s.x = double(s.xi) / kSub;
    s.y = double(s.yi) / kSub;
    s.z = viewport.minZ + nz * (viewport.maxZ - viewport.minZ);
    s.q = iw;
    for (uint32_t i = 0; i < d.interpCount * 4; ++i) s.attr[i] = cv.attr[i];
    return s;
}

namespace {

// The texture coordinate planes of a primitive's table draw when u depends on x alone and v on y
// alone over an A8R8G8B8 texture: then every row reads the same texel columns, which the set-up
// works out once. Null texture when the draw is not of that kind.
struct SeparableTexels {
    // Points into planes, so it holds only until that vector grows. finishPrim uses it before any
    // further primitive is set up.
    const Plane* pu = nullptr;
    bool uFlat = false;
    const Surface* tex = nullptr;
};

// Needs a primitive with a table, because makeDraw has then made sure of the texture and the slot.
// Planes 0 and 1 are depth and 1 / w, so slot 1 has u in plane 6 and v in plane 7. Perspective
// rules the shortcut out, as the division per pixel could make u change along y.
SeparableTexels separableTexels(const Prim& p, const DrawRec& d, const Plane* pl) {
    const uint32_t iu = uint32_t(d.inputSlot[d.shape.coordInput]) * 4, iv = iu + 1;
    const Plane& pu = pl[2 + iu];
    const Plane& pv = pl[2 + iv];
    const bool uFlat = (p.flatMask >> iu) & 1, vFlat = (p.flatMask >> iv) & 1;
    const Surface& tex = *d.tex[d.shape.sampler];
    if (p.perspective || !(uFlat || pu.ay == 0.0f) || !(vFlat || pv.ax == 0.0f) || tex.format() != Format::A8R8G8B8)
        return {};
    return {&pu, uFlat, &tex};
}

} // namespace

// Completes a primitive from its 1, 2 or 3 vertices: planes, flat bits, minification, tables and
// texel columns. The pixel bounds, xr, yr and, for a line, xMajor must be set before the call. It
// appends to the shared pools, so the set-up methods call it after their last rejection and push
// the primitive straight after.
void Renderer::Impl::finishPrim(Prim& p, const DrawRec& d, const ScreenVertex* v, int count) {
    // Flat attributes and perspective.
    p.flatMask = 0;
    // Bit slot * 4 + component is set when all vertices carry the same bits, so the y component of
    // slot 2 is bit 9. A point has one vertex and is flat throughout.
    for (uint32_t i = 0; i < d.interpCount * 4; ++i) {
        bool flat = true;
        for (int k = 1; k < count; ++k)
            if (std::memcmp(&v[k].attr[i], &v[0].attr[i], sizeof(float)) != 0) flat = false;
        if (flat) p.flatMask |= uint64_t(1) << i;
    }
    // With the same 1 / w at all vertices the attributes are already linear on the screen, and the
    // division per pixel can be left out.
    p.perspective = false;
    for (int k = 1; k < count; ++k)
        if (std::memcmp(&v[k].q, &v[0].q, sizeof(float)) != 0) p.perspective = true;
    // Layout: depth, 1 / w, then four planes per slot. The primitive stores an index because
    // planes may move when later primitives extend it; the local pointer holds as nothing below
    // resizes planes.
    p.planes = uint32_t(planes.size());
    planes.resize(planes.size() + 2 + d.interpCount * 4);
    Plane* pl = &planes[p.planes];
    // With perspective, attributes are interpolated as a / w and divided by 1 / w per pixel.
    ScreenVertex perspectiveCopy[3];
    const ScreenVertex* pv = v;
    if (p.perspective) {
        for (int k = 0; k < 3; ++k) {
            // The copy has three entries but a line has two vertices, so the third is filled from
            // the first instead of reading past the end of v.
            perspectiveCopy[k] = v[k < count ? k : 0];
            for (uint32_t i = 0; i < d.interpCount * 4; ++i) perspectiveCopy[k].attr[i] *= perspectiveCopy[k].q;
        }
        pv = perspectiveCopy;
    }
    auto setup = [&](Plane& out, int comp) {
        if (count == 3) {
            setupPlane(out, pv, comp, p.xr, p.yr);
            return;
        }
        auto val = [&](int i) -> double { return comp == -1 ? pv[i].z : comp == -2 ? pv[i].q : pv[i].attr[comp]; };
        out = {float(val(0)), 0.0f, 0.0f};
        // A line has a gradient along its major axis and zero along the other. For an x-major line
        // from x = 2.5 to 6.5 with values 1 to 3, g is 0.5, the reference column is 2, and the
        // constant is 1 - 0.25 = 0.75. setupLine has already dropped lines whose span is zero.
        if (count == 2) {
            double span = p.xMajor ? pv[1].x - pv[0].x : pv[1].y - pv[0].y;
            double g = (val(1) - val(0)) / span;
            double at = p.xMajor ? double(p.xr) - pv[0].x : double(p.yr) - pv[0].y;
            out.c = float(val(0) + g * at);
            (p.xMajor ? out.ax : out.ay) = float(g);
        }
    };
    // Depth is interpolated only for depth work, 1 / w only with perspective.
    if (d.depthWork) setup(pl[0], -1);
    else pl[0] = {v[0].z, 0.0f, 0.0f};
    if (p.perspective) setup(pl[1], -2);
    else pl[1] = {v[0].q, 0.0f, 0.0f};
    for (uint32_t i = 0; i < d.interpCount * 4; ++i) {
        // Flat attributes keep their plain value even with perspective, where the others hold a /
        // w. Code that evaluates a plane therefore needs the flat bit as well, as the uFlat
        // argument of interpolate shows.
        if ((p.flatMask >> i) & 1)
            pl[2 + i] = {v[0].attr[i], 0.0f, 0.0f};
        else
            setup(pl[2 + i], int(i));
    }
    // Minification per sampler, from the texel-space footprint of its coordinates.
    p.minify = 0;
    // Lines and points keep minify at 0 and so use the magnification filter.
    if (count == 3) {
        for (uint32_t s = 0; s < 16; ++s) {
            uint8_t slot = d.texCoordSlot[s];
            const Surface* t = d.tex[s].get();
            // With equal filters the answer would change nothing, so the planes are not worked
            // out.
            if (slot == 0xff || !t || d.samp[s].minFilter == d.samp[s].magFilter) continue;
            Plane pu, pv2;
            setupPlane(pu, v, int(slot) * 4, p.xr, p.yr);
            setupPlane(pv2, v, int(slot) * 4 + 1, p.xr, p.yr);
            double ux = pu.ax * double(t->width()), uy = pu.ay * double(t->width());
            double vx = pv2.ax * double(t->height()), vy = pv2.ay * double(t->height());
            // The larger squared step in texels for one pixel to the right or one down. If u rises
            // by 1/128 per pixel on a texture 256 wide, ux is 2 and rho is 4, above 1, so the
            // sampler is minified. The gradients come from v, not from the divided copy, so they
            // are those of the undivided coordinates.
            double rho = std::max(ux * ux + vx * vx, uy * uy + vy * vy);
            if (rho > 1.0) p.minify |= uint16_t(1u << s);
        }
    }
    p.table = -1;
    p.linear = false;
    // tableFor reads flatMask and the filter choice reads minify, so both must be complete by now.
    // The attributes of the first vertex are enough, because the table uses flat inputs alone.
    if (fastPaths && d.shape.textureTable) {
        const SamplerState& st = d.samp[d.shape.sampler];
        Filter f = (p.minify >> d.shape.sampler) & 1 ? st.minFilter : st.magFilter;
        p.linear = f == Filter::Linear;
        p.table = tableFor(d, p, v[0].attr);
    }
    p.keep = -1;
    p.converted = -1;
    if (p.table >= 0) p.keep = keepFor(d, p.table);
    p.columns = -1;
    p.taps = -1;
    p.rows = -1;
    const SeparableTexels separable = p.table >= 0 ? separableTexels(p, d, pl) : SeparableTexels{};
    if (separable.tex != nullptr && p.linear) {
        // The taps along u of every column, as sampleLinear finds them, when the texels a row
        // reads are not many more than its pixels.
        const Plane& pu = *separable.pu;
        const bool uFlat = separable.uFlat;
        const Surface& tex = *separable.tex;
        uint32_t width = uint32_t(p.x1 - p.x0 + 1);
        size_t at = tapPool.size();
        tapPool.resize(at + width);
        alignas(32) float u[kLanes];
        int32_t lo = INT32_MAX, hi = INT32_MIN;
        bool rise = true;
        for (uint32_t x = 0; x < width; x += kLanes) {
            uint32_t m = std::min(kLanes, width - x);
            // Any row would give the same u, since separableTexels has checked that u does not
            // depend on y; the reference row serves for all of them.
            interpolate(p, pu, uFlat, false, nullptr, p.x0 + int32_t(x), p.yr, m, u);
            for (uint32_t l = 0; l < m; ++l) {
                LinearTap t = linearTap(u[l], tex.width(), d.samp[d.shape.sampler].addressU);
                // rise stays true only while both texels of the tap never step back from one
                // column to the next. A coordinate that wraps from the last texel to the first
                // clears it.
                if (t.second < t.first || (x + l > 0 && (t.first < tapPool[at + x + l - 1].first ||
                                                         t.second < tapPool[at + x + l - 1].second)))
                    rise = false;
                tapPool[at + x + l] = t;
                lo = std::min({lo, t.first, t.second});
                hi = std::max({hi, t.first, t.second});
            }
        }
        // For 10 pixels the taps may span up to 28 texels. Beyond that the pool is cut back to its
        // old length and p.taps stays -1.
        if (uint64_t(hi - lo) + 1 <= uint64_t(width) * 2 + 8) {
            p.taps = int32_t(at);
            p.tapsRise = rise;
            p.tapLo = lo;
            p.tapHi = hi;
            // identityColumns[i] is i, shared by all primitives and only ever extended.
            // copyDrawMemo extends it in the same way, because a copied draw does not pass through
            // here.
            if (identityColumns.size() < width) {
                size_t old = identityColumns.size();
                identityColumns.resize(width);
                for (size_t i = old; i < width; ++i) identityColumns[i] = int32_t(i);
            }
        } else {
            tapPool.resize(at);
        }
    }
    if (separable.tex != nullptr && !p.linear) {
        // The texel columns of every row: the indices samplePoint would find, from the same
        // interpolated values.
        const Surface& tex = *separable.tex;
        const uint32_t width = uint32_t(p.x1 - p.x0 + 1);
        pushColumns(p, *separable.pu, separable.uFlat, d);
        // A table that leaves colours unchanged needs no converted texture. The pixel count is an
        // estimate: a triangle is taken to cover half its bounds, so 20 by 10 counts as 100.
        if (!tables[size_t(p.table)].colourIdentity) {
            uint64_t pixels = uint64_t(width) * uint64_t(p.y1 - p.y0 + 1);
            p.converted = conversionFor(p.table, &tex, count == 3 ? pixels / 2 : pixels);
        }
    }
}

// Appends one texel index per pixel column and records where they start. The out pointer stays
// good because nothing below resizes columnPool.
void Renderer::Impl::pushColumns(Prim& p, const Plane& pu, bool uFlat, const DrawRec& d) {
    const Surface& tex = *d.tex[d.shape.sampler];
    const uint32_t width = uint32_t(p.x1 - p.x0 + 1);
    p.columns = int32_t(columnPool.size());
    columnPool.resize(columnPool.size() + width);
    int32_t* out = columnPool.data() + p.columns;
    const AddressMode address = d.samp[d.shape.sampler].addressU;
    // The columns depend on the plane and the first pixel's distance from its reference point.
    const IndexMemo::Key key = memoKey(pu, uFlat, p.x0 - p.xr, 0, int32_t(width), tex.width(), address);
    // A hit has filled out from an earlier primitive with the same key. The key holds x0 - xr
    // instead of x0, so the same image drawn elsewhere on the screen can match.
    if (columnMemo.find(key, out)) return;
    alignas(32) float u[kLanes];
    for (uint32_t x = 0; x < width; x += kLanes) {
        uint32_t m = std::min(kLanes, width - x);
        interpolate(p, pu, uFlat, false, nullptr, p.x0 + int32_t(x), p.yr, m, u);
        pointIndices(u, m, tex.width(), address, out + x);
    }
    columnMemo.keep(key, out);
}

// Returns the index of the keep table for this channel table and alpha test, building one when the
// last does not fit. The index is relative to the current keeps, and copyDrawMemo has to translate
// it when it copies a draw.
int32_t Renderer::Impl::keepFor(const DrawRec& d, int32_t table) {
    const PipelineState& ps = d.pipe;
    if (lastKeep.table == table && lastKeep.alphaTest == ps.alphaTestEnable && lastKeep.alphaFunc == ps.alphaFunc &&
        lastKeep.alphaRef == ps.alphaRef)
        return lastKeep.keep;
    keeps.emplace_back();
    buildKeepTable(tables[size_t(table)], ps.alphaTestEnable, ps.alphaFunc, ps.alphaRef, keeps.back());
    lastKeep = {table, ps.alphaTestEnable, ps.alphaFunc, ps.alphaRef, int32_t(keeps.size() - 1)};
    return lastKeep.keep;
}

int32_t Renderer::Impl::conversionFor(int32_t table, const Surface* tex, uint64_t pixels) {
    int32_t found = -1;
    // Searches from the newest entry back and stops at the first match; with no entries the body
    // does not run. Repeated requests add their pixels to one entry instead of creating another.
    for (size_t i = conversions.size(); found < 0 && i-- > 0;) {
        Conversion& c = conversions[i];
        if (c.table == table && c.tex == tex) {
            c.pixels += pixels;
            found = int32_t(i);
        }
    }
    if (found < 0) {
        conversions.push_back({table, tex, pixels, false, {}});
        found = int32_t(conversions.size() - 1);
    }
    // Requests that found an existing entry are recorded too. copyDrawMemo repeats each call, so
    // the pixel totals grow as they would have if the draw had been made in full.
    if (recordingConversions) recordingConversions->push_back({table, tex, pixels, found});
    return found;
}

// Culls, orders and bounds one triangle, then builds its edge functions in whole sub-pixel units,
// free of rounding. It can return without adding a primitive, so draw compares the size of prims
// to see what happened.
void Renderer::Impl::setupTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, const DrawRec& d) {
    ScreenVertex v[3] = {a, b, c};
    // Twice the signed area. With y growing downwards (0,0), (1,0), (0,1) gives +1, which is
    // clockwise on the screen. Returning on zero also keeps planeThrough from dividing by zero.
    int64_t area = (v[1].xi - v[0].xi) * (v[2].yi - v[0].yi) - (v[1].yi - v[0].yi) * (v[2].xi - v[0].xi);
    if (area == 0) return;
    bool clockwise = area > 0;
    if ((d.pipe.cull == CullMode::Clockwise && clockwise) || (d.pipe.cull == CullMode::CounterClockwise && !clockwise))
        return;
    // From here on the corners run clockwise, which both the sign of the edge functions and the
    // top-left test below rely on. Culling must come first, as it needs the original direction.
    if (!clockwise) std::swap(v[1], v[2]);
    int64_t minX = std::min({v[0].xi, v[1].xi, v[2].xi}), maxX = std::max({v[0].xi, v[1].xi, v[2].xi});
    int64_t minY = std::min({v[0].yi, v[1].yi, v[2].yi}), maxY = std::max({v[0].yi, v[1].yi, v[2].yi});
    Prim p;
    blankPrim(p);
    p.kind = PrimKind::Triangle;
    // Bounds are inclusive at both ends: the first pixel position at or after the smallest corner
    // and the last at or before the largest, held within the clip.
    p.x0 = int32_t(std::max<int64_t>(ceilDiv(minX, kSub), d.clip.left));
    p.x1 = int32_t(std::min<int64_t>(floorDiv(maxX, kSub), d.clip.right - 1));
    p.y0 = int32_t(std::max<int64_t>(ceilDiv(minY, kSub), d.clip.top));
    p.y1 = int32_t(std::min<int64_t>(floorDiv(maxY, kSub), d.clip.bottom - 1));
    if (p.x0 > p.x1 || p.y0 > p.y1) return;
    for (int e = 0; e < 3; ++e) {
        const ScreenVertex& s = v[e];
        const ScreenVertex& t = v[(e + 1) % 3];
        int64_t dx = t.xi - s.xi, dy = t.yi - s.yi;
        // A pixel exactly on an edge shared by two triangles goes to one of them: top and left
        // edges keep it, others lose it through the -1. Take a square one pixel wide and kSub as
        // 256: on the left edge, going up at x = 0, the value is 0 and the pixel is in; on the
        // right edge at x = 1 it is 65535 - 65536 = -1 and the pixel is out.
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        // Inside when K(y) - dy * 256 * x >= 0, K(y) = dx * (256 y - sy) + dy * sx + bias.
        p.k0[e] = -dx * s.yi + dy * s.xi + (topLeft ? 0 : -1);
        p.kdy[e] = dx * kSub;
        p.dyE[e] = dy;
    }
    // The planes' constants are taken at this pixel next to the first corner, so they stay near
    // that corner's own values.
    p.xr = int32_t(std::floor(v[0].x));
    p.yr = int32_t(std::floor(v[0].y));
    p.draw = uint32_t(draws.size() - 1);
    finishPrim(p, d, v, 3);
    prims.push_back(p);
    ++stats.trianglesRasterised;
}

void Renderer::Impl::setupLine(const ScreenVertex& a, const ScreenVertex& b, const DrawRec& d) {
    ScreenVertex v[2] = {a, b};
    double dx = v[1].x - v[0].x, dy = v[1].y - v[0].y;
    Prim p;
    blankPrim(p);
    p.kind = PrimKind::Line;
    p.xMajor = std::fabs(dx) >= std::fabs(dy);
    // Swapped so the line runs towards larger major coordinates; the attributes move with their
    // vertices.
    if ((p.xMajor ? dx : dy) < 0) std::swap(v[0], v[1]);
    double m0 = p.xMajor ? v[0].x : v[0].y, m1 = p.xMajor ? v[1].x : v[1].y;
    // Catches a line of no length, which would make the slope and the gradients in finishPrim
    // divide by zero.
    if (m1 <= m0) return;
    // The far end is left out, so joined lines do not draw the shared pixel twice: 2 to 5 covers
    // pixels 2, 3 and 4, and a line from 5 to 8 starts at 5.
    p.m0 = int32_t(std::ceil(m0));
    p.m1 = int32_t(std::ceil(m1)) - 1;
    p.lineStart = m0;
    p.lineMinor0 = p.xMajor ? v[0].y : v[0].x;
    p.lineSlope = p.xMajor ? (v[1].y - v[0].y) / (m1 - m0) : (v[1].x - v[0].x) / (m1 - m0);
    p.x0 = d.clip.left;
    p.x1 = d.clip.right - 1;
    p.y0 = d.clip.top;
    p.y1 = d.clip.bottom - 1;
    double n0 = p.lineMinor0, n1 = p.lineMinor0 + (m1 - m0) * p.lineSlope;
    // The minor coordinate is rounded to the nearest pixel, halves upwards: 1.4 gives 1 and 1.5
    // gives 2. For an x-major line this narrows the rows, while x0 and x1 stay those of the clip
    // and m0 and m1 hold the true extent.
    int32_t lo = int32_t(std::floor(std::min(n0, n1) + 0.5)), hi = int32_t(std::floor(std::max(n0, n1) + 0.5));
    if (p.xMajor) {
        p.y0 = std::max(p.y0, lo);
        p.y1 = std::min(p.y1, hi);
    } else {
        p.y0 = std::max(p.y0, p.m0);
        p.y1 = std::min(p.y1, p.m1);
    }
    if (p.y0 > p.y1) return;
    p.xr = int32_t(std::floor(v[0].x));
    p.yr = int32_t(std::floor(v[0].y));
    p.draw = uint32_t(draws.size() - 1);
    finishPrim(p, d, v, 2);
    prims.push_back(p);
}

void Renderer::Impl::setupPoint(const ScreenVertex& a, const DrawRec& d) {
    Prim p;
    blankPrim(p);
    p.kind = PrimKind::Point;
    // Picks the nearest pixel, halves downwards: 3.5 gives 3 and 3.6 gives 4.
    int32_t x = int32_t(std::ceil(a.x - 0.5)), y = int32_t(std::ceil(a.y - 0.5));
    if (x < d.clip.left || x >= d.clip.right || y < d.clip.top || y >= d.clip.bottom) return;
    p.x0 = p.x1 = p.xr = x;
    p.y0 = p.y1 = p.yr = y;
    p.draw = uint32_t(draws.size() - 1);
    finishPrim(p, d, &a, 1);
    prims.push_back(p);
}

// Fills just the first attrs attributes; project reads the same number, so the rest of r must not
// be relied on.
ClipVertex Renderer::Impl::lerp(const ClipVertex& a, const ClipVertex& b, float t, uint32_t attrs) {
    ClipVertex r;
    for (int k = 0; k < 4; ++k) r.pos[k] = a.pos[k] + t * (b.pos[k] - a.pos[k]);
    for (uint32_t k = 0; k < attrs; ++k) r.attr[k] = a.attr[k] + t * (b.attr[k] - a.attr[k]);
    return r;
}

void Renderer::Impl::emitTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const DrawRec& d) {
    uint32_t ca = outcode(a), cb = outcode(b), cc = outcode(c);
    // Tells draw whether the triangle went through unclipped. It is set before any return, because
    // draw reads it after each emitShaded call to decide whether two triangles may be merged.
    lastTriangleDirect = !(ca | cb | cc);
    // All three corners are outside the same plane, so no part can be inside.
    if (ca & cb & cc) return;
    uint32_t attrs = d.interpCount * 4;
    if (!(ca | cb | cc)) {
        // Most triangles of a large mesh (a scroll layer's chips) lie outside the scissor: they are
        // dropped on their snapped corners before anything else is made of them.
        if (outsideClip(a, b, c, d.clip)) return;
        setupTriangle(project(a, d), project(b, d), project(c, d), d);
        return;
    }
    // Clips against one plane after another, reading from one buffer and writing to the other. A
    // plane cuts a convex polygon in at most two places and adds at most one corner, so seven
    // planes turn 3 corners into 10 at the most.
    ClipVertex bufA[16], bufB[16];
    ClipVertex* in = bufA;
    ClipVertex* out = bufB;
    int n = 3;
    in[0] = a;
    in[1] = b;
    in[2] = c;
    for (int pl = 0; pl < 7 && n >= 3; ++pl) {
        // A plane that none of the original corners is outside of can be skipped: corners made by
        // clipping lie between those and cannot be outside it either.
        if (!(((ca | cb | cc) >> pl) & 1)) continue;
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const ClipVertex& s = in[i];
            const ClipVertex& e = in[(i + 1) % n];
            float ds = planeDistance(pl, s), de = planeDistance(pl, e);
            bool sIn = ds >= 0.0f, eIn = de >= 0.0f;
            if (sIn) out[m++] = s;
            // The edge crosses the plane, and the distances give the place: 3 inside and 1 outside
            // put the new corner at t = 3 / 4 from the inside vertex.
            if (sIn != eIn && m < 15) {
                // Interpolate from the inside vertex so both edges sharing it agree.
                if (sIn)
                    out[m++] = lerp(s, e, ds / (ds - de), attrs);
                else
                    out[m++] = lerp(e, s, de / (de - ds), attrs);
            }
        }
        std::swap(in, out);
        n = m;
    }
    if (n < 3) return;
    ScreenVertex sv[16];
    for (int i = 0; i < n; ++i) sv[i] = project(in[i], d);
    // The polygon is convex, so a fan from its first corner covers it; five corners give three
    // triangles.
    for (int i = 1; i + 1 < n; ++i) setupTriangle(sv[0], sv[i], sv[i + 1], d);
}

// Emits a triangle by the indices of its shaded vertices. vertexCodes must hold the codes of the
// current draw, which draw sees to before its loop. Triangles that need clipping go to
// emitTriangle, which finds the outcodes again.
void Renderer::Impl::emitShaded(uint32_t i, uint32_t j, uint32_t k, const DrawRec& d) {
    const VertexCode &ca = vertexCodes[i], &cb = vertexCodes[j], &cc = vertexCodes[k];
    if (ca.outcode | cb.outcode | cc.outcode) {
        emitTriangle(shadedVertex(i), shadedVertex(j), shadedVertex(k), d);
        return;
    }
    lastTriangleDirect = true;
    // Most triangles of a large mesh (a scroll layer's chips) lie outside the scissor: they are
    // dropped on their snapped corners before anything else is made of them.
    if (ca.beyond & cb.beyond & cc.beyond) return;
    const int64_t x[3] = {ca.xi, cb.xi, cc.xi}, y[3] = {ca.yi, cb.yi, cc.yi};
    if (outsideClip(x, y, d.clip)) return;
    setupTriangle(project(shadedVertex(i), ca, d), project(shadedVertex(j), cb, d), project(shadedVertex(k), cc, d), d);
}

void Renderer::Impl::emitLine(const ClipVertex& a, const ClipVertex& b, const DrawRec& d) {
    uint32_t ca = outcode(a), cb = outcode(b);
    if (ca & cb) return;
    ClipVertex s = a, e = b;
    uint32_t attrs = d.interpCount * 4;
    // Moves the ends inwards plane by plane. Both ends can be outside a later plane once an
    // earlier one has cut the line, so that test is repeated here and not left to the outcodes.
    for (int pl = 0; pl < 7; ++pl) {
        float ds = planeDistance(pl, s), de = planeDistance(pl, e);
        bool sIn = ds >= 0.0f, eIn = de >= 0.0f;
        if (!sIn && !eIn) return;
        if (sIn && !eIn) e = lerp(s, e, ds / (ds - de), attrs);
        else if (!sIn && eIn) s = lerp(e, s, de / (de - ds), attrs);
    }
    setupLine(project(s, d), project(e, d), d);
}

// Runs a draw from its vertex ids to a queued command: record the state, try to copy an equal
// earlier draw, else shade the vertices, set up the primitives and queue them. The record must
// stay the last in draws throughout, because the set-up methods take draws.size() - 1 as its
// index.
void Renderer::Impl::draw(Topology topology, bool indexed, int32_t baseVertex, uint32_t first, uint32_t count) {
    ++stats.draws;
    ++drawSerial;
    if (count == 0) return;
    uint32_t perPrim = topology == Topology::PointList ? 1 : topology == Topology::LineList ? 2 : 3;
    // Counted in 64 bits, since three times a large count does not fit in 32. A strip needs two
    // ids more than it has triangles.
    uint64_t needed64 = topology == Topology::TriangleStrip ? uint64_t(count) + 2 : uint64_t(count) * perPrim;
    // Vertex ids of the draw in order. The id vectors only grow: a large draw after small ones
    // would otherwise clear them again before they are written.
    auto holding = [](std::vector<uint32_t>& v, uint64_t n) {
        if (v.size() < n) v.resize(size_t(n));
        return v.data();
    };
    uint32_t nIds = 0;
    uint32_t indexSize = 0;
    const uint8_t* indexBytes = nullptr;
    if (indexed) {
        indexSize = indices.is32 ? 4 : 2;
        uint64_t available = indices.data ? indices.size / indexSize : 0;
        // Also covers a missing index buffer, where available is 0, and keeps the subtraction on
        // the next line from going below zero.
        if (first >= available) return;
        nIds = uint32_t(std::min<uint64_t>(needed64, available - first));
        indexBytes = indices.data + first * indexSize;
    } else {
        if (needed64 > (1u << 26)) return;
        nIds = uint32_t(needed64);
    }
    // When the index buffer ends early an incomplete primitive is dropped: 4 triangles need 12
    // ids, and with 10 available 3 are drawn.
    uint32_t prims = topology == Topology::TriangleStrip ? (nIds >= 3 ? nIds - 2 : 0) : nIds / perPrim;
    prims = std::min(prims, count);
    if (prims == 0) return;
    stats.primitivesSubmitted += prims;

    draws.emplace_back();
    DrawRec& d = draws.back();
    uint8_t vsOut[kMaxInterp];
    if (!makeDraw(d, vsOut)) {
        draws.pop_back();
        return;
    }
    beginBatch();
    DrawMemo* memo = nullptr;
    if (reuseBatches && nIds >= kMinMemoVertexIds && stream.data && stream.size <= kMaxMemoVertexBytes) {
        // For a draw without indices indexSize is 0, so the length is 0 and no index bytes are
        // compared or kept.
        const size_t indexLength = size_t(nIds) * indexSize;
        if (DrawMemo* same = findDrawMemo(d, topology, indexed, baseVertex, first, count, indexBytes, indexLength)) {
            copyDrawMemo(*same);
            return;
        }
        memo = memoToKeep(topology, indexed, first, count);
        // From here until endDrawMemo the requests to conversionFor are recorded in the memo. A
        // return added in between would leave that recording switched on for later draws.
        if (memo) beginDrawMemo(*memo, d, topology, indexed, baseVertex, first, count, indexBytes, indexLength);
    }
    uint32_t* ids = holding(vertexIds, nIds);
    if (indexed) {
        const uint8_t* p = indexBytes;
        if (indices.is32)
            for (uint32_t i = 0; i < nIds; ++i, p += 4)
                ids[i] = uint32_t(int64_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                          uint32_t(p[3]) << 24) + baseVertex);
        else
            for (uint32_t i = 0; i < nIds; ++i, p += 2)
                ids[i] = uint32_t(int64_t(uint32_t(p[0]) | uint32_t(p[1]) << 8) + baseVertex);
    } else {
        for (uint32_t i = 0; i < nIds; ++i) ids[i] = first + i;
    }
    // Shade each distinct vertex once when the ids are compact, else every id.
    uint32_t lo = UINT32_MAX, hi = 0;
    for (uint32_t i = 0; i < nIds; ++i) {
        lo = std::min(lo, ids[i]);
        hi = std::max(hi, ids[i]);
    }
    std::vector<uint32_t>& map = vertexMap;
    holding(map, nIds);
    // Ids 100 to 103 used by 6 indices span 4, so four vertices are shaded and map holds 0 to 3.
    // Unused ids inside the range are shaded too, which the limit keeps in bounds. Two far-apart
    // ids fail the test and each position is shaded by itself.
    if (uint64_t(hi) - lo + 1 <= uint64_t(nIds) * 2 + 64) {
        const uint32_t distinct = hi - lo + 1;
        uint32_t* range = holding(vertexRange, distinct);
        for (uint32_t i = 0; i < distinct; ++i) range[i] = lo + i;
        shadeVertices(range, distinct, d, vsOut);
        for (uint32_t i = 0; i < nIds; ++i) map[i] = ids[i] - lo;
    } else {
        shadeVertices(ids, nIds, d, vsOut);
        for (uint32_t i = 0; i < nIds; ++i) map[i] = i;
    }
    // Only triangles read vertexCodes, so lines and points go without. If codesReady is set, the
    // codes are there already.
    if ((topology == Topology::TriangleList || topology == Topology::TriangleStrip) && !codesReady) {
        const ScreenMapping m = mapping(d.clip);
        for (size_t i = 0; i < shadedCount; ++i) codeVertex(shaded[i].pos, m, vertexCodes[i]);
    }
    // The member is spelt with this-> because the local prims, the number of primitives, hides it.
    uint32_t firstPrim = uint32_t(this->prims.size());
    const bool quads = topology == Topology::TriangleList && quadDraw(d);
    int64_t pairFirst = -1;  // the primitive of the first triangle of a pair, when it made exactly one
    for (uint32_t i = 0; i < prims; ++i) {
        switch (topology) {
        case Topology::PointList: {
            const ClipVertex& a = shadedVertex(map[i]);
            // A point is either drawn or dropped as a whole; there is nothing to clip.
            if (!outcode(a)) setupPoint(project(a, d), d);
            break;
        }
        case Topology::LineList: emitLine(shadedVertex(map[2 * i]), shadedVertex(map[2 * i + 1]), d); break;
        case Topology::TriangleList: {
            // The common case of a large mesh first: a triangle wholly beyond a side of the clip
            // rectangle makes nothing (as emitShaded finds).
            const VertexCode &ca = vertexCodes[map[3 * i]], &cb = vertexCodes[map[3 * i + 1]],
                             &cc = vertexCodes[map[3 * i + 2]];
            if (!(ca.outcode | cb.outcode | cc.outcode) && (ca.beyond & cb.beyond & cc.beyond)) {
                // Forgets the earlier pair's primitive, so the second triangle of this pair is not
                // merged with it.
                if ((i & 1) == 0) pairFirst = -1;
                break;
            }
            // Most chips of a scroll layer on the screen are screen-aligned quads: made into
            // their rectangle at once.
            if (quads && (i & 1) == 0 && i + 1 < prims && setupQuad(&map[3 * i], d)) {
                // The quad used up this triangle and the next, so the index moves on by one more.
                ++i;
                pairFirst = -1;
                break;
            }
            const size_t before = this->prims.size();
            emitShaded(map[3 * i], map[3 * i + 1], map[3 * i + 2], d);
            // Exactly one new primitive, not made by clipping. Both triangles of a pair must meet
            // this, and their primitives must be neighbours, before mergeQuad may try them.
            const bool one = this->prims.size() == before + 1 && lastTriangleDirect;
            if ((i & 1) == 0) {
                pairFirst = one ? int64_t(before) : -1;
            } else if (one && pairFirst >= 0 && size_t(pairFirst) + 1 == before && fastPaths) {
                const VertexCode* corners[6];
                for (uint32_t k = 0; k < 6; ++k) corners[k] = &vertexCodes[map[3 * (i - 1) + k]];
                if (mergeQuad(corners, d)) joinRectangles();
            }
            break;
        }
        case Topology::TriangleStrip:
            // Odd triangles of a strip run the other way round, so their first two corners are
            // swapped to keep the culling direction: triangle 1 of ids 0, 1, 2, 3 is 2, 1, 3.
            if (i & 1)
                emitShaded(map[i + 1], map[i], map[i + 2], d);
            else
                emitShaded(map[i], map[i + 1], map[i + 2], d);
            break;
        }
    }
    // Comes before the command is queued and takes all that was added to the pools since
    // beginDrawMemo. The command is not part of the memo; copyDrawMemo queues its own.
    if (memo) endDrawMemo(*memo);
    queueDrawCommand(firstPrim, uint32_t(this->prims.size()));
}

// Queues the primitives from firstPrim up to but not including lastPrim for the newest draw
// record. draw and copyDrawMemo both end here, so made and copied draws count alike.
void Renderer::Impl::queueDrawCommand(uint32_t firstPrim, uint32_t lastPrim) {
    if (firstPrim == lastPrim) return;  // draw record stays; harmless
    Command c;
    std::memset(static_cast<void*>(&c), 0, sizeof c);  // padding too: batches are compared byte for byte
    c.isClear = false;
    c.draw = uint32_t(draws.size() - 1);
    c.first = firstPrim;
    c.last = lastPrim;
    commands.push_back(c);
    for (uint32_t i = firstPrim; i < lastPrim; ++i) {
        const Prim& p = this->prims[i];
        // Counts the pixels of the bounds, not those covered, so a triangle weighs about twice its
        // area and an x-major line the full clip width times its rows.
        queuedPixels += uint64_t(p.x1 - p.x0 + 1) * uint64_t(p.y1 - p.y0 + 1);
    }
    startEarly();
}

} // namespace gpu
