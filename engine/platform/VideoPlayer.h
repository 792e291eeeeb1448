#pragma once
// Plays a video file kept on disk into RGBA frames, on the player's own "Video" thread: Prepare
// opens the file and decodes its first frame there, and once prepared the frames come due by
// their presentation times after Play (looping when isLooping). The main thread takes the newest
// frame each frame it draws. The file is untrusted (a download): only local files are read (no
// network or other protocol), only the MP4/QuickTime and Matroska/WebM containers and the H.264,
// MPEG-4, VP8, VP9 and AV1 decoders are used, and a picture larger than MaxSide on either side
// is refused. A failure is one error text; nothing is shown. Every call is main thread only.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class VideoPlayer {
public:
    static constexpr int MaxSide = 1024;
    // Tests only: seconds the worker waits before it opens the file, so a video that takes too
    // long to prepare can be shown. Stop ends the wait.
    static inline double prepareDelayForTests = 0.0;

    struct Frame {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;  // top row first
        std::int64_t number = -1;        // frames decoded before it since Prepare
    };

    bool isLooping = true;
    // Starts playing as soon as it is prepared.
    bool playOnPrepare = true;

    VideoPlayer() = default;
    ~VideoPlayer() { Stop(); }
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Opens the file on the worker (a running one is stopped first).
    void Prepare(const std::filesystem::path& file);
    bool isPrepared() const { return prepared.load(); }
    bool isPlaying() const { return playing.load(); }
    bool failed() const { return hasFailed.load(); }
    // Why it failed; empty while it has not.
    std::string error() const;
    void Play();
    // Ends the worker; the last frame taken stays the caller's.
    void Stop();

    // Copies the newest frame into out when it is newer than out's; false otherwise.
    bool TakeFrame(Frame& out) const;

private:
    void Work(std::filesystem::path file);
    void Fail(const std::string& why);
    void Publish(int width, int height, const std::uint8_t* rgba, int stride);
    // Waits until the time point or a stop; false on a stop.
    bool WaitUntil(std::chrono::steady_clock::time_point due);

    std::thread worker;
    std::atomic<bool> stopping{false};
    std::atomic<bool> prepared{false};
    std::atomic<bool> playing{false};
    std::atomic<bool> hasFailed{false};
    mutable std::mutex lock;  // guards latest, problem and the wake-up
    std::condition_variable wake;
    Frame latest;
    std::string problem;
    std::int64_t decoded = 0;  // the worker's own
};

}  // namespace engine
