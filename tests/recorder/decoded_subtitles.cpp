/*
 * Reads a file's subtitle streams back into plain text with times. A first pass opens one decoder
 * for each subtitle stream and records the stream's facts; a second reads the packets in file
 * order and hands each to the decoder of its stream. Decoded events arrive as ASS lines, which
 * linesOf strips to their text. Packets of other streams are dropped, and events without text are
 * left out.
 */
#include "tests/recorder/decoded_subtitles.h"

#include "tests/recorder/decoded_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

#include <cstddef>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace {

struct DecoderFree {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
using Decoder = std::unique_ptr<AVCodecContext, DecoderFree>;

// An ASS event's text, "ReadOrder,Layer,Style,Name,MarginL,MarginR,MarginV,
// Effect,Text", as lines.
std::string linesOf(const std::string& ass) {
    // Steps past eight commas, one for each field before the text, so commas in the text itself
    // survive: "0,0,Default,,0,0,0,,Hi, you" gives "Hi, you". Fewer than eight means the line is
    // no event.
    std::size_t at = 0;
    for (int field = 0; field < 8 && at != std::string::npos; ++field) {
        at = ass.find(',', at);
        at = at == std::string::npos ? at : at + 1;
    }
    if (at == std::string::npos) {
        throw std::runtime_error("not an ASS event: " + ass);
    }
    std::string text;
    for (std::size_t i = at; i < ass.size(); ++i) {
        // The break is two characters, a backslash and N, so the index moves one further to skip
        // the second.
        if (ass.compare(i, 2, "\\N") == 0) {
            text += '\n';
            ++i;
        } else {
            text += ass[i];
        }
    }
    // Ending the text with a break lets the rectangles of one event be joined as they are; empty
    // text stays empty so the caller can tell it apart.
    return text.empty() ? text : text + '\n';
}

}  // namespace

std::vector<SubtitleStream> decodeSubtitles(const std::string& path) {
    InputFile input = openInput(path);
    AVFormatContext* format = input.get();
    std::vector<SubtitleStream> streams;
    // Keyed by the stream's index in the file, which differs from its place in streams when video
    // or audio come first. The place is kept as a number because push_back may move the elements.
    std::map<int, std::pair<std::size_t, Decoder>> decoders;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_SUBTITLE) {
            continue;
        }
        const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
        Decoder decoder(avcodec_alloc_context3(codec));
        avcodec_parameters_to_context(decoder.get(), stream->codecpar);
        // Gives the decoder the unit of the packets' times; it is set before the decoder opens.
        decoder->pkt_timebase = stream->time_base;
        if (avcodec_open2(decoder.get(), codec, nullptr) < 0) {
            throw std::runtime_error("cannot open the subtitle decoder");
        }
        const AVDictionaryEntry* language = av_dict_get(stream->metadata, "language", nullptr, 0);
        streams.push_back({avcodec_get_name(stream->codecpar->codec_id),
                           language != nullptr ? language->value : "",
                           (stream->disposition & AV_DISPOSITION_DEFAULT) != 0,
                           (stream->disposition & AV_DISPOSITION_FORCED) != 0,
                           {}});
        decoders[static_cast<int>(i)] = {streams.size() - 1, std::move(decoder)};
    }
    AVPacket* packet = av_packet_alloc();
    while (av_read_frame(format, packet) >= 0) {
        auto found = decoders.find(packet->stream_index);
        if (found != decoders.end()) {
            AVRational base = format->streams[packet->stream_index]->time_base;
            AVSubtitle subtitle{};
            int got = 0;
            if (avcodec_decode_subtitle2(found->second.second.get(), &subtitle, &got, packet) >=
                    0 &&
                got != 0) {
                std::string text;
                for (unsigned r = 0; r < subtitle.num_rects; ++r) {
                    if (subtitle.rects[r]->ass != nullptr) {
                        text += linesOf(subtitle.rects[r]->ass);
                    }
                }
                if (!text.empty()) {
                    // Times count in units of the stream's time base: with 1/1000, a pts of 1500
                    // and a duration of 2000 make an event from 1.5 to 3.5 seconds.
                    double start = static_cast<double>(packet->pts) * av_q2d(base);
                    streams[found->second.first].events.push_back(
                        {start, start + static_cast<double>(packet->duration) * av_q2d(base),
                         text});
                }
                avsubtitle_free(&subtitle);
            }
        }
        // Done for skipped packets too, since av_read_frame hands over a new reference each time.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return streams;
}
