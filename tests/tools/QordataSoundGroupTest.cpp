/*
 * Builds cues in memory, writes them as one group and reads the records back with the engine's own
 * reader, so writer and reader are held to the same layout. Lengths are compared in frames,
 * although the sample vectors are interleaved and count every channel. A second test makes cues
 * from WAV bytes, with and without a loop, and checks which inputs are refused.
 */
#include "tools/QordataSoundGroup.h"

#include "engine/core/QorHashName.h"
#include "engine/storage/CueRecord.h"
#include "engine/storage/SoundDirectoryHeader.h"
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QordataSoundGroup, WritesRecordsThatTheCueReaderReadsBack) {
    // 200 interleaved samples in two channels make a head of 100 frames; the empty vector is the
    // loop part.
    qordata::SoundGroupCue a = qordata::makeRangeCue("a", 22050, 2, std::vector<int16_t>(200, 5), {}, false, 64, 6);
    a.priority = 7;
    a.instanceInsertion = 1;
    // One channel, so frames and samples agree: a head of 40 and a loop of 80.
    qordata::SoundGroupCue b = qordata::makeDctCue("b", 48000, 1, std::vector<int16_t>(40, 9), std::vector<int16_t>(80, -9), true);
    const std::vector<uint8_t> bytes = qordata::writeSoundGroup({a, b});
    const auto header = SoundDirectoryHeader::read(bytes.data(), static_cast<uint32_t>(bytes.size()), CueRecord::kSize);
    ASSERT_TRUE(header);
    ASSERT_EQ(header->recordCount, 2u);
    const CueRecord ra = CueRecord::read(bytes.data() + header->recordOffset(0));
    const CueRecord rb = CueRecord::read(bytes.data() + header->recordOffset(1));
    EXPECT_EQ(ra.cueHash, hashName("a"));
    EXPECT_EQ(ra.instanceGroup, hashName(""));
    EXPECT_EQ(ra.type, CueRecord::kTypeRange);
    EXPECT_EQ(ra.sampleRate, 22050u);
    EXPECT_EQ(ra.channels, 2);
    EXPECT_EQ(ra.bitsPerSample, 16);
    EXPECT_EQ(ra.priority, 7);
    EXPECT_EQ(ra.instanceInsertion, 1);
    EXPECT_EQ(ra.framesPerBlock, 64u);
    EXPECT_EQ(ra.headLength, 100u);
    EXPECT_EQ(ra.loopLength, 0u);
    EXPECT_FALSE(ra.loops());
    EXPECT_EQ(rb.type, CueRecord::kTypeDct);
    EXPECT_EQ(rb.headLength, 40u);
    EXPECT_EQ(rb.loopLength, 80u);
    EXPECT_TRUE(rb.loops());
    for (uint32_t i = 0; i < 2; ++i) {
        const CueRecord record = CueRecord::read(bytes.data() + header->recordOffset(i));
        // Offsets in a record count from the record itself, so the room for its data is what
        // remains from there to the end of the group.
        const uint64_t fromRecord = bytes.size() - header->recordOffset(i);
        EXPECT_TRUE(record.dataInside(fromRecord));
    }
    // The head's bytes sit where the record says.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + header->recordOffset(0) + ra.headOffset,
                                   bytes.begin() + header->recordOffset(0) + ra.headOffset + ra.headSize),
              a.head);
}

TEST(QordataSoundGroup, MakesCuesFromWavFiles) {
    const std::vector<uint8_t> wav = audio::encodeWav({2, 32000, 16}, std::vector<int16_t>(600, 100));
    std::string error;
    const auto looping = qordata::makeCueFromWav("w", 3, wav, true, error);
    ASSERT_TRUE(looping) << error;
    EXPECT_EQ(looping->type, 3);
    EXPECT_EQ(looping->sampleRate, 32000u);
    EXPECT_EQ(looping->channels, 2);
    // A looping WAV goes wholly into the loop part and leaves the head empty: 600 samples / 2
    // channels = 300 frames.
    EXPECT_EQ(looping->headLength, 0u);
    EXPECT_EQ(looping->loopLength, 300u);
    const auto once = qordata::makeCueFromWav("w", 0, wav, false, error);
    ASSERT_TRUE(once) << error;
    EXPECT_EQ(once->headLength, 300u);

    // The second argument becomes the cue's type. 0 and 3 are accepted above, while 2 is refused
    // for the same WAV.
    EXPECT_FALSE(qordata::makeCueFromWav("w", 2, wav, false, error));
    // Only the header field changes, so the refusal comes from the declared sample size.
    std::vector<uint8_t> eightBit = wav;
    eightBit[34] = 8;  // bits per sample
    EXPECT_FALSE(qordata::makeCueFromWav("w", 0, eightBit, false, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
