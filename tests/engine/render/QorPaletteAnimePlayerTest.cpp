/*
 * Steps palette animation players directly, without a sequence around them, over a table that the
 * data tool builds from JSON and the resource code parses. A player is given the table, an offset,
 * an animation key, a track key and a row; each step then settles the frame to show, whether it
 * changed and whether the track has ended, and the current row can be written to a texture. The
 * later tests hand players missing keys and damaged or shortened copies of the table, where they
 * must end up without a track or stop.
 */
#include "engine/render/QorPaletteAnimePlayer.h"

#include "engine/core/QorHashName.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorGraHandle.h"
#include "engine/render/QorResObjSeq.h"
#include "tests/support/recording/RecordingBackEnd.h"
#include "tools/QordataOsb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <vector>

using nlohmann::json;

namespace {

// The palette-animation table of a sequence written by the data tool: animation 7 has tracks
// 1 (three frames of 4, ends), 2 (loops from frame 1), 3 (durations 0) and 4 (1, 2, 3, ends);
// animation 9 has default row 5 and one track.
QorSharedBuffer::SPtr animeTable() {
    json d;
    d["form"] = "long-palette";
    d["palette"] = json::array({json::array({1})});
    // Each frame is a pair of colour row and duration, so {2, 3} shows the third row for three
    // steps. An animation's "row" is where the colours go in the palette texture, not which
    // colours are read.
    d["paletteAnimes"] = json::array({
        {{"key", 7}, {"row", 2}, {"firstColumn", 16}, {"colors", 2},
         {"rows", {{0xff000001u, 0xff000002u}, {0xff000003u, 0xff000004u}, {0xff000005u, 0xff000006u}}},
         {"tracks", json::array({
             {{"key", 1}, {"frames", {{0, 4}, {1, 4}, {2, 4}}}},
             {{"key", 2}, {"continue", 1}, {"frames", {{0, 1}, {1, 1}, {2, 1}}}},
             {{"key", 3}, {"continue", 0}, {"frames", {{0, 0}, {1, 0}}}},
             {{"key", 4}, {"frames", {{0, 1}, {1, 2}, {2, 3}}}},
         })}},
        {{"key", 9}, {"row", 5}, {"colors", 1}, {"rows", {{1}}}, {"tracks", json::array({{{"key", 1}, {"frames", {{0, 1}}}}})}},
    });
    std::string error;
    std::optional<std::vector<uint8_t>> block = qordata::buildOsbBlock(d, "", error);
    EXPECT_TRUE(block) << error;
    std::optional<QorResObjSeq::Contents> contents = QorResObjSeq::parse(*block);
    EXPECT_TRUE(contents);
    QorResObjSeq::SPtr res(new QorResObjSeq("anime.osb"));
    res->build(*block, *contents);
    // The table is handed out as a shared pointer, so it stays valid after the resource that built
    // it goes out of scope here.
    return res->paletteAnimes;
}

// The frame shown in each of `steps` steps of delta.
std::vector<uint32_t> framesOver(QorPaletteAnimePlayer& player, int steps, float delta) {
    std::vector<uint32_t> shown;
    for (int i = 0; i < steps; ++i) {
        // The frame is read after the step, so the first entry is what the first step shows and
        // not the state before it.
        player.step(delta);
        shown.push_back(player.frame);
    }
    return shown;
}

TEST(QorPaletteAnimePlayer, FramesLastTheirDurationsAndTracksLoopOrEnd) {
    const QorSharedBuffer::SPtr table = animeTable();
    ASSERT_TRUE(table);
    QorPaletteAnimePlayer fours(table, 0, 7, 1, QorPaletteAnimePlayer::kDefaultRow);
    ASSERT_TRUE(fours.hasTrack());
    EXPECT_EQ(fours.row, 2);
    EXPECT_EQ(fours.frameCount(), 3u);
    EXPECT_EQ(fours.continueFrame(), QorPaletteAnimePlayer::kNoContinue);
    EXPECT_THAT(framesOver(fours, 8, 1.0f), testing::ElementsAre(0, 0, 0, 0, 1, 1, 1, 1));
    // The last frame runs out in step 13, which reports the end.
    EXPECT_THAT(framesOver(fours, 4, 1.0f), testing::ElementsAre(2, 2, 2, 2));
    EXPECT_EQ(fours.ended, 0);
    EXPECT_EQ(fours.step(1.0f), 1);
    EXPECT_EQ(fours.frame, 2u);

    // The last argument replaces the animation's default row 2. The track continues at frame 1, so
    // frame 0 appears once and then 1 and 2 alternate.
    QorPaletteAnimePlayer looping(table, 0, 7, 2, 1);
    EXPECT_EQ(looping.row, 1);
    EXPECT_EQ(looping.continueFrame(), 1);
    EXPECT_THAT(framesOver(looping, 7, 1.0f), testing::ElementsAre(0, 1, 2, 1, 2, 1, 2));
    EXPECT_EQ(looping.ended, 0);

    // A big delta skips frames, each taking off its own duration.
    QorPaletteAnimePlayer skipping(table, 0, 7, 4, QorPaletteAnimePlayer::kDefaultRow);
    skipping.step(4.0f);
    EXPECT_EQ(skipping.frame, 0u);
    // A step first settles the frame from the time gathered so far and only then adds its delta,
    // so the 4 given before takes effect here: less 1 for frame 0 and 2 for frame 1, it leaves 1
    // within frame 2.
    skipping.step(0.0f);
    EXPECT_EQ(skipping.frame, 2u);
    EXPECT_FLOAT_EQ(skipping.time, 1.0f);
}

TEST(QorPaletteAnimePlayer, ZeroDurationsCountAsOneFrameAndHugeDeltasEndTheStep) {
    const QorSharedBuffer::SPtr table = animeTable();
    QorPaletteAnimePlayer zeros(table, 0, 7, 3, QorPaletteAnimePlayer::kDefaultRow);
    EXPECT_EQ(zeros.frameDuration(0), 1u);
    // Counted as 1 each, the two frames alternate step by step. Taken as 0, a duration would use
    // up no time and the advance could not finish.
    EXPECT_THAT(framesOver(zeros, 4, 1.0f), testing::ElementsAre(0, 1, 0, 1));
    EXPECT_EQ(zeros.ended, 0);
    // An infinite delta stops advancing after a bounded number of frames instead of hanging.
    zeros.step(std::numeric_limits<float>::infinity());
    // This step works off the infinite time: subtracting durations never makes it smaller, so only
    // the bound ends the loop. Which of the two frames it stops on is left open; the index just
    // has to be valid.
    zeros.step(0.0f);
    EXPECT_LT(zeros.frame, 2u);
}

TEST(QorPaletteAnimePlayer, ChangesAndRowsReachThePaletteTexture) {
    RecordingGraphics gfx;
    const QorSharedBuffer::SPtr table = animeTable();
    QorPaletteAnimePlayer player(table, 0, 7, 4, 300);
    // A row override of 256 or more keeps the default row.
    EXPECT_EQ(player.row, 2);
    QorSGraEng::QorResTexture::SPtr palette(new QorSGraEng::QorResTexture());
    std::vector<uint8_t> changes;
    gfx.begin();
    // The durations 1, 2 and 3 make the four steps show frames 0, 1, 1 and 2. The third step
    // repeats a frame, so it reports no change and three writes are recorded.
    for (int i = 0; i < 4; ++i) {
        player.step(1.0f);
        changes.push_back(player.changed);
        if (player.changed) {
            EXPECT_TRUE(player.writeCurrentRow(*palette));
        }
    }
    gfx.submit();
    EXPECT_THAT(changes, testing::ElementsAre(1, 1, 0, 1));
    const std::string id = "#" + std::to_string(palette->handle->impl->id);
    EXPECT_THAT(gfx.backEnd().stream(),
                testing::ElementsAre("WriteTex " + id + " [8] 0 16 2 2 1", "WriteTex " + id + " [8] 0 16 2 2 1",
                                     "WriteTex " + id + " [8] 0 16 2 2 1"));
    // The recorded lines give only place and size and are the same for every frame, so the bytes
    // have to show which colours went out. The third row holds 0xff000005 and 0xff000006, whose
    // low bytes come first, at offsets 0 and 4.
    const std::vector<uint8_t>& last = gfx.backEnd().last(QorGraCmd::kWriteTex)->bytes;
    ASSERT_EQ(last.size(), 8u);
    EXPECT_EQ(last[0], 5);
    EXPECT_EQ(last[4], 6);
}

TEST(QorPaletteAnimePlayer, MissingKeysAndBrokenTablesLeaveNoTrack) {
    const QorSharedBuffer::SPtr table = animeTable();
    QorPaletteAnimePlayer other(table, 0, 9, 1, QorPaletteAnimePlayer::kDefaultRow);
    EXPECT_TRUE(other.hasTrack());
    EXPECT_EQ(other.row, 5);
    // The first pair asks for an animation that is not in the table, the second for a track that
    // animation 7 does not have. Either way the step reports the end at once and the time does not
    // move.
    for (auto [animation, track] : {std::pair{8u, 1u}, std::pair{7u, 5u}}) {
        QorPaletteAnimePlayer missing(table, 0, animation, track, QorPaletteAnimePlayer::kDefaultRow);
        EXPECT_FALSE(missing.hasTrack());
        EXPECT_EQ(missing.step(1.0f), 1);
        EXPECT_FLOAT_EQ(missing.time, 0.0f);
    }
    // The offset leaves only 4 bytes of the table, too few to hold a tree.
    QorPaletteAnimePlayer outside(table, table->size - 4, 7, 1, QorPaletteAnimePlayer::kDefaultRow);
    EXPECT_FALSE(outside.hasTrack());
    QorPaletteAnimePlayer none(QorSharedBuffer::SPtr(), 0, 7, 1, QorPaletteAnimePlayer::kDefaultRow);
    EXPECT_EQ(none.step(1.0f), 1);

    // A tree whose indices form a cycle, and frames past the end, are not followed.
    QorSharedBuffer::SPtr cyclic(new QorSharedBuffer(table->size));
    std::memcpy(cyclic->data, table->data, table->size);
    const uint32_t left = 4;
    std::memset(cyclic->data + left, 0, 8);  // both children of the root are the root
    // Key 3 is not in the table, so the search cannot stop at the root and has to follow the child
    // that leads back to it.
    QorPaletteAnimePlayer looped(cyclic, 0, 3, 1, QorPaletteAnimePlayer::kDefaultRow);
    EXPECT_FALSE(looped.hasTrack());
    std::memcpy(cyclic->data, table->data, table->size);
    std::vector<uint8_t> bytes(table->data, table->data + table->size);
    // Steps of 3 bytes also cut in the middle of 4-byte fields. Nothing is expected of the
    // results; each player only has to get through its steps and the colour lookup.
    for (uint32_t cut = 0; cut < table->size; cut += 3) {
        QorSharedBuffer::SPtr prefix(new QorSharedBuffer(cut));
        // At length 0 there is nothing to copy, and memcpy must not be given a null pointer even
        // for zero bytes.
        if (cut != 0) std::memcpy(prefix->data, bytes.data(), cut);
        QorPaletteAnimePlayer p(prefix, 0, 7, 4, QorPaletteAnimePlayer::kDefaultRow);
        for (int i = 0; i < 3; ++i) p.step(1.0f);
        (void)p.currentColors();
    }
}

} // namespace
