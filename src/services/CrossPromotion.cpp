/*
 * Carries one promotion from remote settings through download and checks to a clickable picture on
 * the screen. Update drives the waiting, preparing and shown states, while the download's callback
 * moves a loading panel on to the picture or the video path. Failures in Begin, in the callbacks
 * and in Update end in Reject, which records the reason and hides the panel. Every state change
 * goes through SetState, which also rewrites a report shared by all panels.
 */
#include "services/CrossPromotion.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/UrlPolicy.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Overlay.h"
#include "engine/render/Screen.h"
#include "services/PromotionPicture.h"

namespace Kestrovan {
namespace {

// Lives in a function so that it outlasts any panel; it reads "none" until a panel first sets a
// state.
nlohmann::json& LastReport() {
    static nlohmann::json report = {{"state", "none"}, {"source", ""}, {"rejected", nullptr}};
    return report;
}

const char* StateName(CrossPromotion::State state) {
    switch (state) {
        case CrossPromotion::State::Waiting:
            return "waiting";
        case CrossPromotion::State::Loading:
            return "loading";
        case CrossPromotion::State::Preparing:
            return "preparing";
        case CrossPromotion::State::Shown:
            return "shown";
        case CrossPromotion::State::Hidden:
            return "hidden";
    }
    return "hidden";
}

// The picture in the middle of the screen, at most 60% of it, and the close box at its corner.
engine::Rect PictureRect(float width, float height) {
    // The leading 1 keeps small pictures from being enlarged. On a 1000 by 500 screen an 800 by
    // 600 picture gives min(1, 0.75, 0.5) = 0.5, so it is drawn 400 by 300 with its origin at
    // (300, 100).
    const float scale =
        std::min({1.0f, 0.6f * engine::Screen::width / width, 0.6f * engine::Screen::height / height});
    const float w = width * scale;
    const float h = height * scale;
    return {(engine::Screen::width - w) * 0.5f, (engine::Screen::height - h) * 0.5f, w, h};
}

// Lies inside the picture, at the corner with the largest x and y: a picture at (300, 100) sized
// 400 by 300 has its box at (676, 376).
engine::Rect CloseRect(const engine::Rect& picture) {
    return {picture.x + picture.width - 24.0f, picture.y + picture.height - 24.0f, 24.0f, 24.0f};
}

bool Inside(const engine::Rect& rect, const engine::Vector3& point) {
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y &&
           point.y < rect.y + rect.height;
}

}  // namespace

nlohmann::json CrossPromotion::Report() {
    return LastReport();
}

// The report copies promoUrl and rejection as they are now, so both have to be set before this
// call.
void CrossPromotion::SetState(State state) {
    current = state;
    LastReport() = {{"state", StateName(state)},
                    {"source", promoUrl},
                    {"rejected", rejection.empty() ? nlohmann::json(nullptr) : nlohmann::json(rejection)}};
}

void CrossPromotion::Start() {
    // The callback only refreshes the fields. Leaving the Waiting state is up to the check below
    // and to Update, which poll pending().
    subscription = engine::RemoteSettings::Subscribe([this] { ReadPromotionSettings(); });
    SetState(State::Waiting);
    waitingSince = std::chrono::steady_clock::now();
    if (!engine::RemoteSettings::pending()) Begin();
}

void CrossPromotion::ReadPromotionSettings() {
    promoUrl = engine::RemoteSettings::GetString("promourl");
    appUrl = engine::RemoteSettings::GetString("appurl");
    active = engine::RemoteSettings::GetBool("active");
    _isVideo = engine::RemoteSettings::GetBool("video");
}

// Each way out leaves the Waiting state, so Update does not call this a second time.
void CrossPromotion::Begin() {
    ReadPromotionSettings();
    // Being switched off is not a failure: the panel hides with no rejection in the report.
    if (!active) {
        SetState(State::Hidden);
        return;
    }
    if (auto problem = engine::UrlPolicy::Problem(promoUrl)) {
        Reject(fmt::format("promotion address refused: {}", *problem));
        return;
    }
    const std::size_t cap = _isVideo ? engine::WebRequest::VideoCap : engine::WebRequest::PictureCap;
    download = engine::WebRequest::Get(promoUrl, cap, [this](const engine::WebRequest& done) {
        if (_isVideo) {
            VideoArrived(done);
        } else {
            PictureArrived(done);
        }
    });
    // A request can come back already failed, and then the panel must not enter Loading, a state
    // Update has no timeout for.
    if (download->state() == engine::WebRequest::State::Failed) {
        Reject(fmt::format("download not started: {}", download->error()));
        return;
    }
    SetState(State::Loading);
}

void CrossPromotion::Update() {
    // Unscaled, so a paused game does not stop the video's time limit.
    const float dt = engine::Time::unscaledDeltaTime;
    if (current == State::Waiting) {
        // Real time: the fetch runs on the web worker whatever the frames do.
        const auto waiting =
            std::chrono::duration<float>(std::chrono::steady_clock::now() - waitingSince).count();
        // After the longest wait Begin runs with whatever values the settings hold by then.
        if (!engine::RemoteSettings::pending() || waiting > SettingsWaitSeconds) Begin();
    } else if (current == State::Preparing) {
        waited += dt;
        // Failure is tested first and the time limit last, so a video that becomes ready in the
        // very frame the limit passes is still shown.
        if (_videoPlayer.failed()) {
            Reject("video refused: " + _videoPlayer.error());
        } else if (_videoPlayer.isPrepared()) {
            ShowVideoFrame();
            SetState(State::Shown);
        } else if (waited > VideoPrepareSeconds) {
            // Reject changes only the state and the report, so the player has to be stopped here.
            _videoPlayer.Stop();
            Reject("the video was not ready within 10 seconds");
        }
    } else if (current == State::Shown) {
        if (_rawImage) ShowVideoFrame();
        const std::optional<engine::Rect> shown = ShownRect();
        // No rectangle means nothing is drawn yet, such as a video without its first frame; keys
        // and clicks are then ignored.
        if (!shown) return;
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
            HideCrossPromotion();
        } else if (engine::Input::GetMouseButtonDown(0)) {
            const engine::Rect picture = *shown;
            const engine::Vector3 mouse = engine::Input::mousePosition();
            // The box overlaps the picture, so it is tested first; otherwise a click on it would
            // open the application.
            if (Inside(CloseRect(picture), mouse)) {
                HideCrossPromotion();
            } else if (Inside(picture, mouse)) {
                OpenApp();
            }
        }
    }
}

void CrossPromotion::PictureArrived(const engine::WebRequest& done) {
    if (done.state() != engine::WebRequest::State::Done) {
        Reject(fmt::format("download failed: {}", done.error()));
        return;
    }
    // Status, content type and body are checked before any decoding is tried.
    if (auto problem = PromotionPicture::Problem(done.status(), done.contentType(), done.body(),
                                                 engine::WebRequest::PictureCap)) {
        Reject(fmt::format("picture refused: {}", *problem));
        return;
    }
    std::optional<PromotionPicture> picture = PromotionPicture::Decode(done.body());
    if (!picture) {
        Reject("picture refused: it does not decode");
        return;
    }
    auto texture = std::make_shared<engine::Texture2D>(picture->width, picture->height);
    texture->SetPixels(picture->rgba);
    texture->Apply();
    // The whole picture, pivoted on its centre.
    _appImage = engine::Sprite::Create(
        texture,
        engine::Rect(0.0f, 0.0f, static_cast<float>(picture->width), static_cast<float>(picture->height)),
        {0.5f, 0.5f});
    // The pixels now live in the sprite's texture, so the request can go; nothing after this reads
    // it.
    download.reset();
    SetState(State::Shown);
}

void CrossPromotion::VideoArrived(const engine::WebRequest& done) {
    if (done.state() != engine::WebRequest::State::Done) {
        Reject(fmt::format("download failed: {}", done.error()));
        return;
    }
    // Drops parameters: "video/mp4; codecs=x" becomes "video/mp4". With no semicolon, find gives
    // npos and the whole text is kept.
    const std::string type = done.contentType().substr(0, done.contentType().find(';'));
    // Searching backwards from position 0 makes rfind a test for the prefix.
    if (done.status() != 200 || type.rfind("video/", 0) != 0) {
        Reject(fmt::format("video refused: status {}, content type \"{}\"", done.status(), type));
        return;
    }
    // Kept as data only: never run, never handed to another program.
    videoFile = engine::Application::persistentDataPath() + "/promotion.video";
    std::ofstream out(videoFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(done.body().data()),
              static_cast<std::streamsize>(done.body().size()));
    // One test covers both a file that did not open and a write that failed, since either leaves
    // the stream in a failed state.
    if (!out) {
        Reject("video refused: it could not be stored");
        return;
    }
    // Closed before Prepare so that the buffered end of the video is on disk when the player opens
    // it.
    out.close();
    download.reset();
    // The limit counts from here, not from the start of the download.
    waited = 0.0f;
    // Played from the file, once it is prepared.
    _videoPlayer.Prepare(videoFile);
    SetState(State::Preparing);
}

// With no new frame the last texture stays on screen. The texture is reused from frame to frame
// and replaced only when the frame size changes.
void CrossPromotion::ShowVideoFrame() {
    if (!_videoPlayer.TakeFrame(videoFrame)) return;
    if (!_rawImage || _rawImage->width() != videoFrame.width || _rawImage->height() != videoFrame.height)
        _rawImage = std::make_shared<engine::Texture2D>(videoFrame.width, videoFrame.height);
    _rawImage->SetPixels(videoFrame.rgba);
    _rawImage->Apply();
}

// Shared by Update and OnGUI, so clicks are tested against exactly the area that is drawn.
std::optional<engine::Rect> CrossPromotion::ShownRect() const {
    if (current != State::Shown) return std::nullopt;
    if (_appImage) return PictureRect(_appImage->rect.width, _appImage->rect.height);
    if (_rawImage)
        return PictureRect(static_cast<float>(_rawImage->width()), static_cast<float>(_rawImage->height()));
    return std::nullopt;
}

// The reason is stored before SetState, which copies it into the report. The object itself stays
// active, but Update and OnGUI do nothing in the Hidden state.
void CrossPromotion::Reject(const std::string& why) {
    rejection = why;
    engine::Debug::LogWarning("Cross-promotion hidden: " + why);
    SetState(State::Hidden);
}

void CrossPromotion::OnGUI() {
    const std::optional<engine::Rect> shown = ShownRect();
    if (!shown) return;
    const engine::Rect picture = *shown;
    if (_appImage) {
        engine::Overlay::DrawSprite(*_appImage, picture);
    } else {
        engine::Overlay::DrawTexture(picture, _rawImage);
    }
    // Drawn after the picture so that it lies on top.
    const engine::Rect close = CloseRect(picture);
    engine::Overlay::DrawRect(close, engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
    engine::Overlay::DrawText({close.x + 7.0f, close.y + 20.0f}, "X");
}

void CrossPromotion::OpenApp() {
    engine::OpenUrl::Open(appUrl);
}

void CrossPromotion::HideCrossPromotion() {
    _videoPlayer.Stop();
    if (download) download->Abort();
    download.reset();
    SetState(State::Hidden);
    gameObject().SetActive(false);
}

// The settings callback and the download callback both hold this object, so both are cut off
// before it goes. The state is not touched, which leaves the last report as it was.
void CrossPromotion::OnDestroy() {
    if (subscription) engine::RemoteSettings::Unsubscribe(*subscription);
    subscription.reset();
    _videoPlayer.Stop();
    if (download) download->Abort();
    download.reset();
}

}  // namespace Kestrovan
