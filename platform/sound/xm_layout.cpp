#include "platform/sound/xm_layout.h"

#include <algorithm>
#include <cstring>

namespace {

// Offsets and minimum sizes of the XM header fields read here.
constexpr char xmMagic[] = "Extended Module: ";
constexpr std::uint64_t versionOffset = 58;
constexpr std::uint32_t layoutVersion = 0x0104;  // patterns first, then instruments
constexpr std::uint64_t headerSizeOffset = 60;
constexpr std::uint64_t patternCountOffset = 70;
constexpr std::uint64_t instrumentCountOffset = 72;
constexpr std::uint64_t smallestModuleHeader = 20;  // up to and including the flags
constexpr std::uint64_t patternHeaderFields = 9;
constexpr std::uint64_t instrumentFields = 29;            // up to the sample count
constexpr std::uint64_t instrumentWithSampleFields = 33;  // and the sample header size
constexpr std::uint64_t sampleLengthField = 4;

// Little-endian fields at byte offsets; positions are 64-bit, so adding
// 32-bit sizes to them cannot overflow.
class XmReader {
  public:
    explicit XmReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool holds(std::uint64_t end) const { return end <= bytes_.size(); }

    std::uint32_t le16(std::uint64_t at) const {
        return static_cast<std::uint32_t>(bytes_[at] | bytes_[at + 1] << 8);
    }
    std::uint32_t le32(std::uint64_t at) const { return le16(at) | le16(at + 2) << 16; }

  private:
    std::span<const std::uint8_t> bytes_;
};

std::string numbered(const char* what, std::uint32_t index) {
    return std::string(what) + " " + std::to_string(index + 1);
}

}  // namespace

std::optional<std::string> missingXmPart(std::span<const std::uint8_t> bytes) {
    XmReader xm(bytes);
    constexpr std::size_t magicLength = sizeof xmMagic - 1;
    if (!xm.holds(headerSizeOffset + 4) || std::memcmp(bytes.data(), xmMagic, magicLength) != 0) {
        return "the header";
    }
    // Older versions order their parts differently; libopenmpt alone judges them.
    if (xm.le16(versionOffset) != layoutVersion) {
        return std::nullopt;
    }
    std::uint64_t headerSize =
        std::max<std::uint64_t>(xm.le32(headerSizeOffset), smallestModuleHeader);
    std::uint64_t at = headerSizeOffset + headerSize;
    if (!xm.holds(at)) {
        return "the header";
    }
    std::uint32_t patterns = xm.le16(patternCountOffset);
    std::uint32_t instruments = xm.le16(instrumentCountOffset);

    for (std::uint32_t pattern = 0; pattern < patterns; ++pattern) {
        if (!xm.holds(at + patternHeaderFields)) {
            return numbered("pattern", pattern);
        }
        std::uint64_t headerLength = std::max<std::uint64_t>(xm.le32(at), patternHeaderFields);
        at += headerLength + xm.le16(at + 7);
        if (!xm.holds(at)) {
            return numbered("pattern", pattern);
        }
    }

    for (std::uint32_t instrument = 0; instrument < instruments; ++instrument) {
        if (!xm.holds(at + instrumentFields)) {
            return numbered("instrument", instrument);
        }
        std::uint32_t samples = xm.le16(at + 27);
        std::uint64_t fields = samples > 0 ? instrumentWithSampleFields : instrumentFields;
        if (!xm.holds(at + fields)) {
            return numbered("instrument", instrument);
        }
        std::uint64_t sampleHeaderSize =
            samples > 0 ? std::max<std::uint64_t>(xm.le32(at + 29), sampleLengthField) : 0;
        at += std::max<std::uint64_t>(xm.le32(at), fields);
        std::uint64_t sampleData = 0;
        for (std::uint32_t sample = 0; sample < samples; ++sample) {
            if (!xm.holds(at + sampleHeaderSize)) {
                return numbered("instrument", instrument);
            }
            sampleData += xm.le32(at);
            at += sampleHeaderSize;
        }
        at += sampleData;
        if (!xm.holds(at)) {
            return "the sample data of " + numbered("instrument", instrument);
        }
    }
    return std::nullopt;
}
