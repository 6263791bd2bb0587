/*
 * Puts the cues into the video as one subtitle stream per language, and formats them as WebVTT
 * text. The order of calls matters: addStreams creates the streams and encodes all events in
 * advance, frameReached hands the packets to the muxer as the picture advances, and finish patches
 * the index of a completed MP4 or MOV file. The later steps read what addStreams stored. Cues
 * count frames from 1 and include their last one; events count from 0 and exclude their end.
 * webVtt uses none of this state and can be called by itself.
 */
#include "platform/recorder/subtitle_streams.h"

#include "platform/recorder/video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/rational.h>
}

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <set>
#include <string_view>
#include <utility>

namespace {

// The encoders read the style of their events from an ASS header: one plain
// style, which neither format keeps more of than its defaults.
constexpr char assHeader[] =
    "[Script Info]\r\nScriptType: v4.00+\r\nPlayResX: 384\r\nPlayResY: 288\r\n\r\n"
    "[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
    "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
    "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\r\n"
    "Style: Default,Arial,16,&Hffffff,&Hffffff,&H0,&H0,0,0,0,0,100,100,0,0,1,1,0,2,10,10,10,0\r\n"
    "\r\n[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
    "Text\r\n";

// The bytes one encoded event has to fit in. addStreams reuses a single buffer of this size and
// copies out only the part used.
constexpr int largestEvent = 4096;

// FFmpeg reports errors as negative numbers; zero and positive results, such as the size of an
// encoded event, pass.
void check(int result, const std::string& what) {
    if (result < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, reason, sizeof reason);
        throw RecordingError("subtitles: " + what + ": " + reason);
    }
}

// Frees the encoder on every way out of addStreams, including the exceptions from check. FFmpeg
// sets the pointer it is given to null, which here is only the local parameter.
struct EncoderFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};

std::string utf8(std::u8string_view text) {
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// Three-letter ISO 639-2 codes. Whatever is not Swedish counts as English, so a further language
// needs a case both here and in languageName.
const char* languageTag(CueLanguage language) {
    return language == CueLanguage::swedish ? "swe" : "eng";
}

const char* languageName(CueLanguage language) {
    return language == CueLanguage::swedish ? "Svenska" : "English";
}

// The start of frame, counted from 0, in milliseconds: rounded to the
// nearest, as FFmpeg puts the frame itself on a millisecond time base.
long long milliseconds(long frame, int fps) {
    // At 60 fps frame 1 starts at 16.67 ms and gives 17, frame 2 gives 33 and frame 3 exactly 50.
    return av_rescale_q(frame, AVRational{1, fps}, AVRational{1, 1000});
}

// Expects a time that is not negative: 3661042 gives "01:01:01.042". The hours are not wrapped and
// take a third digit from 100 on.
std::string clock(long long ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60,
                  ms / 1000 % 60, ms % 1000);
    return text;
}

// An MP4 box within [from, to) of bytes: its type and its content's range.
struct Box {
    std::uint32_t type;
    // Both offsets count from the start of bytes, not of the box; content lies just after the
    // 8-byte header, and end is one past the last byte.
    std::size_t content;
    std::size_t end;
};

// Reads four bytes, which the caller must have made sure exist. Each byte is widened before the
// shift, because as a plain int a byte of 0x80 or more would overflow when shifted by 24.
std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// Packs a name the way bigEndian reads it from the file, so the two compare as numbers: "moov" is
// 0x6D6F6F76. The array of five, four letters and the terminator, rejects names of another length
// at compile time.
constexpr std::uint32_t fourCc(const char (&name)[5]) {
    return (std::uint32_t{static_cast<unsigned char>(name[0])} << 24) |
           (std::uint32_t{static_cast<unsigned char>(name[1])} << 16) |
           (std::uint32_t{static_cast<unsigned char>(name[2])} << 8) |
           static_cast<unsigned char>(name[3]);
}

// The boxes directly within [from, to) of bytes; a box that does not fit
// ends the list.
std::vector<Box> boxesIn(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
    std::vector<Box> boxes;
    while (from + 8 <= to) {
        std::size_t size = bigEndian(&bytes[from]);
        // A size below 8 could not even hold the header, and a size of 0 would keep the loop in
        // place for ever. Comparing with the bytes left, rather than adding to from, cannot
        // overflow.
        if (size < 8 || size > to - from) {
            break;
        }
        boxes.push_back({bigEndian(&bytes[from + 4]), from + 8, from + size});
        from += size;
    }
    return boxes;
}

// The result points into boxes, so that list has to outlive it and stay unchanged. Null means
// there is no box of this type.
const Box* child(const std::vector<Box>& boxes, std::uint32_t type) {
    auto found = std::find_if(boxes.begin(), boxes.end(),
                              [type](const Box& box) { return box.type == type; });
    return found == boxes.end() ? nullptr : &*found;
}
// A box found in a list that is gone at once would point at freed memory.
const Box* child(std::vector<Box>&& boxes, std::uint32_t type) = delete;

}  // namespace

// Every muxer other than Matroska takes the MP4 path, so "mov" is handled like "mp4".
SubtitleStreams::SubtitleStreams(std::vector<CueLanguage> languages, std::vector<CueFrames> cues,
                                 int fps, const std::string& muxer)
    : languages_(std::move(languages)),
      cues_(std::move(cues)),
      fps_(fps),
      mp4_(muxer != "matroska") {}

std::vector<SubtitleStreams::Event> SubtitleStreams::eventsOf(CueLanguage language) const {
    std::vector<Event> events;
    if (!mp4_) {
        for (const CueFrames& cue : cues_) {
            // Taking 1 from first alone turns the inclusive range counted from 1 into a half-open
            // one from 0: frames 1 to 60 become 0 to 60, which is sixty frames. Cues that overlap
            // stay separate events here.
            events.push_back({cue.first - 1, cue.last, utf8(cueText(cue.cue, language))});
        }
        return events;
    }
    // Stretches in which the same cues show, each with their lines, the
    // earlier cue, further left in the band, above.
    std::set<long> edges;
    // An MP4 text track shows one sample at a time, so overlapping cues are cut at every start and
    // end. Cues over frames 1 to 100 and 51 to 150 give the edges 0, 50, 100 and 150, and so three
    // events: the first cue, both, the second. The set sorts the edges and drops duplicates, so no
    // stretch is empty.
    for (const CueFrames& cue : cues_) {
        edges.insert(cue.first - 1);
        edges.insert(cue.last);
    }
    // The first test is for a set without edges, where std::next of the end would be undefined.
    for (auto edge = edges.begin(); edge != edges.end() && std::next(edge) != edges.end(); ++edge) {
        Event event{*edge, *std::next(edge), ""};
        for (const CueFrames& cue : cues_) {
            if (cue.first - 1 <= event.from && cue.last >= event.to) {
                // \N is the forced line break of ASS.
                event.text += (event.text.empty() ? "" : "\\N") + utf8(cueText(cue.cue, language));
            }
        }
        // A stretch without text is a gap between cues and gets no event.
        if (!event.text.empty()) {
            events.push_back(std::move(event));
        }
    }
    return events;
}

void SubtitleStreams::addStreams(AVFormatContext& format) {
    // Once a stream has had its last cue, the muxer holds the picture and the
    // sound for it this long at most, rather than its default ten seconds.
    format.max_interleave_delta = AV_TIME_BASE;
    // The order of languages_ is the order of the streams. Each round adds one entry to streams_,
    // encoded_ and written_, so an index means the same stream in all three. The streams have to
    // exist before the muxer writes its header.
    for (CueLanguage language : languages_) {
        const char* name = mp4_ ? "mov_text" : "subrip";
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (codec == nullptr) {
            throw RecordingError(std::string("this FFmpeg has no ") + name + " encoder");
        }
        std::unique_ptr<AVCodecContext, EncoderFree> encoder(avcodec_alloc_context3(codec));
        AVStream* stream = avformat_new_stream(&format, nullptr);
        // The codec context takes this block over and releases it with FFmpeg's own allocator, so
        // it must come from av_malloc. Until that happens it has no owner, hence the av_free on
        // the failure path.
        auto* header = static_cast<std::uint8_t*>(av_malloc(sizeof assHeader));
        if (!encoder || stream == nullptr || header == nullptr) {
            av_free(header);
            throw RecordingError("subtitles: out of memory");
        }
        std::memcpy(header, assHeader, sizeof assHeader);
        encoder->subtitle_header = header;
        // The terminating zero is copied too, but not counted.
        encoder->subtitle_header_size = static_cast<int>(sizeof assHeader - 1);
        encoder->time_base = AVRational{1, fps_};
        check(avcodec_open2(encoder.get(), codec, nullptr), std::string("open ") + name);
        // The stream gets its own copy of the encoder's parameters, so the encoder can go at the
        // end of the round.
        check(avcodec_parameters_from_context(stream->codecpar, encoder.get()), "stream");
        stream->time_base = AVRational{1, fps_};
        av_dict_set(&stream->metadata, "language", languageTag(language), 0);
        if (!mp4_) {
            av_dict_set(&stream->metadata, "title", languageName(language), 0);
        }
        // Default where that does not force it on: Matroska's English.
        stream->disposition =
            !mp4_ && language == CueLanguage::english ? AV_DISPOSITION_DEFAULT : 0;
        streams_.push_back(stream);

        std::vector<std::uint8_t> bytes(largestEvent);
        encoded_.emplace_back();
        written_.push_back(0);
        int order = 0;
        for (const Event& event : eventsOf(language)) {
            // The form in which FFmpeg passes ASS events: a running number, layer, style, name,
            // three margins, effect and text, without times. The text comes last because it may
            // contain commas.
            std::string ass = std::to_string(order++) + ",0,Default,,0,0,0,," + event.text;
            AVSubtitleRect rect{};
            rect.type = SUBTITLE_ASS;
            rect.ass = ass.data();
            // The subtitle only borrows these local objects for the call below, so avsubtitle_free
            // must not be used on it.
            AVSubtitleRect* rects[] = {&rect};
            AVSubtitle subtitle{};
            subtitle.num_rects = 1;
            subtitle.rects = rects;
            // The difference of the rounded ends, not the rounded length: from frame 1 to 2 at 60
            // fps it is 33 - 17 = 16 ms, so adjacent events meet without a gap or overlap.
            subtitle.end_display_time = static_cast<std::uint32_t>(milliseconds(event.to, fps_) -
                                                                   milliseconds(event.from, fps_));
            int size = avcodec_encode_subtitle(encoder.get(), bytes.data(),
                                               static_cast<int>(bytes.size()), &subtitle);
            check(size, std::string("encode ") + name);
            encoded_.back().push_back(
                {stream, event.from, event.to,
                 std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + size)});
        }
    }
}

void SubtitleStreams::frameReached(AVFormatContext& format, long frame) {
    for (std::size_t s = 0; s < encoded_.size(); ++s) {
        const std::vector<Encoded>& events = encoded_[s];
        std::size_t& written = written_[s];
        // Keeps each stream one event ahead: the first is written at once, each later one as soon
        // as its predecessor has begun. With starts at 0, 100 and 300 the first call writes two
        // events and frame 100 brings the third. The interleaving muxer holds back the other
        // streams while one has nothing queued, so waiting for an event's own start would make it
        // buffer picture and sound.
        while (written < events.size() && (written == 0 || events[written - 1].from <= frame)) {
            write(format, events[written++]);
        }
    }
}

void SubtitleStreams::write(AVFormatContext& format, const Encoded& event) const {
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr || av_new_packet(packet, static_cast<int>(event.bytes.size())) < 0) {
        av_packet_free(&packet);
        throw RecordingError("subtitles: out of memory");
    }
    std::copy(event.bytes.begin(), event.bytes.end(), packet->data);
    // The muxer may have changed the time base (Matroska: milliseconds).
    AVRational base = event.stream->time_base;
    packet->pts = av_rescale_q(event.from, AVRational{1, fps_}, base);
    packet->dts = packet->pts;
    // Again the difference of two converted ends, so an event stops exactly where an adjacent one
    // starts.
    packet->duration = av_rescale_q(event.to, AVRational{1, fps_}, base) - packet->pts;
    packet->stream_index = event.stream->index;
    packet->flags |= AV_PKT_FLAG_KEY;
    // The muxer takes over the packet's data whether or not the call succeeds, which leaves the
    // packet itself to free. That happens before check, which may throw.
    int written = av_interleaved_write_frame(&format, packet);
    av_packet_free(&packet);
    check(written, "write");
}

// Clears the enabled flag of the subtitle tracks by overwriting single bytes, so the file keeps
// its length and offsets. The file must already be complete and the descriptor open for both
// reading and writing; its file position is not moved.
void SubtitleStreams::finish(int descriptor) const {
    if (!mp4_ || streams_.empty()) {
        return;
    }
    // The index, at the front of the file: ftyp, then moov.
    std::vector<std::uint8_t> head(16);
    std::size_t at = 0;
    for (;;) {
        // Steps over the top-level boxes by their headers alone. Running out of file before moov
        // is an error.
        if (::pread(descriptor, head.data(), 8, static_cast<off_t>(at)) != 8) {
            throw RecordingError("subtitles: the file has no index");
        }
        std::size_t size = bigEndian(head.data());
        // A size of 1 means that the real one follows the type as a 64-bit number, as for media
        // data over 4 GiB.
        if (size == 1 && ::pread(descriptor, &head[8], 8, static_cast<off_t>(at + 8)) == 8) {
            size = (std::size_t{bigEndian(&head[8])} << 32) | bigEndian(&head[12]);
        }
        if (bigEndian(&head[4]) == fourCc("moov")) {
            std::vector<std::uint8_t> moov(size);
            if (size < 8 || ::pread(descriptor, moov.data(), size, static_cast<off_t>(at)) !=
                                static_cast<ssize_t>(size)) {
                throw RecordingError("subtitles: cannot read the file's index");
            }
            // Starts at 8, after moov's own header. Offsets from here on count from the start of
            // moov, so a write to the file has to add at.
            for (const Box& trak : boxesIn(moov, 8, size)) {
                if (trak.type != fourCc("trak")) {
                    continue;
                }
                std::vector<Box> parts = boxesIn(moov, trak.content, trak.end);
                const Box* tkhd = child(parts, fourCc("tkhd"));
                const Box* mdia = child(parts, fourCc("mdia"));
                // Declared outside the if so that hdlr can point into it. Without an mdia box it
                // stays empty, and the track is skipped.
                std::vector<Box> media;
                if (mdia != nullptr) {
                    media = boxesIn(moov, mdia->content, mdia->end);
                }
                const Box* hdlr = child(media, fourCc("hdlr"));
                if (tkhd == nullptr || tkhd->end - tkhd->content < 4 || hdlr == nullptr ||
                    hdlr->end - hdlr->content < 12) {
                    continue;
                }
                // The handler type follows 4 bytes of version and flags and 4 more, hence the 12
                // bytes required above.
                std::uint32_t handler = bigEndian(&moov[hdlr->content + 8]);
                if (handler != fourCc("sbtl") && handler != fourCc("text")) {
                    continue;
                }
                // tkhd: version, then 24 bits of flags, the enabled one lowest.
                std::uint8_t flags = moov[tkhd->content + 3] & 0xFE;
                if (::pwrite(descriptor, &flags, 1, static_cast<off_t>(at + tkhd->content + 3)) !=
                    1) {
                    throw RecordingError("subtitles: cannot write the file's index");
                }
            }
            return;
        }
        // A size of 0 means that the box runs to the end of the file, so no index can follow. Any
        // size this small would also stop the walk from advancing properly.
        if (size < 8) {
            throw RecordingError("subtitles: the file has no index");
        }
        at += size;
    }
}

std::string webVtt(const std::vector<CueFrames>& cues, CueLanguage language, int fps) {
    std::string text = "WEBVTT\n";
    for (const CueFrames& cue : cues) {
        text += "\n" + clock(milliseconds(cue.first - 1, fps)) + " --> " +
                clock(milliseconds(cue.last, fps)) + "\n" + utf8(cueText(cue.cue, language)) + "\n";
    }
    return text;
}
