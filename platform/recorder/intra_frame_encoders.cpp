/*
 * Spreads frames over worker threads in turn and hands the packets back in the order the frames
 * came. encode() queues a frame and writeReady() collects, each picking its worker by a running
 * count modulo the number of workers, so no packet needs a number. One mutex guards the queues,
 * while encoding and writing run outside it. The two counts belong to the calling thread alone and
 * need no lock.
 */
#include "platform/recorder/intra_frame_encoders.h"

#include "platform/recorder/video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
}

#include <cstddef>
#include <utility>

namespace {

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

}  // namespace

// The list must not be empty, since encode() takes a remainder by its size. Each thread keeps a
// reference to its Worker, which stays in place until the destructor has joined it.
IntraFrameEncoders::IntraFrameEncoders(const std::vector<AVCodecContext*>& encoders) {
    for (AVCodecContext* codec : encoders) {
        auto worker = std::make_unique<Worker>();
        worker->codec = codec;
        workers_.push_back(std::move(worker));
    }
    for (const std::unique_ptr<Worker>& worker : workers_) {
        worker->thread = std::thread([this, &w = *worker] { run(w); });
    }
}

IntraFrameEncoders::~IntraFrameEncoders() {
    {
        // Set under the mutex, so that a worker between its check and its wait cannot miss the
        // wake-up.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    for (const std::unique_ptr<Worker>& worker : workers_) {
        worker->wake.notify_one();
    }
    for (const std::unique_ptr<Worker>& worker : workers_) {
        // The join comes before any freeing, as the thread may still be inside the codec.
        worker->thread.join();
        for (AVFrame* frame : worker->frames) {
            av_frame_free(&frame);
        }
        for (AVPacket* packet : worker->packets) {
            av_packet_free(&packet);
        }
        avcodec_free_context(&worker->codec);
    }
}

void IntraFrameEncoders::run(Worker& worker) {
    for (;;) {
        AVFrame* frame = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            worker.wake.wait(lock, [&] { return !worker.frames.empty() || stopping_; });
            // Tested before the queue is looked at: frames still waiting are dropped, so finish()
            // must run first if their packets are wanted.
            if (stopping_) {
                return;
            }
            frame = worker.frames.front();
            worker.frames.pop_front();
        }
        std::string failure;
        std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
        int result = packet ? avcodec_send_frame(worker.codec, frame) : AVERROR(ENOMEM);
        av_frame_free(&frame);
        if (result >= 0) {
            // An intra-only encoder gives each frame's packet at once.
            result = avcodec_receive_packet(worker.codec, packet.get());
        }
        if (result < 0) {
            failure = std::string("encode ") + worker.codec->codec->name + ": " + avError(result);
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (failure.empty()) {
                worker.packets.push_back(packet.release());
            } else if (worker.failure.empty()) {
                worker.failure = failure;
            }
        }
        // Only the calling thread ever waits here, and it goes back to sleep if the packet was
        // another worker's.
        packetReady_.notify_one();
    }
}

void IntraFrameEncoders::encode(AVFrame* frame, const Write& write) {
    Worker& worker = *workers_[static_cast<std::size_t>(submitted_) % workers_.size()];
    {
        std::lock_guard<std::mutex> lock(mutex_);
        worker.frames.push_back(frame);
    }
    ++submitted_;
    worker.wake.notify_one();
    // Two frames for each encoder keep them all busy.
    writeReady(write, 2 * static_cast<std::int64_t>(workers_.size()));
}

void IntraFrameEncoders::finish(const Write& write) {
    writeReady(write, 0);
}

void IntraFrameEncoders::writeReady(const Write& write, std::int64_t inFlight) {
    while (written_ < submitted_) {
        Worker& next = *workers_[static_cast<std::size_t>(written_) % workers_.size()];
        std::unique_ptr<AVPacket, PacketFree> packet;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // With 4 workers encode() passes 8: at 9 submitted and 0 written this waits for the
            // oldest frame, at 8 it takes only what is ready. finish() passes 0 and so waits until
            // both counts meet.
            if (submitted_ - written_ > inFlight) {
                packetReady_.wait(lock,
                                  [&] { return !next.packets.empty() || !next.failure.empty(); });
            }
            if (next.packets.empty()) {
                if (!next.failure.empty()) {
                    throw RecordingError(next.failure);
                }
                return;
            }
            packet.reset(next.packets.front());
            next.packets.pop_front();
        }
        // Counted before the write because the packet has already left its queue, even if write
        // throws. It is freed at the end of this pass, so write must not keep the pointer.
        ++written_;
        write(packet.get());
    }
}
