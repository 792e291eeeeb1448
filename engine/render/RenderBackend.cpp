/*
 * Shared half of the render backends: it feeds input, updates visibility groups, carries
 * screenshot requests through to a PNG file, and picks which backend to create. A backend
 * registers itself on construction, which lets ScreenCapture reach it through Current. Each frame
 * BeginInput comes before the platform's events and FinishInput after them, where the input script
 * may itself ask for a screenshot. A request only sets a flag and perhaps a path; DeliverCapture
 * or DropCaptureRequest later clears both.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Shader.h"

#include <fmt/format.h>
#include <stb_image_write.h>

#include <charconv>
#include <cstdlib>

namespace engine {
namespace {
RenderBackend* gCurrent = nullptr;

// The PNG writer hands over encoded bytes through this callback; appending keeps the result whole
// if they arrive in several pieces.
void WriteToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

Color32 CapturedImage::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Four bytes per pixel, rows packed without padding: in an image 4 wide, pixel (1, 2) starts
    // at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

RenderBackend::RenderBackend() {
    gCurrent = this;
    // Shaders that darken by time of day show full daylight until the game says otherwise.
    if (Shader::Globals().find("_TimeOfDay") == Shader::Globals().end())
        Shader::SetGlobalFloat("_TimeOfDay", 1.0f);
}

RenderBackend::~RenderBackend() {
    // A backend made later may already have taken the slot, and destroying the older one must not
    // unregister it.
    if (gCurrent == this) gCurrent = nullptr;
}

RenderBackend* RenderBackend::Current() {
    return gCurrent;
}

void RenderBackend::SetInputScript(InputScript script) {
    script_.emplace(std::move(script));
    scriptStarted_ = false;
}

void RenderBackend::BeginInput() {
    Input::NewFrame();
}

void RenderBackend::FinishInput() {
    if (script_) {
        // The clock starts at the first FinishInput after the script was set, so the script sees
        // time 0 then, however long the program has run.
        if (!scriptStarted_) scriptStart_ = Time::unscaledTime, scriptStarted_ = true;
        script_->Update(Time::unscaledTime - scriptStart_);
        if (auto shot = script_->TakeScreenshot()) RequestScreenshot(std::move(*shot));
    }
    touchControls.Update();
    Input::UpdateAxes(Time::unscaledDeltaTime);
}

void RenderBackend::UpdateVisibility() {
    Camera* mainCamera = nullptr;
    bool mainLooked = false;
    // Copy: a callback may make or dispose groups.
    auto groups = CullingGroup::All();
    for (CullingGroup* g : groups) {
        // A callback run for an earlier group may have disposed this one while it was still in the
        // copied list.
        if (g->disposed()) continue;
        Camera* cam = g->targetCamera;
        if (!cam) {
            // Looked up at most once per call, and only if some group has no camera of its own;
            // the flag also remembers a null result.
            if (!mainLooked) mainCamera = Camera::main(), mainLooked = true;
            cam = mainCamera;
        }
        if (cam) g->Update(cam->view().frustum());
    }
}

void RenderBackend::RequestScreenshot(std::filesystem::path path) {
    // Only one path is held, so a second request before the frame is delivered replaces the first.
    screenshotPath_ = std::move(path);
    captureRequested_ = true;
}

void RenderBackend::RequestCapture() {
    captureRequested_ = true;
}

void RenderBackend::DropCaptureRequest(const char* why) {
    if (screenshotPath_)
        Debug::LogWarning(fmt::format("Screenshot {} not taken: {}", screenshotPath_->string(), why));
    screenshotPath_.reset();
    captureRequested_ = false;
}

void RenderBackend::DeliverCapture(CapturedImage image) {
    captureRequested_ = false;
    if (screenshotPath_) {
        std::filesystem::path path = *screenshotPath_;
        // Cleared before encoding, so a failed write is logged once and not retried on the next
        // frame.
        screenshotPath_.reset();
        std::vector<std::uint8_t> png;
        int ok = stbi_write_png_to_func(WriteToVector, &png, image.width, image.height, 4, image.rgba.data(),
                                        image.width * 4);
        Status written = ok ? Files::WriteAllBytes(path, png) : Status::Failure("PNG encoding failed");
        if (written) {
            ++screenshotsWritten_;
            Debug::Log(fmt::format("Screenshot saved to {}", path.string()));
        } else {
            Debug::LogError(
                fmt::format("Screenshot {} could not be written: {}", path.string(), written.error()));
        }
    }
    // Moved last because the encoder reads the pixels above; the capture is kept even when the
    // file could not be written.
    capture_ = std::move(image);
}

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole piece must be digits: "1280x720x2" splits at the first x, parsing "720x2"
        // stops early, and the text is refused.
        return ec == std::errc() && end == s.data() + s.size() && out >= 1 && out <= 16384;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return std::nullopt;
    return std::pair{w, h};
}

const std::string& NoDisplayMessage() {
    static const std::string message = "no display found: set DISPLAY or run with --headless";
    return message;
}

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

std::optional<std::string> StartupDisplayProblem(bool headless) {
    if (headless || HasDisplay()) return std::nullopt;
    return NoDisplayMessage();
}

std::unique_ptr<RenderBackend> CreateRenderBackend(const GraphicsSettings& settings, std::string& error) {
    error.clear();
    // Tested before the display check, so headless runs start on machines without one.
    if (settings.headless) return std::make_unique<NullRenderBackend>(settings);
    if (auto problem = StartupDisplayProblem(false)) {
        error = *problem;
        return nullptr;
    }
    auto gl = GlBackend::Create(settings, error);
    if (!gl) return nullptr;
    return gl;
}

void ScreenCapture::CaptureScreenshot(const std::filesystem::path& path) {
    if (RenderBackend* b = RenderBackend::Current())
        b->RequestScreenshot(path);
    else
        Debug::LogWarning(fmt::format("Screenshot {} not taken: no render backend", path.string()));
}

}  // namespace engine
