// Preloaded into the recorder: a Ctrl+C as it writes its file's end, the
// last step of its finishing, on cue rather than by a race with a timer.

extern "C" {
#include <libavformat/avformat.h>
}

#include <dlfcn.h>

#include <csignal>

extern "C" int av_write_trailer(AVFormatContext* format) {
    std::raise(SIGINT);
    using Trailer = int (*)(AVFormatContext*);
    auto* next = reinterpret_cast<Trailer>(dlsym(RTLD_NEXT, "av_write_trailer"));
    return next != nullptr ? next(format) : AVERROR(ENOSYS);
}
