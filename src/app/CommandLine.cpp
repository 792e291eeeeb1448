/*
 * Turns the program's arguments into LaunchOptions and decides whether a run begins in the menu or
 * in a world. Arguments with a rule of their own are checked as text while CLI11 parses, by
 * validators that return an empty string to accept and a message to refuse. Once the parse has
 * succeeded, a second pass converts the accepted strings and fills the optional fields of the
 * options that were given. The conversions do not check again, so a new numeric option needs its
 * validator as well as its line in that pass.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/render/RenderBackend.h"

namespace Kestrovan {

namespace {

// Window sizes the game accepts: below 64 pixels nothing can be seen; above, no display exists.
constexpr int MinWindowSide = 64;
constexpr int MaxWindowSide = 16384;

// Echoed bad values are cut to this, so a huge argument does not flood the terminal.
constexpr std::size_t MaxEchoLength = 40;

std::string Echo(const std::string& text) {
    return text.size() <= MaxEchoLength ? text : text.substr(0, MaxEchoLength) + "...";
}

// A whole number in [min, max], parsed into the option's own type.
template <class Int>
CLI::Validator WholeNumber(Int min, Int max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            // Parsed in 64 bits so that a number too big for the option's type can still be
            // compared with the limits: 3000000000 parses here and then fails the 32-bit maximum.
            std::int64_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The end test refuses text with anything after the digits, such as 12abc, where
            // from_chars stops early without an error.
            if (error == std::errc() && end == text.data() + text.size() && value >= min && value <= max)
                return {};
            return fmt::format("'{}' is not a whole number from {} to {}", Echo(text), min, max);
        },
        fmt::format("INT in {}..{}", min, max));
}

// Relies on WholeNumber having accepted the same text with limits that fit Int. The parse result
// is not looked at, and the cast would otherwise narrow silently.
template <class Int>
Int ToNumber(const std::string& text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<Int>(value);
}

// A session's address: a loopback or private-network IPv4 address, with a port (0: any free one)
// for hosting, an optional one for joining.
CLI::Validator SessionAddress(bool hosting) {
    return CLI::Validator(
        [hosting](std::string& text) -> std::string {
            const engine::NetEndpointParse parsed = engine::ParseNetEndpoint(text);
            if (!parsed.endpoint) return parsed.error;
            // An address without a port parses, since joining allows it, so the colon is looked
            // for in the text itself. A written port 0 passes for hosting.
            if (hosting && text.find(':') == std::string::npos)
                return fmt::format("'{}' has no port (ADDR:PORT)", Echo(text));
            if (!hosting && parsed.endpoint->port == 0)
                return fmt::format("'{}' has no port to join", Echo(text));
            return {};
        },
        hosting ? "ADDR:PORT" : "ADDR[:PORT]");
}

}  // namespace

// The --menu flag outweighs the rest, so --menu with --slot still opens the menu. Options such as
// --seed, --size or --report do not count as asking for a world, and with those alone the menu
// opens.
bool StartsInMenu(const LaunchOptions& options) {
    if (options.menu) return true;
    return !options.slot && !options.headless && !options.frames && !options.inputFile && !options.host &&
           !options.join;
}

// Flags and --ads write straight into options, while the other arguments go through local strings
// and are copied after a successful parse. When an exit code is returned, the fields filled from
// those strings are still as the caller passed them.
std::optional<int> ParseCommandLine(int argc, char** argv, LaunchOptions& options) {
    CLI::App app{"Kestrovan: a block-building survival game", "kestrovan"};
    // CLI11 keeps references to these strings and writes them during app.parse, so they must live
    // until it returns. Numbers are taken as text too, which lets WholeNumber judge the whole
    // argument.
    std::string seed, slot, frames, saveInterval;
    std::string dataDir, reportFile, inputFile, screenshotFile, size, host, join, remoteSettingsUrl, caFile;
    using Limits = std::numeric_limits<std::int32_t>;

    auto* seedOption =
        app.add_option("--seed", seed, "World seed of a new world (a saved world keeps its own)")
            ->check(WholeNumber<std::int32_t>(Limits::min(), Limits::max()));
    auto* slotOption =
        app.add_option("--slot", slot, "Save slot to play")->check(WholeNumber<std::int32_t>(0, MaxSlot));
    auto* dataOption = app.add_option("--data", dataDir, "Data folder (default $XDG_DATA_HOME/kestrovan)");
    app.add_flag("--headless", options.headless, "Run without a window; nothing is drawn");
    app.add_flag(
        "--menu", options.menu,
        "Open on the main menu (otherwise --slot, --headless, --frames, --host and --join go straight "
        "into a world)");
    auto* framesOption = app.add_option("--frames", frames, "Run this many frames, then quit normally")
                             ->check(WholeNumber<std::int32_t>(1, Limits::max()));
    auto* reportOption =
        app.add_option("--report", reportFile,
                       "Write a JSON run report to FILE at exit (its folder must exist)")
            ->check(CLI::Validator(
                [](std::string& path) -> std::string {
                    // A bare file name such as run.json has an empty parent path, which means the
                    // current folder and is accepted.
                    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
                    // With an error code, is_directory returns false instead of throwing, so a
                    // folder that cannot be examined is refused with the same message.
                    std::error_code error;
                    if (folder.empty() || std::filesystem::is_directory(folder, error)) return {};
                    return fmt::format("the folder {} does not exist", Echo(folder.string()));
                },
                "FILE"));
    auto* inputOption = app.add_option("--input", inputFile, "Replay the timed input script in FILE");
    auto* screenshotOption = app.add_option("--screenshot", screenshotFile, "Write a PNG of a frame to FILE");
    auto* sizeOption =
        app.add_option("--size", size,
                       fmt::format("Window size as WxH, from {0}x{0} to {1}x{1}, e.g. 1280x720",
                                   MinWindowSide, MaxWindowSide))
            ->check(CLI::Validator(
                [](std::string& text) -> std::string {
                    // Both sides must lie within the limits: 1280x32 is refused because 32 is
                    // below 64.
                    const auto parsed = engine::ParseWindowSize(text);
                    if (parsed && parsed->first >= MinWindowSide && parsed->second >= MinWindowSide &&
                        parsed->first <= MaxWindowSide && parsed->second <= MaxWindowSide)
                        return {};
                    return fmt::format(
                        "'{0}' is not a size from {1}x{1} to {2}x{2} (width x height in pixels, "
                        "e.g. 1280x720)",
                        Echo(text), MinWindowSide, MaxWindowSide);
                },
                "WxH"));
    app.add_flag("--no-vsync", options.noVsync, "Do not wait for the display's refresh");
    app.add_flag("--hide-creatures", options.hideCreatures,
                 "Draw no creatures (they live, move and are saved as ever)");
    auto* saveIntervalOption =
        app.add_option("--save-interval", saveInterval, "Seconds of play between timed saves (default 120)")
            ->check(WholeNumber<std::int32_t>(1, MaxSaveInterval));

    auto* hostOption =
        app.add_option("--host", host, "Host a local-network session on ADDR:PORT (port 0 picks a free one)")
            ->check(SessionAddress(true));
    // Excluding --host makes giving both a parse error, so at most one of options.host and
    // options.join is set by a parse.
    auto* joinOption =
        app.add_option("--join", join,
                       fmt::format("Join the session hosted at ADDR[:PORT] (port {} when none is given); "
                                   "the host's seed makes the world",
                                   engine::NetEndpoint::DefaultPort))
            ->check(SessionAddress(false))
            ->excludes(hostOption);
    // Any other name is a parse error, so the provider is one of these two words when the parse
    // succeeds.
    app.add_option("--ads", options.ads, "Advertising provider: null (default) or local (records its calls)")
        ->check(CLI::IsMember({"null", "local"}));
    auto* remoteOption = app.add_option("--remote-settings", remoteSettingsUrl,
                                        "Fetch the remote settings (a JSON object) from this https address");
    auto* caOption =
        app.add_option("--ca-file", caFile, "Certificate authorities for https instead of the system's")
            ->check(CLI::ExistingFile);

    try {
        // A request for help also leaves parse as a ParseError. The exit call prints the help or
        // the error message and gives the matching code, 0 for help.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    // An option object tests true when it appeared on the command line, which keeps --seed 0
    // distinct from no seed at all.
    if (*seedOption) options.seed = ToNumber<std::int32_t>(seed);
    if (*slotOption) options.slot = ToNumber<std::int32_t>(slot);
    if (*dataOption) options.dataDir = dataDir;
    if (*framesOption) options.frames = ToNumber<std::int32_t>(frames);
    if (*reportOption) options.reportFile = reportFile;
    if (*inputOption) options.inputFile = inputFile;
    if (*screenshotOption) options.screenshotFile = screenshotFile;
    if (*sizeOption) {
        // Dereferenced without a test because the --size validator has already parsed this same
        // text. Loosening that validator would make this line unsound.
        const auto [width, height] = *engine::ParseWindowSize(size);
        options.width = width;
        options.height = height;
    }
    // The validators return early when no endpoint parses, so a second parse of the accepted text
    // yields one here.
    if (*hostOption) options.host = engine::ParseNetEndpoint(host).endpoint;
    if (*joinOption) options.join = engine::ParseNetEndpoint(join).endpoint;
    if (*saveIntervalOption) options.saveInterval = ToNumber<std::int32_t>(saveInterval);
    if (*remoteOption) options.remoteSettingsUrl = remoteSettingsUrl;
    if (*caOption) options.caFile = caFile;
    return std::nullopt;
}

}  // namespace Kestrovan
