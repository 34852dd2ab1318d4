/*
 * Builds and checks the geometry blobs that sprites are drawn from. setQuads, setRibbon and
 * setTextureQuad write one section through BlobWriter and pass the blob to setGeometry, which
 * keeps it together with a raw pointer to the chosen section header. Because section points into
 * geometry, the two are replaced together under the shared-reference lock. In the reading
 * direction sectionAt locates a header and readSection turns it into a checked QorSectionView.
 * commitBatch moves the current state into batchList and leaves the sprite ready for its next run.
 */
#include "engine/render/QorSOSprite.h"

#include "engine/core/QorLittleEndian.h"
#include "engine/render/QorGraResource.h"

#include <cstring>
#include <utility>

namespace {

// Reads byte by byte, so p needs no alignment: bytes 34 12 (hex) give 0x1234.
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Writes a blob of one section front to back.
class BlobWriter {
public:
    // The buffer gets its final size here and the write methods check no bounds, so the caller
    // must write exactly the announced vertices, then the indices. One plain quad takes 4 + 24 +
    // 80 + 12 = 120 bytes, with its vertices at offset 24 and its indices at 104 from the section
    // header.
    BlobWriter(uint32_t format, uint32_t vertexCount, uint32_t indexCount) {
        const uint32_t vertexSize =
            format == QorSOSprite::kFormatColored ? QorSOSprite::kColoredVertexSize : QorSOSprite::kPlainVertexSize;
        const uint32_t vertexBytes = vertexCount * vertexSize;
        blob_ = new QorSharedBuffer(4 + QorSOSprite::kSectionHeaderSize + vertexBytes + indexCount * 2);
        word(1);
        word(QorSOSprite::kSectionHeaderSize);
        word(format);
        word(QorSOSprite::kSectionHeaderSize);
        word(QorSOSprite::kSectionHeaderSize + vertexBytes);
        word(vertexCount);
        word(indexCount);
    }
    void word(uint32_t v) {
        for (int i = 0; i < 4; ++i) blob_->data[at_++] = static_cast<uint8_t>(v >> (8 * i));
    }
    void number(float f) {
        uint32_t bits;
        // Copies the bit pattern, as a pointer cast would break the aliasing rules.
        std::memcpy(&bits, &f, sizeof bits);
        word(bits);
    }
    void index(uint32_t v) {
        blob_->data[at_++] = static_cast<uint8_t>(v);
        blob_->data[at_++] = static_cast<uint8_t>(v >> 8);
    }
    void vertex(float x, float y, float z, float u, float v) {
        number(x);
        number(y);
        number(z);
        number(u);
        number(v);
    }
    void color(const QorColor4& c) {
        number(c.r);
        number(c.g);
        number(c.b);
        number(c.a);
    }
    // The indices of quads quads: 0, 1, 2, 0, 2, 3 plus 4 per quad.
    void quadIndices(uint32_t quads) {
        // The two triangles share the diagonal from corner 0 to corner 2, so callers must write a
        // quad's corners in order around its edge. Quad 1 gets 4, 5, 6, 4, 6, 7; the last of 16384
        // quads ends at 65535, the largest value index() can store.
        static constexpr uint32_t kOrder[6] = {0, 1, 2, 0, 2, 3};
        for (uint32_t q = 0; q < quads; ++q)
            for (uint32_t i : kOrder) index(4 * q + i);
    }
    QorSharedBuffer::SPtr finish() { return blob_; }

private:
    QorSharedBuffer::SPtr blob_;
    uint32_t at_ = 0;
};

// The texture size that uv divides by; a missing or empty texture counts as one texel so that no
// coordinate becomes infinite.
void diffuseSize(const QorSGraEng::QorTextureSet& set, float& width, float& height) {
    const QorSGraEng::QorResTexture::SPtr texture = set.diffuse();
    width = texture && texture->width != 0 ? static_cast<float>(texture->width) : 1.0f;
    height = texture && texture->height != 0 ? static_cast<float>(texture->height) : 1.0f;
}

} // namespace

QorSOSprite::QorSOSprite() : QorSO(QorSceneGraph::kKindSprite) {}

QorSOSprite::~QorSOSprite() {
    // Members are released by hand because their implicit destruction would run after the guard
    // has already given up the lock.
    QorScopedLock guard(sharedReferenceLock());
    batchList.clear();
    textureSet.reset();
    section = nullptr;
    geometry.reset();
}

uint32_t QorSOSprite::sectionCount(const QorSharedBuffer* blob) {
    // The count is returned as stored, without a check that so many headers fit; sectionAt tests
    // that for the header it is asked for.
    if (blob == nullptr || blob->data == nullptr || blob->size < 4) return 0;
    return qorLoadU32(blob->data);
}

const uint8_t* QorSOSprite::sectionAt(const QorSharedBuffer* blob, uint32_t index) {
    if (index >= sectionCount(blob)) return nullptr;
    // Computed in 64 bits so that a huge index cannot wrap. Index 2 starts at 4 + 48 = 52 and
    // needs a blob of at least 76 bytes.
    const uint64_t at = 4 + static_cast<uint64_t>(index) * kSectionHeaderSize;
    if (at + kSectionHeaderSize > blob->size) return nullptr;
    return blob->data + at;
}

bool QorSOSprite::readSection(const QorSharedBuffer* blob, const uint8_t* header, QorSectionView& out) {
    if (blob == nullptr || blob->data == nullptr || header == nullptr) return false;
    // The header may come from another blob: compared as addresses, never subtracted as pointers.
    const uintptr_t base = reinterpret_cast<uintptr_t>(blob->data);
    const uintptr_t at = reinterpret_cast<uintptr_t>(header);
    const uint64_t size = blob->size;
    // The first test must come first: with at below base the unsigned difference would wrap.
    if (at < base || at - base > size) return false;
    const uint64_t start = at - base;
    if (size - start < kSectionHeaderSize) return false;
    QorSectionView view;
    view.format = qorLoadU32(header + 4);
    const uint64_t vertexOffset = qorLoadU32(header + 8);
    const uint64_t indexOffset = qorLoadU32(header + 12);
    view.vertexCount = qorLoadU32(header + 16);
    view.indexCount = qorLoadU32(header + 20);
    if (view.format == kFormatColored) view.vertexSize = kColoredVertexSize;
    else if (view.format == kFormatPlain) view.vertexSize = kPlainVertexSize;
    else return false;
    // 64-bit products keep large counts from passing the range test: 119304648 vertices of 36
    // bytes would wrap to 32 bytes in 32 bits.
    const uint64_t vertexBytes = static_cast<uint64_t>(view.vertexCount) * view.vertexSize;
    const uint64_t indexBytes = static_cast<uint64_t>(view.indexCount) * 2;
    if (start + vertexOffset + vertexBytes > size || start + indexOffset + indexBytes > size) return false;
    view.vertices = header + vertexOffset;
    view.indices = header + indexOffset;
    // Walks the whole index list, so a call costs time in proportion to indexCount. A section
    // without indices passes.
    for (uint32_t i = 0; i < view.indexCount; ++i)
        if (le16(view.indices + 2 * i) >= view.vertexCount) return false;
    // Assigned only after the last check; on failure the caller's view keeps its old contents.
    out = view;
    return true;
}

void QorSOSprite::setGeometry(const QorSharedBuffer::SPtr& blob, uint32_t sectionIndex) {
    QorScopedLock guard(sharedReferenceLock());
    geometry = blob;
    // A section index the blob does not hold leaves section null while the blob itself is still
    // kept.
    section = blob ? sectionAt(blob.get(), sectionIndex) : nullptr;
}

void QorSOSprite::setTextureSet(QorSGraEng::QorTextureSet* set) {
    QorScopedLock guard(sharedReferenceLock());
    textureSet = set;
}

void QorSOSprite::setQuads(const QorQuad* quads, uint32_t count, QorSGraEng::QorTextureSet* set) {
    if (set == nullptr) return;
    // With no quads the sprite still gets a new blob, a 28-byte one with an empty section, and the
    // set is stored as usual.
    if (quads == nullptr) count = 0;
    if (count > kMaxBuiltQuads) count = kMaxBuiltQuads;
    float tw = 1.0f;
    float th = 1.0f;
    diffuseSize(*set, tw, th);
    BlobWriter out(kFormatColored, 4 * count, 6 * count);
    for (uint32_t q = 0; q < count; ++q) {
        const QorQuad& quad = quads[q];
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        if (quad.part != nullptr) {
            const float l = static_cast<float>(quad.part->left);
            const float t = static_cast<float>(quad.part->top);
            const float w = static_cast<float>(quad.part->width);
            const float h = static_cast<float>(quad.part->height);
            // The inset keeps linear filtering at the edges from picking up neighbouring texels of
            // the atlas. A part with left 10 and width 32 in a texture 128 wide runs from 11/128
            // to 41/128; at width 2 both ends meet.
            u0 = (l + 1.0f) / tw;
            u1 = (l + w - 1.0f) / tw;
            v0 = (t + 1.0f) / th;
            v1 = (t + h - 1.0f) / th;
        }
        const float left = quad.x - quad.width / 2.0f;
        const float right = quad.x + quad.width / 2.0f;
        const float bottom = quad.y - quad.height / 2.0f;
        const float top = quad.y + quad.height / 2.0f;
        // The bottom corners take v1, the larger v, because v grows downwards in the image while y
        // grows upwards.
        out.vertex(left, bottom, 0.0f, u0, v1);
        out.color(quad.colors[0]);
        out.vertex(left, top, 0.0f, u0, v0);
        out.color(quad.colors[1]);
        out.vertex(right, top, 0.0f, u1, v0);
        out.color(quad.colors[2]);
        out.vertex(right, bottom, 0.0f, u1, v1);
        out.color(quad.colors[3]);
    }
    out.quadIndices(count);
    setGeometry(out.finish(), 0);
    setTextureSet(set);
}

void QorSOSprite::setRibbon(const QorRibbonPoint* points, uint32_t count, float width) {
    if (points == nullptr || count < 2) {
        setGeometry(nullptr, 0);
        return;
    }
    // Points past the limit are dropped: 20000 points become 16385, which make 16384 segments.
    if (count - 1 > kMaxBuiltQuads) count = kMaxBuiltQuads + 1;
    const uint32_t segments = count - 1;
    const float half = width / 2.0f;
    BlobWriter out(kFormatPlain, 4 * segments, 6 * segments);
    // The unit vector across segment k, taken from the up vector of the segment's end point.
    auto sideOf = [&](uint32_t k) { return points[k + 1].up.cross(points[k + 1].position - points[k].position).normalized(); };
    QorVec3 previous = points[0].up.cross(points[1].position - points[0].position).normalized();
    for (uint32_t k = 0; k < segments; ++k) {
        QorVec3 side = sideOf(k);
        // At an inner joint the sides of both segments are averaged so that the ribbon bends
        // without a gap. The average is not normalised again: two sides at a right angle give a
        // length of about 0.71. The last segment has no successor and keeps its own side.
        if (k + 1 < segments) side = (side + sideOf(k + 1)) * 0.5f;
        const QorRibbonPoint& start = points[k];
        const QorRibbonPoint& end = points[k + 1];
        const QorVec3 a = start.position - previous * half;
        const QorVec3 b = end.position - side * half;
        const QorVec3 c = end.position + side * half;
        const QorVec3 d = start.position + previous * half;
        out.vertex(a.x, a.y, a.z, start.uv0[0], start.uv0[1]);
        out.vertex(b.x, b.y, b.z, end.uv0[0], end.uv0[1]);
        out.vertex(c.x, c.y, c.z, end.uv1[0], end.uv1[1]);
        out.vertex(d.x, d.y, d.z, start.uv1[0], start.uv1[1]);
        // The next quad starts with the side this one ended on, so both compute identical
        // positions for their common edge.
        previous = side;
    }
    out.quadIndices(segments);
    setGeometry(out.finish(), 0);
}

void QorSOSprite::setTextureQuad(const QorColor4& color, QorSGraEng::QorTextureSet* set) {
    if (set == nullptr) return;
    // Without a diffuse texture the quad has no size and shows nothing.
    const QorSGraEng::QorResTexture::SPtr texture = set->diffuse();
    // A texture of 64 by 32 gives corners from -32 to 32 in x and from -16 to 16 in y.
    const float tw = texture ? static_cast<float>(texture->width) : 0.0f;
    const float th = texture ? static_cast<float>(texture->height) : 0.0f;
    BlobWriter out(kFormatColored, 4, 6);
    out.vertex(-tw / 2.0f, -th / 2.0f, 0.0f, 0.0f, 1.0f);
    out.color(color);
    out.vertex(-tw / 2.0f, th / 2.0f, 0.0f, 0.0f, 0.0f);
    out.color(color);
    out.vertex(tw / 2.0f, th / 2.0f, 0.0f, 1.0f, 0.0f);
    out.color(color);
    out.vertex(tw / 2.0f, -th / 2.0f, 0.0f, 1.0f, 1.0f);
    out.color(color);
    out.quadIndices(1);
    setGeometry(out.finish(), 0);
    setTextureSet(set);
}

void QorSOSprite::commitBatch() {
    QorBatchRecord record;
    record.geometry = geometry;
    // The raw pointer stays valid in the record because record.geometry holds a reference to the
    // same blob.
    record.section = section;
    record.textureSet = textureSet;
    record.modColor = modColor;
    record.addColor = addColor;
    record.blendMode = blendMode;
    record.alphaBlendMode = alphaBlendMode;
    record.stencilFunc = stencilFunc;
    record.stencilRef = stencilRef;
    record.stencilMask = stencilMask;
    record.stencilFailOp = stencilFailOp;
    record.stencilDepthFailOp = stencilDepthFailOp;
    record.stencilPassOp = stencilPassOp;
    record.clearStencilFirst = clearStencilFirst;
    record.stencilEnable = stencilEnable;
    record.colorMask = colorMask;
    batchList.push_back(std::move(record));

    // Only what the record carries is reset. Filters, clipRect, snapToPixels, color2 and color3
    // are not part of it and keep their values across commits.
    modColor = {1.0f, 1.0f, 1.0f, 1.0f};
    addColor = {};
    setGeometry(nullptr, 0);
    setTextureSet(nullptr);
    blendMode = 1;
    alphaBlendMode = 0;
    stencilFunc = kStencilAlways;
    stencilRef = 0;
    stencilMask = 255;
    stencilFailOp = 0;
    stencilDepthFailOp = 0;
    stencilPassOp = 0;
    clearStencilFirst = 0;
    stencilEnable = 0;
    colorMask = kColorMaskAll;
}
