/*
 * Decodes the best video and the best audio stream of a file in one pass. Packets are read in file
 * order and sent to their stream's decoder, and drain then takes out whatever frames are ready.
 * Pictures are converted to RGB and handed to the callback one at a time, while 16-bit sound is
 * collected in the result. After the last packet both decoders are flushed, so the counts and end
 * times cover the frames they still held. A file lacking either stream is refused with an
 * exception.
 */
#include "tests/recorder/decoded_video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cstddef>
#include <memory>
#include <stdexcept>

namespace {

// Owns its decoder, so an exception from open() or from the callback still frees it; freeing a
// null context does nothing.
struct Stream {
    AVCodecContext* codec = nullptr;
    int index = -1;
    ~Stream() { avcodec_free_context(&codec); }
};

void open(AVFormatContext* format, AVMediaType type, Stream& stream) {
    stream.index = av_find_best_stream(format, type, -1, -1, nullptr, 0);
    if (stream.index < 0) {
        throw std::runtime_error("no stream of that kind");
    }
    AVCodecParameters* parameters = format->streams[stream.index]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    stream.codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(stream.codec, parameters);
    stream.codec->thread_count = 0;  // the whole video decodes in seconds, not a minute
    if (avcodec_open2(stream.codec, decoder, nullptr) < 0) {
        throw std::runtime_error("cannot open the decoder");
    }
}

}  // namespace

void InputClose::operator()(AVFormatContext* format) const {
    avformat_close_input(&format);
}

InputFile openInput(const std::string& path) {
    // The level holds for the whole process, not just this file.
    av_log_set_level(AV_LOG_QUIET);
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        throw std::runtime_error("cannot open " + path);
    }
    // Owned from here on, so the file is closed however the caller leaves.
    InputFile input(format);
    // Reads ahead in the file to fill in facts its header may lack, such as the average frame
    // rate.
    avformat_find_stream_info(format, nullptr);
    return input;
}

DecodedVideo decodeVideo(const std::string& path,
                         const std::function<void(long index, double seconds,
                                                  const std::vector<std::uint8_t>& rgb)>& picture) {
    InputFile input = openInput(path);
    AVFormatContext* format = input.get();
    Stream video;
    Stream audio;
    open(format, AVMEDIA_TYPE_VIDEO, video);
    open(format, AVMEDIA_TYPE_AUDIO, audio);

    DecodedVideo decoded;
    AVStream* videoStream = format->streams[video.index];
    AVStream* audioStream = format->streams[audio.index];
    decoded.videoCodec = video.codec->codec->name;
    decoded.audioCodec = audio.codec->codec->name;
    decoded.pixelFormat = av_get_pix_fmt_name(video.codec->pix_fmt);
    decoded.width = video.codec->width;
    decoded.height = video.codec->height;
    decoded.frameRate = av_q2d(videoStream->avg_frame_rate);
    decoded.sampleRate = audio.codec->sample_rate;

    // Made at the first picture and reused; sws_getCachedContext replaces it only when the size or
    // pixel format changes.
    SwsContext* toRgb = nullptr;
    // One buffer serves all pictures, 320 x 240 taking 230400 bytes. Each frame overwrites it, so
    // a callback that wants to keep a picture must copy it.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(decoded.width * decoded.height * 3));
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // A packet may yield no frame or several, so this takes frames until the decoder wants more
    // input or has ended.
    auto drain = [&](Stream& stream) {
        while (avcodec_receive_frame(stream.codec, frame) >= 0) {
            if (&stream == &video) {
                double seconds = static_cast<double>(frame->best_effort_timestamp) *
                                 av_q2d(videoStream->time_base);
                // The video decoders honour the stream's colour description.
                toRgb = sws_getCachedContext(toRgb, frame->width, frame->height,
                                             static_cast<AVPixelFormat>(frame->format),
                                             frame->width, frame->height, AV_PIX_FMT_RGB24,
                                             SWS_POINT, nullptr, nullptr, nullptr);
                // swscale assumes BT.601 coefficients unless told otherwise, which would shift the
                // colours of a BT.709 picture. The source's range follows the frame, the output is
                // full range, and 1 << 16 is 1.0 in fixed point, leaving contrast and saturation
                // alone.
                if (frame->colorspace == AVCOL_SPC_BT709) {
                    const int* hd = sws_getCoefficients(SWS_CS_ITU709);
                    sws_setColorspaceDetails(toRgb, hd, frame->color_range == AVCOL_RANGE_JPEG, hd,
                                             1, 0, 1 << 16, 1 << 16);
                }
                std::uint8_t* planes[1] = {rgb.data()};
                // Rows are packed without padding, so pixel (x, y) starts at byte (y * width + x)
                // * 3.
                int pitch[1] = {frame->width * 3};
                sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, planes, pitch);
                picture(decoded.frames, seconds, rgb);
                ++decoded.frames;
                // A frame's time is when it appears, so one frame's length is added: at 25 frames
                // a second, a last frame at 9.96 ends at 10.0.
                decoded.videoSeconds = seconds + 1.0 / decoded.frameRate;
            } else {
                // The end is the frame's start plus its length: 4800 samples at 48000 Hz starting
                // at 2.0 seconds end at 2.1.
                double end = static_cast<double>(frame->best_effort_timestamp) *
                                 av_q2d(audioStream->time_base) +
                             static_cast<double>(frame->nb_samples) / frame->sample_rate;
                decoded.audioSeconds = end;
                // This format interleaves the channels in data[0], and nb_samples counts per
                // channel, so stereo has twice as many values. Planar or wider formats leave
                // samples empty.
                if (frame->format == AV_SAMPLE_FMT_S16) {
                    const auto* samples = reinterpret_cast<const std::int16_t*>(frame->data[0]);
                    decoded.samples.insert(decoded.samples.end(), samples,
                                           samples + 2 * frame->nb_samples);
                }
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        // Anything that is not video picks audio here; the test below then drops packets belonging
        // to neither.
        Stream& stream = packet->stream_index == video.index ? video : audio;
        if (packet->stream_index == video.index || packet->stream_index == audio.index) {
            avcodec_send_packet(stream.codec, packet);
            drain(stream);
        }
        av_packet_unref(packet);
    }
    // A null packet marks the end of input. Decoders hold frames back, for reordering or for their
    // threads, and without this the last ones would be missing.
    avcodec_send_packet(video.codec, nullptr);
    drain(video);
    avcodec_send_packet(audio.codec, nullptr);
    drain(audio);
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(toRgb);
    return decoded;
}
