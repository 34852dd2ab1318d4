#pragma once
// Known-program fast paths. This is the one place where program shapes are recognised and
// turned into cheaper span kernels; a fast path must give exactly the pixels of the VM.
//
// The shape recognised today is the "texture table" program: one tex from an input's x, y,
// and otherwise only component-wise instructions whose every written component reads the
// same component of its sources, from the tex result, inputs that are constant over the
// primitive, constants and literals. Each output channel is then a function of the same
// channel of the texel alone, so running the VM itself over the 256 possible byte values
// gives a table per channel that is exact by construction. The sprite program
// (tex * colour + colour) and the opaque copy (tex alone, an identity table) are of this shape.
// A kil of one component belongs to the shape as well: whether a pixel is discarded is then a
// function of that channel's texel byte, tabled the same way (the sprite's alpha discard).
#include "platform/gpu/ShaderCode.h"

#include <cstdint>

namespace gpu {

class ShaderVm;
struct ConstReg;

struct ProgramShape {
    bool textureTable = false;
    uint8_t coordInput = 0;   // input register whose x, y are the texture coordinates
    uint8_t sampler = 0;
    uint16_t flatInputs = 0;  // other inputs read: they must be constant over the primitive
    int8_t killComponent = -1; // the one component every kil tests, or -1 without kil
};

ProgramShape analyseProgram(const ShaderProgram& pixelProgram);

// Per byte lane of an ARGB word (0 blue, 1 green, 2 red, 3 alpha): the output byte for each
// texel byte.
struct ChannelTable {
    uint8_t lane[4][256];
    bool identity;        // no change and no discard
    bool colourIdentity;  // no change of any channel (a discard may remain)
    int8_t killLane;      // byte lane whose texel byte decides the discard, or -1
    uint8_t kill[256];    // 1: discarded
};

// Runs the program over every texel byte value; inputValues holds the four components of each
// input register (only the flat inputs are read).
void buildChannelTable(const ShaderProgram& program, const ProgramShape& shape, const ConstReg* constants,
                       uint32_t constantCount, const float (*inputValues)[4], ShaderVm& vm, ChannelTable& out);

inline uint32_t applyChannelTable(const ChannelTable& t, uint32_t texel) {
    return uint32_t(t.lane[0][texel & 0xff]) | uint32_t(t.lane[1][(texel >> 8) & 0xff]) << 8 |
           uint32_t(t.lane[2][(texel >> 16) & 0xff]) << 16 | uint32_t(t.lane[3][texel >> 24]) << 24;
}

// Whether a pixel survives the program's discard and the alpha test after it, as a function
// of its texel: the output alpha is a function of the texel's alpha byte, and the discard of
// the kill lane's byte, so two byte tables decide it exactly.
struct KeepTable {
    uint8_t alpha[256];  // per texel alpha byte: 1 when neither the discard nor the alpha test drops it
    uint8_t lane[256];   // per byte of the colour lane at laneShift that decides the discard (usesLane)
    uint32_t laneShift;
    bool usesLane;
    bool keepsAll;       // nothing is ever dropped
};

void buildKeepTable(const ChannelTable& table, bool alphaTest, CompareFunc alphaFunc, uint8_t alphaRef, KeepTable& out);

inline uint32_t keepsTexel(const KeepTable& k, uint32_t texel) {
    uint32_t keep = k.alpha[texel >> 24];
    if (k.usesLane) keep &= k.lane[(texel >> k.laneShift) & 0xff];
    return keep;
}

} // namespace gpu
