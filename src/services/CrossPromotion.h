#pragma once
// A panel that advertises another application, from the remote settings "promourl", "appurl",
// "active" and "video" (all four read every time; an update only refreshes them). It shows
// only once its picture passed every check; a video is downloaded and played from the file,
// never streamed, and one not prepared within 10 seconds gives up. Every failure is one log
// line and a hidden panel. A click on the picture opens "appurl"; the close button (or
// Escape) hides the panel and stops its download. Main thread only.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
class WebRequest;
}

namespace Kestrovan {

class CrossPromotion : public engine::Component {
public:
    static constexpr float VideoPrepareSeconds = 10.0f;
    // Longest wait for the remote settings before the panel reads them anyway.
    static constexpr float SettingsWaitSeconds = 20.0f;

    enum class State { Waiting, Loading, Preparing, Shown, Hidden };

    std::string promoUrl;
    std::string appUrl;
    bool active = true;
    bool _isVideo = false;
    // The picture once it passed the checks.
    std::optional<engine::Sprite> _appImage;
    // The video's pictures, once it is prepared.
    std::shared_ptr<engine::Texture2D> _rawImage;
    engine::VideoPlayer _videoPlayer;
    // Where a downloaded video is kept.
    std::string videoFile;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    void OpenApp();
    void HideCrossPromotion();

    State state() const { return current; }
    const std::string& rejected() const { return rejection; }
    // {state, source, rejected} of the latest panel, kept after it is gone.
    static nlohmann::json Report();

private:
    void ReadPromotionSettings();
    void Begin();
    void PictureArrived(const engine::WebRequest& download);
    void VideoArrived(const engine::WebRequest& download);
    void ShowVideoFrame();
    // Where the picture or the video goes on the screen; empty while neither is shown.
    std::optional<engine::Rect> ShownRect() const;
    void Reject(const std::string& why);
    void SetState(State state);

    State current = State::Waiting;
    std::string rejection;
    std::optional<engine::RemoteSettings::Token> subscription;
    std::shared_ptr<engine::WebRequest> download;
    engine::VideoPlayer::Frame videoFrame;
    std::chrono::steady_clock::time_point waitingSince;
    float waited = 0.0f;
};

}  // namespace Kestrovan
