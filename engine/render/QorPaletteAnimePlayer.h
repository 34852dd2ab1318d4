#pragma once
// Plays one track of timed palette rows. The table lives in a shared buffer of the owning file
// (a sprite sequence or a scroll map); the player keeps the buffer alive and reads it by offsets
// through bounds-checked reads, so that a broken table leaves the player without track instead
// of reading outside the buffer. The owner copies the current row into its palette texture.
#include "engine/core/QorSharedBuffer.h"
#include "engine/core/QorSharedPointer.h"
#include "engine/render/QorGraResource.h"

#include <cstdint>

class QorPaletteAnimePlayer : public QorTSharedInstance<QorPaletteAnimePlayer> {
public:
    using SPtr = QorTSharedPointer<QorPaletteAnimePlayer>;
    // An absent entry or part of the table.
    static constexpr uint32_t kNone = 0xffffffffu;
    // The continue frame that ends the animation after its last frame.
    static constexpr uint16_t kNoContinue = 0xffff;
    // The row override the sequences pass: take the entry's default row.
    static constexpr uint32_t kDefaultRow = 0xffff;
    // A step never advances more frames than this, so that an enormous or infinite delta cannot
    // hold the frame in one update.
    static constexpr uint32_t kMaxFramesPerStep = 1u << 16;

    // Finds the animation entry by animationKey in the table at tableOffset of data, then its
    // track by trackKey. A key that is not found, or a table that does not fit the buffer,
    // leaves the player without track. A rowOverride below 256 replaces the entry's default row.
    QorPaletteAnimePlayer(const QorSharedBuffer::SPtr& data, uint32_t tableOffset, uint32_t animationKey,
                          uint32_t trackKey, uint32_t rowOverride);
    virtual ~QorPaletteAnimePlayer();

    // Advances by delta (owner's time units) and returns ended.
    uint8_t step(float delta);

    bool hasTrack() const { return track != kNone; }
    uint32_t frameCount() const { return frameCount_; }
    uint16_t continueFrame() const { return continueFrame_; }
    uint32_t firstColumn() const { return firstColumn_; }
    uint32_t colorsPerRow() const { return colorsPerRow_; }
    // The duration of a frame; a stored duration of 0 counts as 1, so that a track whose frames
    // all last 0 still moves forward one frame per unit of time instead of looping forever.
    uint32_t frameDuration(uint32_t frameIndex) const;
    // The colour-row index that a frame shows, or kNone when its record lies outside the data.
    uint32_t frameRow(uint32_t frameIndex) const;
    // The colours of the current frame's row (colorsPerRow x 4 bytes), or an empty range when
    // the row lies outside the data.
    QorSharedBufferRange currentColors() const;
    // Records the write of the current row into the palette texture at the first column, row
    // `row`; false when there is nothing to write.
    bool writeCurrentRow(QorSGraEng::QorResTexture& paletteTexture) const;

    // Offsets into data stand where pointers would: kNone when absent.
    uint32_t animation = kNone;
    QorSharedBuffer::SPtr data;
    uint32_t colorRows = kNone;
    uint32_t track = kNone;
    uint32_t frames = kNone;
    float time = 0.0f;
    int32_t lastFrame = -1;
    uint32_t frame = 0;
    uint8_t row = 0;
    uint8_t changed = 1;
    uint8_t ended = 0;

private:
    uint32_t frameStride_ = 0;
    uint32_t frameCount_ = 0;
    uint16_t continueFrame_ = kNoContinue;
    uint32_t firstColumn_ = 0;
    uint32_t colorsPerRow_ = 0;
};
