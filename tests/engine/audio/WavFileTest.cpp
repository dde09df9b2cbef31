// Sound files are outside input: a file that is not a 16-bit PCM WAVE is refused with what is
// wrong, never read past its end; a good one reads back as written, two channels as one.
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
std::string stereo() {
    std::string b = WavFile::encode({100, 300, -200, -400}, 22050);
    b[22] = 2;  // two channels: the four samples are two frames
    b[32] = 4;  // four bytes a frame
    return b;
}
}  // namespace

TEST(WavFile, ReadsWhatItWritesAndAveragesTwoChannels) {
    WavSound s;
    std::string error;
    ASSERT_TRUE(WavFile::parse(WavFile::encode({1, -2, 32767, -32768}, 22050), s, error)) << error;
    EXPECT_EQ(s.sampleRate, 22050);
    EXPECT_EQ(s.samples, (std::vector<int16_t>{1, -2, 32767, -32768}));
    ASSERT_TRUE(WavFile::parse(stereo(), s, error)) << error;
    EXPECT_EQ(s.samples, (std::vector<int16_t>{200, -300}));
}

TEST(WavFile, RefusesFilesThatAreNotItsKindNamingTheFault) {
    const std::string good = WavFile::encode({1, 2, 3}, 22050);
    std::string longChunk = good;
    longChunk[40] = 100;  // the data chunk claims more bytes than follow
    std::string eightBit = good;
    eightBit[34] = 8;
    std::string compressed = good;
    compressed[20] = 3;
    struct Case {
        std::string bytes, error;
    };
    for (const Case& c : {Case{"", "not a RIFF WAVE"}, Case{"RIFF....AVI LIST", "not a RIFF WAVE"},
                          Case{good.substr(0, 30), "runs past the end"}, Case{longChunk, "runs past the end"},
                          Case{eightBit, "8-bit"}, Case{compressed, "not PCM"},
                          Case{good.substr(0, 12), "no format chunk"}, Case{good.substr(0, 36), "no data chunk"}}) {
        WavSound s;
        std::string error;
        EXPECT_FALSE(WavFile::parse(c.bytes, s, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "expected \"" << c.error << "\", got \"" << error << "\"";
    }
}

TEST(WavFile, AMissingFileIsNamed) {
    WavSound s;
    std::string error;
    EXPECT_FALSE(WavFile::read("/no/such/folder/x.wav", s, error));
    EXPECT_NE(error.find("/no/such/folder/x.wav"), std::string::npos) << error;
}
