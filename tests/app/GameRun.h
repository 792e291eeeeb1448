#pragma once
// Runs the real game binary on a temporary data folder: in the foreground to its end, or in the
// background so a test can kill it.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kestrovan::Testing {

struct GameRunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder under /tmp named from `prefix`; empty on failure.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "_XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

// Runs the binary to its end with the arguments (test-made paths and numbers, quoted by the
// caller). `environment` goes before the command, e.g. "env -u DISPLAY".
inline GameRunResult RunGame(const std::string& arguments, const std::filesystem::path& outputFile,
                             const std::string& environment = "") {
    const std::string command =
        environment + " '" KV_GAME_BINARY "' " + arguments + " > '" + outputFile.string() + "' 2>&1";
    GameRunResult result;
    const int status = std::system(command.c_str());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = ReadText(outputFile);
    return result;
}

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The input script `source` with every event moved by `shift` seconds, written to `target`.
// Returns the time of its first event (moved), or a negative number for a script without one.
inline double ShiftScript(const std::filesystem::path& source, double shift,
                          const std::filesystem::path& target) {
    std::ifstream in(source);
    std::ofstream out(target, std::ios::trunc);
    double first = -1.0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("t=", 0) == 0) {
            const std::size_t end = line.find(' ');
            const double at = std::stod(line.substr(2, end - 2)) + shift;
            if (first < 0.0) first = at;
            line = "t=" + std::to_string(at) + (end == std::string::npos ? "" : line.substr(end));
        }
        out << line << '\n';
    }
    return first;
}

// A scripted run whose input must come after the hand-over of control. How long the start area
// takes follows the machine's load, and input before the hand-over is ignored, so a run whose
// report (`play` returns it) shows the hand-over after the first event is played again, up to
// three times, with the script moved to four seconds past the hand-over it saw (and as many more
// frames). `play` gets the script to use and the frame count.
inline nlohmann::json PlayAfterControl(
    const std::filesystem::path& script, int frames, const std::filesystem::path& folder,
    const std::function<nlohmann::json(const std::filesystem::path&, int)>& play) {
    const std::filesystem::path moved = folder / ("moved_" + script.filename().string());
    double shift = 0.0;
    nlohmann::json report;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const double first = ShiftScript(script, shift, moved);
        report = play(moved, frames + static_cast<int>(shift * 60.0));
        const nlohmann::json* player =
            report.is_object() && report.contains("player") ? &report["player"] : nullptr;
        const bool known = player != nullptr && (*player)["controlAt"].is_number();
        if (known && (*player)["controlAt"].get<double>() < first) break;
        // Past the hand-over this run saw, or twice as late when it saw none.
        const double control = known ? (*player)["controlAt"].get<double>() : 2.0 * first;
        shift = std::max(shift, control + 4.0 - (first - shift));
    }
    return report;
}

// The game started in the background, its output going to a file; killed when dropped.
class BackgroundGame {
public:
    BackgroundGame(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile)
        : output(outputFile) {
        // Everything the child needs is made before the fork: it only opens, redirects and execs.
        std::string binary = KV_GAME_BINARY;
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv{binary.data()};
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::execv(binary.c_str(), argv.data());
            ::_exit(127);
        }
    }
    ~BackgroundGame() { Kill(); }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    // Waits until the output so far satisfies `matches`.
    bool WaitForOutput(const std::function<bool(const std::string&)>& matches, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (matches(ReadText(output))) return true;
            int status = 0;
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return matches(ReadText(output));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Waits for the game to end by itself; its exit code, or -1 when it had to be killed.
    int WaitForExit(std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        Kill();
        return -1;
    }
    // SIGTERM: the game quits through its normal path (it saves and writes its report).
    void Terminate() {
        if (pid > 0) ::kill(pid, SIGTERM);
    }
    // SIGKILL, the power cut: nothing of the game runs after it.
    void Kill() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
    std::string Output() const { return ReadText(output); }

private:
    std::filesystem::path output;
    pid_t pid = -1;
};

}  // namespace Kestrovan::Testing
