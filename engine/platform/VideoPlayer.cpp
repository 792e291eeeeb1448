/*
 * Decodes one video file on a worker thread and leaves the newest picture where the main thread
 * can copy it. Prepare starts Work, which opens the file, publishes the first picture and then
 * sleeps until Play or Stop; after that it decodes each picture ahead of its time, waits for that
 * time and publishes it. `lock` covers the shared picture and the error text, while atomic flags
 * carry the state. Stop gets through to the worker in two ways: the condition variable ends its
 * waits, and the interrupt callback ends file reads that block.
 */
#include "engine/platform/VideoPlayer.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

// Demuxer names as FFmpeg matches them against its own comma lists.
constexpr const char* Containers = "mov,matroska";
constexpr const char* Decoders = "h264,mpeg4,vp8,vp9,libvpx,libvpx-vp9,av1,libdav1d,libaom-av1";

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg calls this while it reads and gives up when it returns 1. The pointer must be the
// player's `stopping` flag, as set on the format context.
int Interrupted(void* stopping) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

struct CloseInput {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct FreeCodec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct FreeScaler {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// Both ends count: 1 and 1024 pass, 0 and 1025 do not. The largest picture therefore takes 1024 x
// 1024 x 4 = 4,194,304 bytes as RGBA.
bool Fits(int width, int height) {
    return width > 0 && height > 0 && width <= VideoPlayer::MaxSide && height <= VideoPlayer::MaxSide;
}

}  // namespace

void VideoPlayer::Prepare(const std::filesystem::path& file) {
    // The old worker has to be joined before the resets below, since it writes the same flags and
    // uses `decoded` without the lock.
    Stop();
    stopping = false;
    prepared = false;
    playing = false;
    hasFailed = false;
    {
        std::lock_guard guard(lock);
        problem.clear();
        latest = Frame{};
    }
    decoded = 0;
    worker = std::thread([this, file] { Work(file); });
}

std::string VideoPlayer::error() const {
    std::lock_guard guard(lock);
    return problem;
}

void VideoPlayer::Play() {
    {
        // Set under the lock so that the change cannot fall between the worker's look at the flag
        // and its sleep, where the wake-up would be lost. Stop does the same for `stopping`.
        std::lock_guard guard(lock);
        playing = true;
    }
    wake.notify_all();
}

void VideoPlayer::Stop() {
    if (!worker.joinable()) return;
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    wake.notify_all();
    // A worker that ended by itself is still joinable and is collected here too. `latest` is left
    // alone, so its picture can still be taken.
    worker.join();
    playing = false;
}

// Pictures are skipped, not queued: if `out` holds number 5 and the newest is 8, then 6 and 7 are
// never seen. Numbers start from 0 again after Prepare, so `out` should then be a new Frame, whose
// -1 is below them all.
bool VideoPlayer::TakeFrame(Frame& out) const {
    std::lock_guard guard(lock);
    if (latest.number <= out.number) return false;
    out = latest;
    return true;
}

void VideoPlayer::Fail(const std::string& why) {
    std::lock_guard guard(lock);
    problem = why;
    // Raised after the text is stored, so whoever sees failed() also gets the reason from error().
    hasFailed = true;
}

void VideoPlayer::Publish(int width, int height, const std::uint8_t* rgba, int stride) {
    std::lock_guard guard(lock);
    latest.width = width;
    latest.height = height;
    latest.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        std::copy_n(rgba + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(width) * 4,
                    latest.rgba.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
    }
    // The first picture gets 0, and the count runs on through every loop of the video, so a later
    // picture has the higher number.
    latest.number = decoded++;
}

// A time already past returns at once, so a late picture is shown without delay. A wake-up from
// Play does not end the wait, because the condition looks at `stopping` alone.
bool VideoPlayer::WaitUntil(std::chrono::steady_clock::time_point due) {
    std::unique_lock guard(lock);
    return !wake.wait_until(guard, due, [this] { return stopping.load(); });
}

void VideoPlayer::Work(std::filesystem::path file) {
    pthread_setname_np(pthread_self(), "Video");
    // Both options are read once per Prepare; a change made after this counts from the next one.
    const bool loop = isLooping;
    const bool playAtOnce = playOnPrepare;
    if (prepareDelayForTests > 0.0 && !WaitUntil(std::chrono::steady_clock::now() +
                                                 std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                     std::chrono::duration<double>(prepareDelayForTests))))
        return;
    // A file on disk, never an address.
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing)) {
        Fail(fmt::format("{} is not a file", file.string()));
        return;
    }

    // Allocated by hand because the interrupt callback must be in place before the open. When the
    // open fails, FFmpeg frees this context itself, so the owning pointer takes it only after
    // success.
    AVFormatContext* opened = avformat_alloc_context();
    if (opened == nullptr) {
        Fail("out of memory");
        return;
    }
    opened->interrupt_callback = {&Interrupted, &stopping};
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", Containers, 0);
    int result = avformat_open_input(&opened, file.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        Fail("it is not a video it plays (" + AvError(result) + ")");
        return;
    }
    const std::unique_ptr<AVFormatContext, CloseInput> format(opened);
    if ((result = avformat_find_stream_info(format.get(), nullptr)) < 0) {
        Fail("its streams do not read (" + AvError(result) + ")");
        return;
    }
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream < 0 || codec == nullptr) {
        Fail("it holds no video it plays");
        return;
    }
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    if (!Fits(parameters->width, parameters->height)) {
        Fail(fmt::format("its picture of {} x {} is not within {} x {}", parameters->width,
                         parameters->height, MaxSide, MaxSide));
        return;
    }
    const std::unique_ptr<AVCodecContext, FreeCodec> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), parameters) < 0) {
        Fail("its codec does not set up");
        return;
    }
    AVDictionary* codecOptions = nullptr;
    av_dict_set(&codecOptions, "codec_whitelist", Decoders, 0);
    result = avcodec_open2(decoder.get(), codec, &codecOptions);
    av_dict_free(&codecOptions);
    if (result < 0) {
        Fail(fmt::format("its codec {} is not one it plays", codec->name));
        return;
    }

    const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
    const std::unique_ptr<AVFrame, FreeFrame> frame(av_frame_alloc());
    std::unique_ptr<SwsContext, FreeScaler> scaler;
    std::vector<std::uint8_t> rgba;
    // 1: a frame is in `frame`; 0: the end; below 0: an error.
    auto next = [&]() -> int {
        while (!stopping) {
            // The decoder is asked before the file is read, because one packet may give no picture
            // or several. EAGAIN means that it needs another packet.
            int r = avcodec_receive_frame(decoder.get(), frame.get());
            if (r == 0) return 1;
            if (r == AVERROR_EOF) return 0;
            if (r != AVERROR(EAGAIN)) return r;
            r = av_read_frame(format.get(), packet.get());
            if (r == AVERROR_EOF) {
                avcodec_send_packet(decoder.get(), nullptr);  // drain what the decoder holds
                continue;
            }
            if (r < 0) return r;
            // Packets of other streams, such as sound, are dropped.
            if (packet->stream_index == stream) r = avcodec_send_packet(decoder.get(), packet.get());
            av_packet_unref(packet.get());
            if (r < 0 && r != AVERROR(EAGAIN)) return r;
        }
        return 0;
    };
    auto show = [&]() -> bool {
        const int w = frame->width, h = frame->height;
        // Checked again for each picture, since the size can change within a stream and differ
        // from the one in the header.
        if (!Fits(w, h)) return false;
        // FFmpeg keeps the scaler when size and format are unchanged, and otherwise frees it and
        // makes another. Ownership is therefore released to the call and taken back from its
        // result.
        scaler.reset(sws_getCachedContext(scaler.release(), w, h, static_cast<AVPixelFormat>(frame->format),
                                          w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) return false;
        rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        std::uint8_t* planes[1] = {rgba.data()};
        const int strides[1] = {w * 4};
        sws_scale(scaler.get(), frame->data, frame->linesize, 0, h, planes, strides);
        Publish(w, h, rgba.data(), w * 4);
        return true;
    };
    const double timeBase = av_q2d(format->streams[stream]->time_base);
    // The time in seconds of the picture in `frame`: stamp 45000 with a time base of 1/90000 gives
    // 0.5. Without a stamp it is placed 0.04 s after the previous one.
    auto seconds = [&](double previous) {
        const std::int64_t stamp = frame->best_effort_timestamp;
        return stamp == AV_NOPTS_VALUE ? previous + 1.0 / 25.0 : static_cast<double>(stamp) * timeBase;
    };

    result = next();
    if (result <= 0 || !show()) {
        Fail(result < 0 ? "its first picture does not decode (" + AvError(result) + ")"
                        : "it holds no picture");
        return;
    }
    double shown = seconds(0.0);
    // Set once the first picture is published, so a caller that sees isPrepared() can take it.
    prepared = true;
    if (playAtOnce) playing = true;

    using Clock = std::chrono::steady_clock;
    Clock::time_point passStart{};
    double passFirst = shown;
    bool timing = false;
    while (!stopping) {
        {
            std::unique_lock guard(lock);
            wake.wait(guard, [this] { return stopping.load() || playing.load(); });
        }
        if (stopping) break;
        // The clock starts when playing does, so time spent waiting for Play does not count. Each
        // picture is timed from this start and not from the one before, so small delays do not add
        // up.
        if (!timing) {
            passStart = Clock::now();
            passFirst = shown;
            timing = true;
        }
        result = next();
        if (result == 0) {
            if (!loop || stopping) break;
            // From the start again, the next pass timed from its own first picture.
            av_seek_frame(format.get(), stream, 0, AVSEEK_FLAG_BACKWARD);
            // After its end the decoder accepts no more packets until it is flushed.
            avcodec_flush_buffers(decoder.get());
            timing = false;
            shown = 0.0;
            continue;
        }
        if (result < 0) {
            Fail("a picture does not decode (" + AvError(result) + ")");
            break;
        }
        const double at = seconds(shown);
        // With a first picture at 0.50 s, one at 0.75 s is due 0.25 s after the start of the pass.
        // One stamped before the first is due at once.
        const auto due = passStart + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(std::max(0.0, at - passFirst)));
        if (!WaitUntil(due)) break;
        if (!show()) {
            Fail("a picture is larger than the video");
            break;
        }
        shown = at;
    }
    playing = false;
}

}  // namespace engine
