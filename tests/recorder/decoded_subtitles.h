#pragma once

// The subtitle streams of a video file as FFmpeg's demuxers and decoders read
// them back: each stream's facts and its events, the text of each as plain
// lines.

#include <string>
#include <vector>

struct SubtitleEvent {
    double start = 0;  // seconds
    double end = 0;
    std::string text;  // its lines, each ended by a line break
};

struct SubtitleStream {
    std::string codec;
    std::string language;
    bool isDefault = false;
    bool forced = false;
    std::vector<SubtitleEvent> events;  // those with text
};

std::vector<SubtitleStream> decodeSubtitles(const std::string& path);
