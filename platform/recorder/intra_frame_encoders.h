#pragma once

// Encoders of one intra-only codec (FFV1 with every frame a key frame), each
// on a thread of its own, for a video whose frames are small: one encoder
// spreads so small a frame over its own threads poorly. Frame i goes to
// encoder i mod n, and the packets come back in frame order.
//
//   IntraFrameEncoders encoders(std::move(opened));
//   encoders.encode(frame, write);  // write gets the packets ready so far
//   encoders.finish(write);
//
// Called from one thread; write runs on it. Failures throw RecordingError.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

class IntraFrameEncoders {
  public:
    using Write = std::function<void(AVPacket* packet)>;

    // Takes the encoders, opened with the same settings and one thread each.
    explicit IntraFrameEncoders(const std::vector<AVCodecContext*>& encoders);
    ~IntraFrameEncoders();  // stops the threads and frees the encoders
    IntraFrameEncoders(const IntraFrameEncoders&) = delete;
    IntraFrameEncoders& operator=(const IntraFrameEncoders&) = delete;

    // Takes frame (and frees it) for encoding; first writes the packets that
    // are ready, waiting for them while too many frames are under way.
    void encode(AVFrame* frame, const Write& write);
    // Waits for every frame and writes its packet.
    void finish(const Write& write);

  private:
    struct Worker {
        AVCodecContext* codec = nullptr;
        std::deque<AVFrame*> frames;    // to encode, oldest first
        std::deque<AVPacket*> packets;  // encoded, oldest first
        std::string failure;            // why it stopped encoding
        std::condition_variable wake;   // a frame to encode, or the end
        std::thread thread;
    };

    void run(Worker& worker);
    // Writes the packets ready in frame order, while more than inFlight
    // frames are under way waiting for the next one.
    void writeReady(const Write& write, std::int64_t inFlight);

    std::vector<std::unique_ptr<Worker>> workers_;
    std::mutex mutex_;  // guards the workers' queues and failures, and stopping_
    std::condition_variable packetReady_;
    bool stopping_ = false;
    std::int64_t submitted_ = 0;
    std::int64_t written_ = 0;
};
