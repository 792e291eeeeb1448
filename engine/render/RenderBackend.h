#pragma once
// The platform backends of the render layer: the SDL/OpenGL window and the null backend of
// headless runs. Both pump input (SDL events or nothing, then the input script and the touch
// controls), update the visibility groups and take screenshot requests; only the window draws.
//
//   std::string error;
//   auto backend = engine::CreateRenderBackend(settings, error);
//   if (!backend) { print error; exit non-zero; }
//   engine.SetBackend(backend.get());
#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchControls.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct GraphicsSettings {
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool headless = false;
    bool resizable = true;
    bool fullScreen = false;
    std::string title = "Kestrovan";
};

// Pixels of a captured frame, RGBA, top row first.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    Color32 Pixel(int x, int y) const;  // x from the left, y from the top
};

class RenderBackend : public PlatformBackend {
public:
    RenderBackend();
    ~RenderBackend() override;

    virtual bool isHeadless() const = 0;

    // Plays from the next frame, timed by the unscaled clock.
    void SetInputScript(InputScript script);
    const InputScriptPlayer* inputScript() const { return script_ ? &*script_ : nullptr; }
    TouchControls touchControls;

    // Reads back the frame at the next Present and writes it as PNG (creating folders). The
    // null backend has nothing to read: it logs a warning and writes nothing.
    void RequestScreenshot(std::filesystem::path path);
    // The last frame read back (also without a file), for tests.
    void RequestCapture();
    const std::optional<CapturedImage>& lastCapture() const { return capture_; }
    // Files written by screenshots so far.
    int screenshotsWritten() const { return screenshotsWritten_; }

    // The live backend, or null.
    static RenderBackend* Current();

protected:
    // Input::NewFrame, before the platform's events.
    void BeginInput();
    // Script, touch controls and axes, after the platform's events.
    void FinishInput();
    // Every visibility group against its camera (or the main camera).
    void UpdateVisibility();
    bool captureRequested() const { return captureRequested_; }
    // Called with the pixels read back at Present; writes the pending file.
    void DeliverCapture(CapturedImage image);
    void DropCaptureRequest(const char* why);

private:
    std::optional<InputScriptPlayer> script_;
    double scriptStart_ = 0.0;
    bool scriptStarted_ = false;
    std::optional<std::filesystem::path> screenshotPath_;
    bool captureRequested_ = false;
    std::optional<CapturedImage> capture_;
    int screenshotsWritten_ = 0;
};

// The window backend, or the null backend when `settings.headless`. Null with `error` set when
// no window can be made; with no display at all the error is NoDisplayMessage().
std::unique_ptr<RenderBackend> CreateRenderBackend(const GraphicsSettings& settings, std::string& error);

// "1280x720" (as `--size` takes it) into width and height; nothing for other text or sizes
// outside 1..16384.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

// True when a window could be opened here (an X11 or Wayland display is named).
bool HasDisplay();
// "no display found: set DISPLAY or run with --headless"
const std::string& NoDisplayMessage();
// The line the game prints before it exits non-zero, or nothing when it can start.
std::optional<std::string> StartupDisplayProblem(bool headless);

// Screenshot request of the running backend (none: logged and ignored).
class ScreenCapture {
public:
    static void CaptureScreenshot(const std::filesystem::path& path);
};

}  // namespace engine
