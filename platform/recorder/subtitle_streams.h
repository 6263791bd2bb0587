#pragma once

// The scroll text's cues in the video, one subtitle stream a language, tagged
// swe and eng: SubRip in Matroska, one event a cue; mov_text in MP4, whose
// samples cannot overlap, so each holds the cues shown over its stretch,
// one a line. Matroska marks the English stream default (its forced flag
// is another); MP4 has only a track's enabled flag, which players show, so
// there neither is.
//
//   SubtitleStreams subtitles({CueLanguage::english}, cueFrames(1.0 / 60, {}), 60, "matroska");
//   file.setSubtitles(&subtitles);  // addStreams before the header, frameReached by frame
//   ... file.finish();
//   subtitles.finish(descriptor);   // MP4: no subtitle track enabled
//
// Failures throw RecordingError.

#include "gfx/subtitles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVStream;

class SubtitleStreams {
  public:
    SubtitleStreams(std::vector<CueLanguage> languages, std::vector<CueFrames> cues, int fps,
                    const std::string& muxer);

    // A stream for each language, before the file's header is written.
    void addStreams(AVFormatContext& format);
    // Before the video's frame (counted from 0) goes to the muxer, the header
    // written: each stream's events up to the one after the last begun. The
    // muxer holds the picture and the sound until every stream has a packet
    // waiting, so each stream keeps its next one waiting.
    void frameReached(AVFormatContext& format, long frame);
    // Once the file is complete, in the file open for reading and writing at
    // descriptor: clears MP4's enabled flag of the subtitle tracks, which
    // FFmpeg sets on the first of them.
    void finish(int descriptor) const;

  private:
    struct Event {
        long from;  // video frames, the first shown counted from 0
        long to;    // the frame after the last shown
        std::string text;
    };
    std::vector<Event> eventsOf(CueLanguage language) const;

    // An event as its stream's encoder made it, for the muxer.
    struct Encoded {
        AVStream* stream;
        long from;
        long to;
        std::vector<std::uint8_t> bytes;
    };
    void write(AVFormatContext& format, const Encoded& event) const;

    std::vector<CueLanguage> languages_;
    std::vector<CueFrames> cues_;
    int fps_;
    bool mp4_;
    std::vector<AVStream*> streams_;
    std::vector<std::vector<Encoded>> encoded_;  // a stream's, in order
    std::vector<std::size_t> written_;           // how many of each
};

// The cues as a WebVTT file in one language, times to the millisecond.
std::string webVtt(const std::vector<CueFrames>& cues, CueLanguage language, int fps);
