/*
 * Converts between WAVE bytes and mono 16-bit samples. Reading checks the file's size, loads it
 * whole and hands the bytes to the parser, which walks the chunks until it meets the sample data.
 * Encoding goes the other way and writes a fixed 44-byte header before the samples. The byte
 * helpers keep everything little-endian whatever the machine.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

namespace {
// The caller must ensure that four bytes exist at `at`. Each goes through unsigned char first,
// since a plain char of 0x80 or more could sign-extend and spoil the higher bits. Bytes 10 27 00
// 00 (hex) give 0x2710, or 10000.
uint32_t u32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t u16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}
}  // namespace

// `out` is filled only once a data chunk follows a valid format chunk, so a refused file leaves it
// as it was.
bool WavFile::parse(const std::string& b, WavSound& out, std::string& error) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    int channels = 0, bits = 0, rate = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = u32(b, at + 4);
        const size_t body = at + 8;
        // Compared by subtraction because `body` is at most b.size() here, whereas adding a huge
        // `size` to it could wrap where size_t is 32 bits.
        if (size > b.size() - body) {
            error = "the chunk \"" + id + "\" at byte " + std::to_string(at) + " runs past the end of the file";
            return false;
        }
        if (id == "fmt ") {
            if (size < 16) {
                error = "the format chunk is " + std::to_string(size) + " bytes, under 16";
                return false;
            }
            if (u16(b, body) != 1) {
                error = "the samples are not PCM (format " + std::to_string(u16(b, body)) + ")";
                return false;
            }
            channels = u16(b, body + 2);
            rate = static_cast<int>(u32(b, body + 4));
            bits = u16(b, body + 14);
            if (channels < 1 || channels > 2 || bits != 16 || rate < 1000 || rate > 192000) {
                error = std::to_string(channels) + " channels of " + std::to_string(bits) + "-bit samples at " +
                        std::to_string(rate) + " Hz: only one or two channels of 16 bits at 1000 to 192000 Hz are read";
                return false;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            // Division drops an incomplete last frame: 7 bytes of stereo hold one 4-byte frame.
            const size_t frames = size / (2u * static_cast<unsigned>(channels));
            out.sampleRate = rate;
            out.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<int16_t>(u16(b, body + (i * static_cast<size_t>(channels) + static_cast<size_t>(c)) * 2));
                // The sum is an int, so two channels at 30000 add to 60000 without overflow and
                // average back to 30000.
                out.samples[i] = static_cast<int16_t>(sum / channels);
            }
            return true;
        }
        // RIFF pads odd chunks to an even length: after a 5-byte chunk the next header is 6 bytes
        // on.
        at = body + size + (size & 1);
    }
    error = haveFormat ? "there is no data chunk" : "there is no format chunk";
    return false;
}

bool WavFile::read(const std::filesystem::path& file, WavSound& out, std::string& error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot be read: " + ec.message();
        return false;
    }
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > kLargestFile) {
        error = file.string() + ": " + std::to_string(size) + " bytes, over the largest sound file of " +
                std::to_string(kLargestFile) + " bytes";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = file.string() + ": cannot be read";
        return false;
    }
    if (!parse(bytes, out, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

std::string WavFile::encode(const std::vector<int16_t>& samples, int sampleRate) {
    std::string b = "RIFF";
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // data header. For 100 samples, data is 200 and this field 236.
    put32(b, 36 + data);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, static_cast<uint32_t>(sampleRate));
    put32(b, static_cast<uint32_t>(sampleRate) * 2);
    put16(b, 2);
    put16(b, 16);
    b += "data";
    put32(b, data);
    for (int16_t s : samples) put16(b, static_cast<uint16_t>(s));
    return b;
}

}  // namespace engine
