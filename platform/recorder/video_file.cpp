#include "platform/recorder/video_file.h"

#include "platform/recorder/intra_frame_encoders.h"
#include "platform/recorder/subtitle_streams.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace {

struct Encoding {
    const char* videoCodec;
    const char* audioCodec;
    AVPixelFormat pixelFormat;
};

// 0x00RRGGBB words, as the recording gives them, in FFmpeg's name.
constexpr AVPixelFormat recordedPixels = AV_PIX_FMT_0RGB32;
constexpr int aacBitRate = 256000;
// FFV1's encoders, one per core up to this many.
constexpr unsigned maxIntraEncoders = 16;
// Each FFV1 encoder keeps room for a frame's worst case, some 157 bytes a
// pixel in this FFmpeg, written through once; with the two frames it has
// under way, an encoder costs this much a pixel.
constexpr std::int64_t ffv1BytesPerPixel = 157;
constexpr std::int64_t bytesPerPixelPerEncoder = ffv1BytesPerPixel + 2 * 4;
// What the encoders of small frames may hold together.
constexpr std::int64_t encoderBytes = std::int64_t{512} << 20;
// FFV1's room for a frame's worst case that a lossless run may hold, for
// its one encoder of a large frame: 2560x1600 fits, 3840x2160 (1.2 GB) does
// not, and goes to lossless H.264 in RGB instead.
constexpr std::int64_t largestFfv1Buffer = std::int64_t{640} << 20;
// What lossless H.264's frame threads may hold together, and each one's
// share: x264 keeps frames of its own for each, some 7 bytes a pixel.
constexpr std::int64_t losslessH264Bytes = std::int64_t{512} << 20;
constexpr std::int64_t losslessH264BytesPerPixelPerThread = 8;
// x264 threads frames up to this size, and slices beyond.
constexpr std::int64_t largestFrameThreaded = std::int64_t{1920} * 1080;
// A single FFV1 encoder's slices, spread over its threads.
constexpr int ffv1Slices = 16;

// The cores this process may run on, as taskset or a container allows.
unsigned usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
}

Encoding encodingOf(Preset preset) {
    if (preset == Preset::upload) {
        return {"libx264", "aac", AV_PIX_FMT_YUV420P};
    }
    return {"ffv1", "flac", recordedPixels};
}

constexpr int ioBufferBytes = 1 << 16;

// The file as FFmpeg's I/O reads and writes it: our descriptor, at a
// position of its own, so that no name ever reaches FFmpeg's protocols.
struct FileAccess {
    int descriptor;
    std::int64_t position = 0;
};

int writeBytes(void* opaque, std::uint8_t* bytes, int size) {
    auto& file = *static_cast<FileAccess*>(opaque);
    for (int done = 0; done < size;) {
        ssize_t wrote = ::pwrite(file.descriptor, bytes + done,
                                 static_cast<std::size_t>(size - done), file.position);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return wrote < 0 ? AVERROR(errno) : AVERROR(EIO);
        }
        done += static_cast<int>(wrote);
        file.position += wrote;
    }
    return size;
}

int readBytes(void* opaque, std::uint8_t* bytes, int size) {
    auto& file = *static_cast<FileAccess*>(opaque);
    for (;;) {
        ssize_t read =
            ::pread(file.descriptor, bytes, static_cast<std::size_t>(size), file.position);
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read <= 0) {
            return read < 0 ? AVERROR(errno) : AVERROR_EOF;
        }
        file.position += read;
        return static_cast<int>(read);
    }
}

std::int64_t seekTo(void* opaque, std::int64_t offset, int whence) {
    auto& file = *static_cast<FileAccess*>(opaque);
    struct stat status {};
    if ((whence & ~AVSEEK_FORCE) == AVSEEK_SIZE || (whence & ~AVSEEK_FORCE) == SEEK_END) {
        if (::fstat(file.descriptor, &status) != 0) {
            return AVERROR(errno);
        }
    }
    switch (whence & ~AVSEEK_FORCE) {
        case AVSEEK_SIZE:
            return status.st_size;
        case SEEK_SET:
            file.position = offset;
            break;
        case SEEK_CUR:
            file.position += offset;
            break;
        case SEEK_END:
            file.position = status.st_size + offset;
            break;
        default:
            return AVERROR(EINVAL);
    }
    return file.position;
}

// An AVIOContext on the file, with its own position.
AVIOContext* openAccess(int descriptor, bool write) {
    auto* buffer = static_cast<unsigned char*>(av_malloc(ioBufferBytes));
    auto* file = new (std::nothrow) FileAccess{descriptor};
    AVIOContext* io =
        buffer == nullptr || file == nullptr
            ? nullptr
            : avio_alloc_context(buffer, ioBufferBytes, write ? 1 : 0, file,
                                 write ? nullptr : readBytes, write ? writeBytes : nullptr, seekTo);
    if (io == nullptr) {
        av_free(buffer);
        delete file;
    }
    return io;
}

void closeAccess(AVIOContext* io) {
    if (io != nullptr) {
        delete static_cast<FileAccess*>(io->opaque);
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
}

// The muxer opens its own file again to read it back (MP4's index moving
// to the front): the same descriptor, and nothing else.
int reopenOwnFile(AVFormatContext* format, AVIOContext** io, const char* url, int flags,
                  AVDictionary** /*options*/) {
    const auto* own = static_cast<const FileAccess*>(format->pb->opaque);
    if (std::strcmp(url, format->url) != 0) {
        return AVERROR(EPERM);
    }
    *io = openAccess(own->descriptor, (flags & AVIO_FLAG_WRITE) != 0);
    return *io != nullptr ? 0 : AVERROR(ENOMEM);
}

int closeOwnFile(AVFormatContext* /*format*/, AVIOContext* io) {
    closeAccess(io);
    return 0;
}

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Throws RecordingError "<what>: <FFmpeg's reason>" for a negative result.
int check(int result, const std::string& what) {
    if (result < 0) {
        throw RecordingError(what + ": " + avError(result));
    }
    return result;
}

template <typename T>
T* made(T* pointer, const std::string& what) {
    if (pointer == nullptr) {
        throw RecordingError(what + ": out of memory");
    }
    return pointer;
}

const AVCodec* encoderNamed(const char* name) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (codec == nullptr) {
        throw RecordingError(std::string("this FFmpeg has no ") + name + " encoder");
    }
    return codec;
}

struct FormatClose {
    void operator()(AVFormatContext* format) const {
        closeAccess(format->pb);
        avformat_free_context(format);
    }
};
struct CodecFree {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleFree {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
struct ResampleFree {
    void operator()(SwrContext* context) const { swr_free(&context); }
};

using Codec = std::unique_ptr<AVCodecContext, CodecFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;

bool wantsGlobalHeader(const AVFormatContext& format) {
    return (format.oformat->flags & AVFMT_GLOBALHEADER) != 0;
}

}  // namespace

// In the order they are set up, so that they close in reverse.
struct VideoFile::Streams {
    Encoding encoding{};
    const AVCodec* videoCodec = nullptr;
    const AVCodec* audioCodec = nullptr;
    std::unique_ptr<AVFormatContext, FormatClose> format;  // with its file and streams
    std::unique_ptr<AVPacket, PacketFree> packet;
    Codec video;  // the encoder, or the first of intraEncoders' as they were set up
    std::unique_ptr<IntraFrameEncoders> intraEncoders;  // FFV1: several at once
    AVStream* videoStream = nullptr;
    Codec audio;
    AVStream* audioStream = nullptr;
    Frame picture;                                     // in the encoder's pixel format
    Frame sound;                                       // one encoder frame of sound
    std::unique_ptr<SwsContext, ScaleFree> toPicture;  // when the formats differ
    std::unique_ptr<SwrContext, ResampleFree> toSound;
    std::vector<std::int16_t> pendingSound;  // stereo frames not yet a whole encoder frame
    std::int64_t framesAdded = 0;
    std::int64_t soundFramesSent = 0;

    // The picture's encoder and its stream, width x height at fps. FFV1
    // runs one encoder per core while they fit in encoderBytes, since it
    // spreads a small frame over threads poorly; a large frame goes to one
    // encoder whose slices run on every core. A frame whose worst case
    // FFV1 cannot hold in largestFfv1Buffer goes to lossless H.264, on as
    // many frame threads as fit in losslessH264Bytes.
    void openVideoStream(int width, int height, int fps) {
        std::int64_t pixels = std::int64_t{width} * height;
        unsigned cores = std::min(usableCores(), maxIntraEncoders);
        bool lossless = encoding.pixelFormat == recordedPixels;
        if (lossless && pixels * ffv1BytesPerPixel > largestFfv1Buffer) {
            encoding.videoCodec = "libx264rgb";
            videoCodec = encoderNamed(encoding.videoCodec);
        }
        bool intra = videoCodec->id == AV_CODEC_ID_FFV1;
        std::int64_t perEncoder = pixels * bytesPerPixelPerEncoder;
        bool severalEncoders = intra && cores > 1 && perEncoder * cores <= encoderBytes;
        unsigned threads = severalEncoders ? 1 : cores;
        if (lossless && !intra) {
            std::int64_t fit = losslessH264Bytes / (pixels * losslessH264BytesPerPixelPerThread);
            threads = static_cast<unsigned>(std::clamp<std::int64_t>(fit, 1, cores));
        }
        video = openVideoEncoder(width, height, fps, intra, threads);
        if (severalEncoders) {
            openIntraEncoders(width, height, fps, cores);
        }
        videoStream = addStream(*video, "video stream");
        videoStream->avg_frame_rate = video->framerate;
    }

    // An encoder of the picture, opened, on threads threads; intra: every
    // frame a key frame.
    Codec openVideoEncoder(int width, int height, int fps, bool intra, unsigned threads) const {
        Codec codec(made(avcodec_alloc_context3(videoCodec), "video encoder"));
        AVCodecContext& v = *codec;
        v.width = width;
        v.height = height;
        v.pix_fmt = encoding.pixelFormat;
        v.time_base = AVRational{1, fps};
        v.framerate = AVRational{fps, 1};
        v.gop_size = intra ? 1 : fps;  // x264: a frame to start from every second
        v.thread_count = static_cast<int>(threads);
        if (wantsGlobalHeader(*format)) {
            v.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        AVDictionary* options = nullptr;
        if (intra) {
            av_dict_set(&options, "level", "3", 0);
            av_dict_set(&options, "slicecrc", "1", 0);
            if (threads > 1) {
                v.thread_type = FF_THREAD_SLICE;
                av_dict_set_int(&options, "slices", ffv1Slices, 0);
            }
        } else if (v.pix_fmt == recordedPixels) {
            // Every pixel exact: at QP 0 x264 codes what its prediction
            // misses unquantised, in RGB.
            av_dict_set(&options, "qp", "0", 0);
            // The fastest preset, with CABAC for a third of its size: above
            // it, x264 keeps half-pixel planes that double its memory.
            av_dict_set(&options, "preset", "ultrafast", 0);
            av_dict_set(&options, "x264-params", "cabac=1", 0);
        } else {
            // High quality, fast enough for several times real time at 1080p.
            av_dict_set(&options, "crf", "16", 0);
            av_dict_set(&options, "preset", "fast", 0);
            av_dict_set(&options, "profile", "high", 0);
            if (std::int64_t{width} * height > largestFrameThreaded) {
                // Each of x264's frame threads and its look-ahead holds frames
                // of its own, 2.3 GB at 4K: beyond 1080p the threads share a
                // frame's slices, and the look-ahead is short.
                av_dict_set(&options, "x264-params", "sliced-threads=1:rc-lookahead=10", 0);
            }
            v.colorspace = AVCOL_SPC_BT709;
            v.color_primaries = AVCOL_PRI_BT709;
            v.color_trc = AVCOL_TRC_BT709;
            v.color_range = AVCOL_RANGE_MPEG;
        }
        int opened = avcodec_open2(&v, videoCodec, &options);
        av_dict_free(&options);
        check(opened, std::string("open the ") + videoCodec->name + " encoder");
        return codec;
    }

    // FFV1's encoders that do the work, count of them, each on a thread.
    void openIntraEncoders(int width, int height, int fps, unsigned count) {
        std::vector<Codec> opened;
        opened.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            opened.push_back(openVideoEncoder(width, height, fps, true, 1));
            // One decoder reads them all only if they all describe the stream alike.
            const AVCodecContext& made = *opened.back();
            if (made.extradata_size != video->extradata_size ||
                std::memcmp(made.extradata, video->extradata,
                            static_cast<std::size_t>(video->extradata_size)) != 0) {
                throw RecordingError("FFV1's encoders set up the stream differently");
            }
        }
        std::vector<AVCodecContext*> encoders;
        encoders.reserve(count);
        for (Codec& codec : opened) {
            encoders.push_back(codec.release());
        }
        intraEncoders = std::make_unique<IntraFrameEncoders>(encoders);
    }

    // The sound's encoder, stereo at sampleRate, and its stream.
    void openAudioStream(int sampleRate) {
        audio.reset(made(avcodec_alloc_context3(audioCodec), "sound encoder"));
        AVCodecContext& a = *audio;
        a.sample_rate = sampleRate;
        a.time_base = AVRational{1, sampleRate};
        av_channel_layout_default(&a.ch_layout, 2);
        a.sample_fmt =
            audioCodec->sample_fmts != nullptr ? audioCodec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        if (encoding.pixelFormat == AV_PIX_FMT_YUV420P) {
            a.bit_rate = aacBitRate;
        }
        if (wantsGlobalHeader(*format)) {
            a.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        check(avcodec_open2(&a, audioCodec, nullptr),
              std::string("open the ") + audioCodec->name + " encoder at " +
                  std::to_string(sampleRate) + " samples per second");
        audioStream = addStream(a, "sound stream");
    }

    // A stream of the file, as codec encodes it.
    AVStream* addStream(const AVCodecContext& codec, const char* what) {
        AVStream* stream = made(avformat_new_stream(format.get(), nullptr), what);
        check(avcodec_parameters_from_context(stream->codecpar, &codec), what);
        stream->time_base = codec.time_base;
        return stream;
    }

    // The picture and one encoder frame of sound, in the encoders' formats.
    void allocateFrames() {
        picture.reset(made(av_frame_alloc(), "picture"));
        picture->format = video->pix_fmt;
        picture->width = video->width;
        picture->height = video->height;
        check(av_frame_get_buffer(picture.get(), 0), "picture");

        const AVCodecContext& a = *audio;
        sound.reset(made(av_frame_alloc(), "sound frame"));
        sound->format = a.sample_fmt;
        sound->sample_rate = a.sample_rate;
        check(av_channel_layout_copy(&sound->ch_layout, &a.ch_layout), "stereo");
        sound->nb_samples = a.frame_size > 0 ? a.frame_size : a.sample_rate / 10;
        check(av_frame_get_buffer(sound.get(), 0), "sound frame");
    }

    // From what the recording gives to what the encoders take: the picture
    // through swscale where the pixel formats differ, the sound through
    // swresample.
    void openConverters() {
        const AVCodecContext& v = *video;
        if (v.pix_fmt != recordedPixels) {
            toPicture.reset(
                made(sws_getContext(v.width, v.height, recordedPixels, v.width, v.height, v.pix_fmt,
                                    SWS_POINT, nullptr, nullptr, nullptr),
                     "picture conversion"));
            // The full-range picture into video range, with HD's colours.
            const int* hd = sws_getCoefficients(SWS_CS_ITU709);
            sws_setColorspaceDetails(toPicture.get(), hd, 1, hd, 0, 0, 1 << 16, 1 << 16);
        }

        AVCodecContext& a = *audio;  // this FFmpeg takes the layouts as non-const
        SwrContext* resample = nullptr;
        check(swr_alloc_set_opts2(&resample, &a.ch_layout, a.sample_fmt, a.sample_rate,
                                  &a.ch_layout, AV_SAMPLE_FMT_S16, a.sample_rate, 0, nullptr),
              "sound conversion");
        toSound.reset(resample);
        check(swr_init(resample), "sound conversion");
    }

    void writeHeader() {
        AVDictionary* muxerOptions = nullptr;
        // MP4: the index at the front, so that a player can start before it has all.
        av_dict_set(&muxerOptions, "movflags", "+faststart", 0);
        int written = avformat_write_header(format.get(), &muxerOptions);
        av_dict_free(&muxerOptions);
        check(written, "write " + fileName());
    }

    // Sends frame (null: the end) to the encoder and writes every packet it gives.
    void encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
        check(avcodec_send_frame(codec, frame), std::string("encode ") + codec->codec->name);
        for (;;) {
            int got = avcodec_receive_packet(codec, packet.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) {
                return;
            }
            check(got, std::string("encode ") + codec->codec->name);
            write(packet.get(), codec->time_base, stream);
        }
    }

    void write(AVPacket* encoded, AVRational timeBase, AVStream* stream) {
        av_packet_rescale_ts(encoded, timeBase, stream->time_base);
        encoded->stream_index = stream->index;
        check(av_interleaved_write_frame(format.get(), encoded), "write " + fileName());
    }

    void writeVideo(AVPacket* encoded) { write(encoded, video->time_base, videoStream); }

    // Encodes count stereo frames of pendingSound from its start.
    void sendSound(int count) {
        check(av_frame_make_writable(sound.get()), "sound frame");
        sound->nb_samples = count;
        const auto* in = reinterpret_cast<const std::uint8_t*>(pendingSound.data());
        check(swr_convert(toSound.get(), sound->data, count, &in, count), "convert sound");
        sound->pts = soundFramesSent;
        soundFramesSent += count;
        encode(audio.get(), audioStream, sound.get());
        pendingSound.erase(pendingSound.begin(), pendingSound.begin() + 2L * count);
    }

    std::string fileName() const { return format->url; }
};

VideoFile::VideoFile(int descriptor, const std::string& name, Preset preset, const char* muxer)
    : streams_(std::make_unique<Streams>()) {
    Streams& s = *streams_;
    // The causes of failures are ours to tell, once.
    av_log_set_level(AV_LOG_QUIET);
    s.encoding = encodingOf(preset);
    s.videoCodec = encoderNamed(s.encoding.videoCodec);
    s.audioCodec = encoderNamed(s.encoding.audioCodec);
    AVFormatContext* format = nullptr;
    check(avformat_alloc_output_context2(&format, nullptr, muxer, name.c_str()),
          std::string("set up ") + muxer);
    s.format.reset(format);
    format->pb = made(openAccess(descriptor, true), "file access");
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    format->io_open = reopenOwnFile;
    format->io_close2 = closeOwnFile;
    s.packet.reset(made(av_packet_alloc(), "packet"));
}

VideoFile::~VideoFile() = default;

// Each stream from its opened encoder, the frames and conversions in the
// encoders' formats, and the header once every stream is known.
void VideoFile::begin(int width, int height, int fps, int sampleRate) {
    Streams& s = *streams_;
    s.openVideoStream(width, height, fps);
    s.openAudioStream(sampleRate);
    if (subtitles_ != nullptr) {
        subtitles_->addStreams(*s.format);
    }
    s.allocateFrames();
    s.openConverters();
    s.writeHeader();
}

void VideoFile::addFrame(const std::uint32_t* pixels) {
    Streams& s = *streams_;
    if (subtitles_ != nullptr) {
        subtitles_->frameReached(*s.format, s.framesAdded);
    }
    AVFrame& picture = *s.picture;
    // A new buffer while an encoder still holds the last one.
    check(av_frame_make_writable(&picture), "picture");
    const auto* source = reinterpret_cast<const std::uint8_t*>(pixels);
    int sourcePitch = picture.width * 4;
    if (s.toPicture) {
        sws_scale(s.toPicture.get(), &source, &sourcePitch, 0, picture.height, picture.data,
                  picture.linesize);
    } else {
        for (int y = 0; y < picture.height; ++y) {
            std::copy(source + y * sourcePitch, source + (y + 1) * sourcePitch,
                      picture.data[0] + static_cast<std::ptrdiff_t>(y) * picture.linesize[0]);
        }
    }
    picture.pts = s.framesAdded++;
    if (s.intraEncoders) {
        s.intraEncoders->encode(made(av_frame_clone(&picture), "picture"),
                                [&s](AVPacket* encoded) { s.writeVideo(encoded); });
    } else {
        s.encode(s.video.get(), s.videoStream, &picture);
    }
}

void VideoFile::addAudio(const std::int16_t* samples, std::size_t frames) {
    Streams& s = *streams_;
    s.pendingSound.insert(s.pendingSound.end(), samples, samples + 2 * frames);
    int whole = s.sound->nb_samples;
    while (s.pendingSound.size() >= 2 * static_cast<std::size_t>(whole)) {
        s.sendSound(whole);
    }
}

void VideoFile::finish() {
    Streams& s = *streams_;
    if (!s.pendingSound.empty()) {
        // Both encoders take a shorter last frame: the sound ends where it should.
        s.sendSound(static_cast<int>(s.pendingSound.size() / 2));
    }
    if (s.intraEncoders) {
        s.intraEncoders->finish([&s](AVPacket* encoded) { s.writeVideo(encoded); });
    } else {
        s.encode(s.video.get(), s.videoStream, nullptr);
    }
    s.encode(s.audio.get(), s.audioStream, nullptr);
    check(av_write_trailer(s.format.get()), "write " + s.fileName());
    avio_flush(s.format->pb);
    check(s.format->pb->error, "write " + s.fileName());
}
