#include "platform/sound/internal/xm_layout.h"

#include "platform/sound/internal/module_file.h"
#include "platform/sound/internal/sound_error.h"
#include "platform/sound/midas.h"

#include <algorithm>
#include <cstring>

namespace {

// The module header: its fixed fields, then the order list up to its size,
// which counts from the size field on.
constexpr char xmMagic[] = "Extended Module: ";
constexpr std::uint64_t versionOffset = 58;
constexpr std::uint64_t headerSizeOffset = 60;
constexpr std::uint64_t patternCountOffset = 70;
constexpr std::uint64_t instrumentCountOffset = 72;
constexpr std::uint64_t fixedModuleHeader = 80;
// From this version on, the patterns come first, then each instrument with
// its sample headers and its sample data. Later versions keep that order.
constexpr std::uint32_t layoutVersion = 0x0104;
// libopenmpt reads this many instruments and ignores any more.
constexpr std::uint32_t mostInstruments = 255;

// A pattern: its header size, packing type, row count and the size of its
// packed rows, which follow the header.
constexpr std::uint64_t patternHeaderFields = 9;
constexpr std::uint64_t packedSizeOffset = 7;

// An instrument: its header, whose size counts from its own size field and
// stands for the full header when 0, then a header of 40 bytes for each
// sample, whatever size the instrument says they have (trackers store 0 or
// 0x12 there too), then the sample data.
constexpr std::uint64_t instrumentSizeField = 4;
constexpr std::uint32_t fullInstrumentHeader = 263;
constexpr std::uint64_t sampleCountOffset = 27;
constexpr std::uint64_t sampleHeaderSize = 40;
constexpr std::uint64_t sampleFlagsOffset = 14;
constexpr std::uint64_t sampleReservedOffset = 17;
// ModPlug marks an 8-bit mono sample packed as 4-bit ADPCM in the reserved
// byte: a table of 16 steps, then two samples a byte.
constexpr std::uint8_t adpcmMark = 0xAD;
constexpr std::uint8_t sixteenBitOrStereo = 0x30;
constexpr std::uint64_t adpcmTable = 16;

// Little-endian fields at byte offsets; positions are 64-bit, so adding
// 32-bit sizes to them cannot overflow.
class XmReader {
  public:
    XmReader(std::span<const std::uint8_t> bytes, const std::string& name)
        : bytes_(bytes), name_(name) {}

    bool holds(std::uint64_t end) const { return end <= bytes_.size(); }

    // Read only where holds() has said yes, so at is below the size and
    // fits size_t, also where that is 32 bits wide (WebAssembly).
    std::uint32_t byte(std::uint64_t at) const { return bytes_[static_cast<std::size_t>(at)]; }
    std::uint32_t le16(std::uint64_t at) const { return byte(at) | byte(at + 1) << 8; }
    std::uint32_t le32(std::uint64_t at) const { return le16(at) | le16(at + 2) << 16; }

    // Nothing when the file holds the part that ends at end. Otherwise, if
    // the part's size fields (named in sizes, as "pattern 2 has a header of 9
    // bytes") put that end past the largest module file, no file the layer
    // reads could hold the part: a field is wrong, and the file is damaged.
    // If they do not, a longer file could have held it all, and the file is
    // cut short. Parts of a fixed size have no size fields and can only be
    // cut short.
    std::optional<SoundProblem> lacks(std::uint64_t end, const std::string& part,
                                      const std::string& sizes = {}) const {
        if (holds(end)) {
            return std::nullopt;
        }
        if (!sizes.empty() && end > largestModuleFile) {
            return SoundProblem{MIDAS_ERROR_DAMAGED_MODULE,
                                name_ + ": " + sizes + ", more than a module file (at most " +
                                    std::to_string(largestModuleFile >> 20) + " MiB) can hold"};
        }
        return SoundProblem{MIDAS_ERROR_TRUNCATED_MODULE, name_ + " ends within " + part};
    }

  private:
    std::span<const std::uint8_t> bytes_;
    const std::string& name_;
};

std::string numbered(const char* what, std::uint32_t index) {
    return std::string(what) + " " + std::to_string(index + 1);
}

std::string header(const std::string& part, std::uint64_t size) {
    return part + " has a header of " + std::to_string(size) + " bytes";
}

// The bytes that a sample's data takes in the file, from its header at at.
std::uint64_t sampleDataSize(const XmReader& xm, std::uint64_t at) {
    std::uint64_t length = xm.le32(at);
    bool adpcm = xm.byte(at + sampleReservedOffset) == adpcmMark &&
                 (xm.byte(at + sampleFlagsOffset) & sixteenBitOrStereo) == 0;
    return adpcm ? adpcmTable + (length + 1) / 2 : length;
}

// Checks the instrument at at and moves at past it.
std::optional<SoundProblem> instrumentProblem(const XmReader& xm, std::uint64_t& at,
                                              std::uint32_t instrument) {
    std::string part = numbered("instrument", instrument);
    if (auto problem = xm.lacks(at + instrumentSizeField, part)) {
        return problem;
    }
    std::uint64_t headerSize = xm.le32(at);
    headerSize = headerSize == 0 ? fullInstrumentHeader : headerSize;
    if (auto problem = xm.lacks(at + headerSize, part, header(part, headerSize))) {
        return problem;
    }
    // A header too short to hold the sample count has no samples.
    std::uint32_t samples = 0;
    for (std::uint64_t i = 0; i < 2 && sampleCountOffset + i < headerSize; ++i) {
        samples |= xm.byte(at + sampleCountOffset + i) << (8 * i);
    }
    at += headerSize;
    if (auto problem = xm.lacks(at + sampleHeaderSize * samples, part,
                                part + " has " + std::to_string(samples) + " samples")) {
        return problem;
    }
    std::uint64_t sampleData = 0;
    for (std::uint32_t sample = 0; sample < samples; ++sample) {
        sampleData += sampleDataSize(xm, at);
        at += sampleHeaderSize;
    }
    at += sampleData;
    return xm.lacks(at, "the sample data of " + part,
                    "the samples of " + part + " take " + std::to_string(sampleData) + " bytes");
}

}  // namespace

std::optional<SoundProblem> xmLayoutProblem(std::span<const std::uint8_t> bytes,
                                            const std::string& name) {
    XmReader xm(bytes, name);
    constexpr std::size_t magicLength = sizeof xmMagic - 1;
    if (!xm.holds(magicLength) || std::memcmp(bytes.data(), xmMagic, magicLength) != 0) {
        return std::nullopt;
    }
    if (auto problem = xm.lacks(fixedModuleHeader, "the header")) {
        return problem;
    }
    if (xm.le16(versionOffset) < layoutVersion) {
        return std::nullopt;
    }
    std::uint64_t headerSize = xm.le32(headerSizeOffset);
    std::uint64_t at = headerSizeOffset + headerSize;
    if (auto problem = xm.lacks(at, "the header", header("the module", headerSize))) {
        return problem;
    }

    std::uint32_t patterns = xm.le16(patternCountOffset);
    for (std::uint32_t pattern = 0; pattern < patterns; ++pattern) {
        std::string part = numbered("pattern", pattern);
        if (auto problem = xm.lacks(at + patternHeaderFields, part)) {
            return problem;
        }
        // The rows follow the header as its size says, even a size too
        // small for its own fields.
        std::uint64_t patternHeader = xm.le32(at);
        std::uint64_t rows = xm.le16(at + packedSizeOffset);
        at += patternHeader + rows;
        if (auto problem = xm.lacks(
                at, part,
                header(part, patternHeader) + " and " + std::to_string(rows) + " bytes of rows")) {
            return problem;
        }
    }

    std::uint32_t instruments = std::min(xm.le16(instrumentCountOffset), mostInstruments);
    for (std::uint32_t instrument = 0; instrument < instruments; ++instrument) {
        if (auto problem = instrumentProblem(xm, at, instrument)) {
            return problem;
        }
    }
    return std::nullopt;
}
