// The menu screens as they are drawn: the real game under a display, its screenshots checked at
// the layout's rectangles (within 8 pixels of their edges): the world list's faces and numbers
// from --menu, and the pause options inside a world, drawn without the quick bar.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BuildPaths.h"
#include "engine/render/Texture.h"
#include "scenes/MenuLayout.h"
#include "screens/GameLayout.h"

namespace {

namespace fs = std::filesystem;
using namespace Kestrovan::MenuLayout;

constexpr WindowSize Window{1280, 720};
constexpr float Margin = 8;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return (r + g + b) / 3; }
};

class Shot {
public:
    explicit Shot(const fs::path& file) : texture(engine::Texture2D::Load(file)) {}
    bool Loaded() const { return texture && texture->width() == 1280 && texture->height() == 720; }
    Rgb At(float x, float y) const {
        const engine::Color32 c = texture->GetPixel(static_cast<int>(x), static_cast<int>(y));
        return {c.r, c.g, c.b};
    }
    // The mean colour of the rectangle less the margin on every side.
    Rgb Mean(const ScreenRect& rect) const {
        long r = 0, g = 0, b = 0, n = 0;
        for (float y = rect.y + Margin; y < rect.y + rect.height - Margin; y += 2)
            for (float x = rect.x + Margin; x < rect.x + rect.width - Margin; x += 2, ++n) {
                const Rgb c = At(x, y);
                r += c.r, g += c.g, b += c.b;
            }
        return n == 0 ? Rgb{}
                      : Rgb{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
    // Pixels of the rectangle at least this bright: the light text of labels.
    int BrightPixels(const ScreenRect& rect, int brightness) const {
        int count = 0;
        for (float y = rect.y + Margin; y < rect.y + rect.height - Margin; ++y)
            for (float x = rect.x + Margin; x < rect.x + rect.width - Margin; ++x)
                count += At(x, y).Brightness() >= brightness ? 1 : 0;
        return count;
    }

private:
    std::shared_ptr<engine::Texture2D> texture;
};

bool Exists(const char* program) {
    const std::string probe = std::string("command -v ") + program + " > /dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

class MenuPicture : public ::testing::Test {
protected:
    void SetUp() override {
        out = fs::path(KV_BUILD_DIR) / "screen";
        fs::create_directories(out);
        data = out / "menu_data";
        fs::remove_all(data);
    }

    // Runs the game with the script; every argument is a path or number this test made.
    int RunGame(const std::string& name, const std::string& script, const std::string& arguments) {
        const fs::path input = out / (name + ".txt");
        std::ofstream(input) << script;
        log = out / (name + ".log");
        std::string wrapper;
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            if (!Exists("xvfb-run")) return -2;
            wrapper = "xvfb-run -a -s '-screen 0 1280x720x24' ";
        }
        std::string leaks;
        if (std::getenv("LSAN_OPTIONS") == nullptr)
            leaks = "LSAN_OPTIONS='suppressions=" KV_SOURCE_DIR "/tests/lsan.supp' ";
        const std::string command = leaks + "timeout 900 " + wrapper + "'" KV_GAME_BINARY "' " + arguments +
                                    " --size 1280x720 --data '" + data.string() + "' --input '" +
                                    input.string() + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const {
        std::ifstream file(log);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }
    static std::string ClickAt(double t, const ScreenRect& rect) {
        const auto x = std::to_string(static_cast<int>(rect.CentreX()));
        const auto y = std::to_string(static_cast<int>(rect.CentreY()));
        return "t=" + std::to_string(t) + " mouse at " + x + " " + y + "\nt=" + std::to_string(t + 0.05) +
               " mouse down 0\nt=" + std::to_string(t + 0.1) + " mouse up 0\n";
    }

    fs::path out, data, log;
};

TEST_F(MenuPicture, TheWorldListShowsFullAndEmptyFacesWithTheirNumbers) {
    // Two worlds: 0 and 2, so a full, an empty and a full entry lead the list.
    for (const int slot : {0, 2}) fs::create_directories(data / "Words" / ("world" + std::to_string(slot)));
    const fs::path shot = out / "menu_worlds.png";
    fs::remove(shot);
    const std::string script = ClickAt(1.0, MainMenuButton(Window, MenuButton::SinglePlayer)) +
                               "t=3.0 screenshot " + shot.string() + "\nt=3.5 quit\n";
    const int exitCode = RunGame("menu_worlds", script, "--menu");
    if (exitCode == -2) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(exitCode, 0) << Log();
    const Shot picture(shot);
    ASSERT_TRUE(picture.Loaded()) << "no screenshot; log in " << log;

    const bool full[] = {true, false, true, false, false};
    for (std::int32_t position = 0; position < WorldPageSize; ++position) {
        // Every entry: its face's number box, with the light digits of its number.
        EXPECT_GT(picture.BrightPixels(WorldEntryNumber(Window, position), 200), 20) << "entry " << position;
        // The full face has its bright name field; the empty one the dark slot behind a label.
        const ScreenRect name = WorldEntryName(Window, position);
        const Rgb field = picture.Mean({name.x + name.width - 60, name.y, 60, name.height});
        if (full[position])
            EXPECT_GT(field.Brightness(), 180) << "entry " << position;
        else
            EXPECT_LT(field.Brightness(), 110) << "entry " << position;
    }
}

TEST_F(MenuPicture, ThePauseOptionsShowTheirPanelAndHideTheQuickBar) {
    const fs::path before = out / "options_before.png";
    const fs::path shot = out / "options_game.png";
    fs::remove(before);
    fs::remove(shot);
    const std::string script = "t=12.0 screenshot " + before.string() +
                               "\nt=12.5 key down escape\nt=12.55 key up escape\nt=14.0 screenshot " +
                               shot.string() + "\nt=14.5 quit\n";
    const int exitCode = RunGame("options_game", script, "--slot 0 --seed 42");
    if (exitCode == -2) GTEST_SKIP() << "no display and no xvfb-run";
    ASSERT_EQ(exitCode, 0) << Log();
    const Shot hud(before);
    const Shot options(shot);
    ASSERT_TRUE(hud.Loaded() && options.Loaded()) << "no screenshots; log in " << log;

    // The panel: its light grey between the buttons (under the title, left of the buttons).
    const ScreenRect panel = OptionsPanel(Window);
    const Rgb inside = options.Mean({panel.x + 16, panel.y + panel.height - 40, 80, 30});
    EXPECT_GT(inside.Brightness(), 170);
    EXPECT_LT(std::abs(inside.r - inside.b), 20);
    const Rgb button = options.Mean(OptionsButtonRect(Window, OptionsButton::MainMenu));
    EXPECT_LT(button.Brightness(), inside.Brightness() - 30);

    // The quick bar's cells show before the options open, and not while they are open.
    const Kestrovan::Screens::HudLayout layout = Kestrovan::Screens::LayoutHud(1280, 720);
    int hidden = 0;
    for (const engine::Rect& cell : layout.cells) {
        const ScreenRect at{cell.x, 720 - cell.y - cell.height, cell.width, cell.height};
        const Rgb shown = hud.Mean(at);
        const Rgb now = options.Mean(at);
        hidden +=
            std::abs(shown.r - now.r) + std::abs(shown.g - now.g) + std::abs(shown.b - now.b) > 30 ? 1 : 0;
    }
    EXPECT_EQ(hidden, Kestrovan::Screens::QuickBarCells);
}

}  // namespace
