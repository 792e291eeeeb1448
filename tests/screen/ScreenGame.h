#pragma once
// The real game in a window for the screen tests: under Xvfb when no display is set, on a fresh
// data folder, with its pictures, log, script and report kept in the build tree (build/screen)
// for a person to look at.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "app/GameRun.h"

namespace Kestrovan::Testing {

class ScreenGame {
public:
    // Run's result when there is no display and no xvfb-run to make one.
    static constexpr int NoDisplay = -2;

    ScreenGame() : out(std::filesystem::path(KV_BUILD_DIR) / "screen") {
        std::filesystem::create_directories(out);
    }

    // Runs the game named `name` with the arguments (paths and numbers the test made, quoted by
    // it) on the data folder of that name, emptied first unless `keepData`; its exit code.
    int Run(const std::string& name, const std::string& arguments, bool keepData = false) const {
        if (!CanShow()) return NoDisplay;
        const char* display = std::getenv("DISPLAY");
        const std::string wrapper =
            display == nullptr || *display == '\0' ? "xvfb-run -a -s '-screen 0 1280x720x24' " : "";
        // The sanitizer build reports the display libraries' own caches as leaks.
        std::string environment = "timeout 900 ";
        if (std::getenv("LSAN_OPTIONS") == nullptr)
            environment = "LSAN_OPTIONS='suppressions=" KV_SOURCE_DIR "/tests/lsan.supp' " + environment;
        if (!keepData) std::filesystem::remove_all(Data(name));
        const GameRunResult result = RunGame(arguments + " --data '" + Data(name).string() + "'",
                                             out / (name + ".log"), environment + wrapper);
        return result.exitCode;
    }

    // A display is set, or xvfb-run can make one.
    static bool CanShow() {
        const char* display = std::getenv("DISPLAY");
        return (display != nullptr && *display != '\0') ||
               std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
    }

    // The same with the script text as its input (kept as name.txt) and a report (name.json).
    int RunScript(const std::string& name, const std::string& script, const std::string& arguments,
                  bool keepData = false) const {
        std::ofstream(Script(name)) << script;
        std::filesystem::remove(ReportFile(name));
        return Run(name,
                   arguments + " --input '" + Script(name).string() + "' --report '" +
                       ReportFile(name).string() + "'",
                   keepData);
    }

    // The last lines of the run's output, for a failure message.
    std::string Log(const std::string& name) const {
        const std::string text = ReadText(out / (name + ".log"));
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }

    nlohmann::json Report(const std::string& name) const { return ReadJson(ReportFile(name)); }

    std::filesystem::path Picture(const std::string& name) const { return out / (name + ".png"); }
    std::filesystem::path Data(const std::string& name) const { return out / (name + "_data"); }
    std::filesystem::path Script(const std::string& name) const { return out / (name + ".txt"); }
    std::filesystem::path ReportFile(const std::string& name) const { return out / (name + ".json"); }

    const std::filesystem::path out;
};

}  // namespace Kestrovan::Testing
