/*
 * Looks up an animation entry and then one of its tracks in two binary trees stored as offsets in
 * a shared buffer, and plays the track's frame records. The constructor resolves and checks the
 * offsets once; if that fails, track stays kNone, step ends at once and frameRow returns kNone.
 * step picks the frame, currentColors turns that frame's row index into a byte range, and
 * writeCurrentRow records the upload of that range. The last two depend on the frame left by step,
 * so the order of calls matters.
 */
#include "engine/render/QorPaletteAnimePlayer.h"

#include "engine/render/QorByteView.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"

namespace {

QorByteView viewOfPalette(const QorSharedBuffer::SPtr& buffer) {
    return buffer ? QorByteView(buffer->data, buffer->size) : QorByteView();
}

// The offset of the entry of `key` in a tree of stride-byte entries at base, or kNone. Each
// entry starts with key, left index, right index; index 0 is the root. The walk takes at most
// as many steps as entries fit in the buffer, so a cycle of indices ends it.
uint32_t findEntry(const QorByteView& view, uint64_t base, uint32_t stride, uint32_t key) {
    // An entry needs 12 bytes for its three leading words. The base test also keeps the
    // subtraction below from wrapping.
    if (stride < 12 || base >= view.size()) return QorPaletteAnimePlayer::kNone;
    // With 100 bytes, base 40 and stride 20, the walk gets 3 steps.
    const uint64_t steps = (view.size() - base) / stride;
    uint64_t index = 0;
    for (uint64_t step = 0; step < steps; ++step) {
        const uint64_t at = base + index * stride;
        uint32_t entryKey = 0, left = 0, right = 0;
        // The result is a 32-bit offset, so an entry beyond that range counts as absent instead of
        // being truncated.
        if (!view.u32(at, entryKey) || !view.u32(at + 4, left) || !view.u32(at + 8, right) || at > 0xffffffffu)
            return QorPaletteAnimePlayer::kNone;
        if (key == entryKey) return static_cast<uint32_t>(at);
        const uint32_t next = key < entryKey ? left : right;
        if (next == QorPaletteAnimePlayer::kNone) return QorPaletteAnimePlayer::kNone;
        index = next;
    }
    return QorPaletteAnimePlayer::kNone;
}

} // namespace

// Fields are filled in two stages. Once the entry is read, its row, columns and colour rows stay
// set even if the track is missing; the track fields are set together at the end, so hasTrack()
// implies that the frame records were checked.
QorPaletteAnimePlayer::QorPaletteAnimePlayer(const QorSharedBuffer::SPtr& buffer, uint32_t tableOffset,
                                             uint32_t animationKey, uint32_t trackKey, uint32_t rowOverride)
    : data(buffer) {
    const QorByteView view = viewOfPalette(data);
    uint32_t firstStride = 0, secondStride = 0;
    // The strides of both trees follow the first three words of the table, which are also the root
    // entry's key and indices.
    if (!view.u32(uint64_t(tableOffset) + 12, firstStride) || !view.u32(uint64_t(tableOffset) + 16, secondStride))
        return;
    const uint32_t entry = findEntry(view, tableOffset, firstStride, animationKey);
    if (entry == kNone) return;
    uint32_t stride = 0, first = 0, colours = 0, rowsOffset = 0, tracksOffset = 0;
    uint8_t defaultRow = 0;
    if (!view.u32(uint64_t(entry) + 20, stride) || !view.u8(uint64_t(entry) + 24, defaultRow) ||
        !view.u32(uint64_t(entry) + 32, first) || !view.u32(uint64_t(entry) + 36, colours) ||
        !view.u32(uint64_t(entry) + 40, rowsOffset) || !view.u32(uint64_t(entry) + 48, tracksOffset))
        return;
    animation = entry;
    // kDefaultRow is 0xffff, so it takes the default like every other value from 256 up.
    row = rowOverride < 256 ? static_cast<uint8_t>(rowOverride) : defaultRow;
    const uint64_t rowsAt = uint64_t(tableOffset) + rowsOffset;
    colorRows = rowsAt <= 0xffffffffu ? static_cast<uint32_t>(rowsAt) : kNone;
    firstColumn_ = first;
    colorsPerRow_ = colours;

    const uint32_t second = findEntry(view, uint64_t(tableOffset) + tracksOffset, secondStride, trackKey);
    if (second == kNone) return;
    uint16_t count = 0, continueAt = 0;
    uint32_t framesOffset = 0;
    if (!view.u16(uint64_t(second) + 12, count) || !view.u16(uint64_t(second) + 14, continueAt) ||
        !view.u32(uint64_t(second) + 16, framesOffset))
        return;
    // The last record needs only its first 4 bytes: 3 frames of stride 8 need 2 x 8 + 4 = 20
    // bytes.
    const uint64_t framesAt = uint64_t(tableOffset) + framesOffset;
    // Every frame record must be readable, so that stepping never meets a missing one.
    if (count == 0 || stride < 4 || !view.has(framesAt, uint64_t(count - 1) * stride + 4)) return;
    track = second;
    frames = static_cast<uint32_t>(framesAt);
    frameStride_ = stride;
    frameCount_ = count;
    continueFrame_ = continueAt;
}

QorPaletteAnimePlayer::~QorPaletteAnimePlayer() = default;

uint32_t QorPaletteAnimePlayer::frameDuration(uint32_t frameIndex) const {
    if (!hasTrack() || frameIndex >= frameCount_) return 1;
    // A record holds the colour-row index in its first 2 bytes and the duration in the next 2.
    const uint16_t stored = viewOfPalette(data).u16or0(uint64_t(frames) + uint64_t(frameIndex) * frameStride_ + 2);
    return stored == 0 ? 1 : stored;
}

uint32_t QorPaletteAnimePlayer::frameRow(uint32_t frameIndex) const {
    uint16_t index = 0;
    if (!hasTrack() || frameIndex >= frameCount_ ||
        !viewOfPalette(data).u16(uint64_t(frames) + uint64_t(frameIndex) * frameStride_, index))
        return kNone;
    return index;
}

// The time gathered by earlier calls is spent first and delta is added last, so a delta takes
// effect on the next call. With duration 2 and delta 1, the first two calls show frame 0 and the
// third moves to frame 1.
uint8_t QorPaletteAnimePlayer::step(float delta) {
    if (!hasTrack()) {
        ended = 1;
        return ended;
    }
    for (uint32_t advanced = 0; ended == 0 && advanced < kMaxFramesPerStep; ++advanced) {
        const float duration = static_cast<float>(frameDuration(frame));
        // Written as a negation so that a NaN time also leaves the loop.
        if (!(time >= duration)) break;
        time -= duration;
        ++frame;
        if (frame >= frameCount_) {
            // A continue frame outside the track cannot be shown: the track ends there too.
            if (continueFrame_ == kNoContinue || continueFrame_ >= frameCount_) {
                frame = frameCount_ - 1;
                ended = 1;
            } else {
                frame = continueFrame_;
            }
        }
    }
    // lastFrame starts at -1, so the first step with a track reports a change even on frame 0.
    changed = static_cast<int64_t>(frame) != lastFrame ? 1 : 0;
    lastFrame = static_cast<int32_t>(frame);
    time += delta;
    return ended;
}

QorSharedBufferRange QorPaletteAnimePlayer::currentColors() const {
    const uint32_t index = frameRow(frame);
    if (index == kNone || colorRows == kNone || !data) return QorSharedBufferRange();
    const uint64_t rowBytes = uint64_t(colorsPerRow_) * 4;
    // With 16 colours per row, index 3 starts 3 x 64 = 192 bytes after colorRows.
    const uint64_t at = uint64_t(colorRows) + uint64_t(index) * rowBytes;
    if (rowBytes == 0 || !viewOfPalette(data).has(at, rowBytes)) return QorSharedBufferRange();
    return QorSharedBufferRange(data, static_cast<uint32_t>(at), static_cast<uint32_t>(rowBytes));
}

bool QorPaletteAnimePlayer::writeCurrentRow(QorSGraEng::QorResTexture& paletteTexture) const {
    QorSharedBufferRange colours = currentColors();
    // The command takes signed coordinates, so larger columns or widths are refused before the
    // casts.
    if (!colours.buffer || firstColumn_ > 0x7fffffffu || colorsPerRow_ > 0x7fffffffu) return false;
    return QorSGraEng::recordCmd<QorSGraEng::CmdWriteTex>(paletteTexture, colours, QorGraCode::kFormatARGB8,
                                                          static_cast<int32_t>(firstColumn_), int32_t(row),
                                                          static_cast<int32_t>(colorsPerRow_), 1);
}
