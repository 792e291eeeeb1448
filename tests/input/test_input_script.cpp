/*
 * Checks the timed text scripts that stand in for a user's input. Parse turns lines into events
 * sorted by time and collects errors for the lines it skips, and Load does the same from a file,
 * logging those errors as warnings. InputScriptPlayer then feeds due events into Input and returns
 * how many it played, holding some back so that each frame can be observed. Input::NewFrame has to
 * come before each Update whose edges, motion or text are checked, since it clears those of the
 * frame before.
 */
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

using Kind = ScriptedInput::Kind;

TEST(InputScript, ParsesEveryEventKind) {
    // The text also covers a full-line comment, a trailing comment, a blank line, a CRLF ending
    // and a last line without a newline. Key names may hold spaces, as in left shift.
    auto s = InputScript::Parse(
        "# walk forward and look around\n"
        "t=1.5 key down w\n"
        "t=1.6 key up left shift   # trailing comment\n"
        "\n"
        "t=2.0 mouse move 10 -2.5\n"
        "t=2.1 mouse down 0\r\n"
        "t=2.2 mouse up 2\n"
        "t=2.5 wheel -1\n"
        "t=3 quit");
    ASSERT_TRUE(s.errors.empty()) << s.errors.front();
    ASSERT_EQ(s.events.size(), 7u);
    EXPECT_EQ(s.events[0].kind, Kind::KeyDown);
    EXPECT_EQ(s.events[0].key, KeyCode::W);
    EXPECT_DOUBLE_EQ(s.events[0].time, 1.5);
    EXPECT_EQ(s.events[0].line, 2);
    EXPECT_EQ(s.events[1].kind, Kind::KeyUp);
    EXPECT_EQ(s.events[1].key, KeyCode::LeftShift);
    EXPECT_EQ(s.events[2].kind, Kind::MouseMove);
    EXPECT_EQ(s.events[2].amount, Vector2(10.0f, -2.5f));
    EXPECT_EQ(s.events[3].kind, Kind::MouseDown);
    EXPECT_EQ(s.events[3].button, 0);
    EXPECT_EQ(s.events[4].kind, Kind::MouseUp);
    EXPECT_EQ(s.events[4].button, 2);
    EXPECT_EQ(s.events[5].kind, Kind::Wheel);
    EXPECT_EQ(s.events[5].amount.y, -1.0f);
    EXPECT_EQ(s.events[6].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(s.events[6].time, 3.0);
}

TEST(InputScript, BadLinesAreReportedByNumberAndSkipped) {
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"key down w", "line 2: expected t=<seconds> first"},
        {"t=abc key down w", "line 2: bad time 't=abc'"},
        {"t=-1 key down w", "line 2: bad time 't=-1'"},
        {"t=nan key down w", "line 2: bad time 't=nan'"},
        {"t=1", "line 2: missing event after the time"},
        {"t=1 key press w", "line 2: expected: key down|up <key>"},
        {"t=1 key down hyperspace", "line 2: unknown key 'hyperspace'"},
        {"t=1 mouse move 10",
         "line 2: expected: mouse move <dx> <dy> | mouse at <x> <y> | mouse down|up <button>"},
        {"t=1 mouse at 10",
         "line 2: expected: mouse move <dx> <dy> | mouse at <x> <y> | mouse down|up <button>"},
        {"t=1 mouse at -1 5", "line 2: expected: mouse at <x> <y> (window pixels, not negative)"},
        {"t=1 mouse at 5 y", "line 2: expected: mouse at <x> <y> (window pixels, not negative)"},
        {"t=1 text", "line 2: expected: text <words>"},
        {"t=1 mouse move 10 x", "line 2: expected: mouse move <dx> <dy>"},
        {"t=1 mouse down 9", "line 2: bad mouse button '9' (0..6)"},
        {"t=1 wheel", "line 2: expected: wheel <steps>"},
        {"t=1 quit now", "line 2: quit takes nothing after it"},
        {"t=1 screenshot", "line 2: expected: screenshot <file>"},
        {"t=1 jump", "line 2: unknown event 'jump'"},
    };
    for (const auto& c : cases) {
        auto s = InputScript::Parse(std::string("t=0 key down a\n") + c.line + "\nt=5 key up a\n");
        // Exactly one error per bad line; the assert also guards the index below.
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0], c.error);
        EXPECT_EQ(s.events.size(), 2u) << "the good lines around it still count: " << c.line;
    }
    // A huge line is named by its number, never echoed.
    const std::string huge = "t=1 key down " + std::string(20 << 20, 'x');
    auto s = InputScript::Parse("t=0 key down a\n" + huge + "\nt=5 key up a\n");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0], "line 2: longer than 4096 bytes (20971533 bytes)");
    EXPECT_EQ(s.events.size(), 2u);
    // The event text is 14 characters, so the padding makes the line exactly 4096 bytes: the limit
    // itself is still accepted.
    EXPECT_EQ(InputScript::Parse("t=1 key down w" + std::string(4096 - 14, ' ')).errors.size(), 0u);
}

TEST(InputScript, EventsPlayInTimeOrderWhenDue) {
    Input::Reset();
    auto s = InputScript::Parse("t=1 key up w\nt=0.5 key down w\nt=1 mouse move 3 4\n");
    // The key down is written second but has the earlier time, so it comes first.
    EXPECT_EQ(s.events[0].kind, Kind::KeyDown) << "sorted by time";
    InputScriptPlayer player(s);

    Input::NewFrame();
    EXPECT_EQ(player.Update(0.4), 0);
    Input::NewFrame();
    // An event is due once its time is reached, not only after it has passed.
    EXPECT_EQ(player.Update(0.5), 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    Input::NewFrame();
    EXPECT_EQ(player.Update(2.0), 2);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_EQ(Input::mouseDelta(), Vector2(3.0f, 4.0f));
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.quitRequested());
    Input::Reset();
}

TEST(InputScript, MouseAtPlacesThePointerByWindowRowsAndTextLastsOneFrame) {
    Input::Reset();
    // Screen::height is global, so it is saved here and put back at the end for later tests.
    const int height = Screen::height;
    Screen::height = 400;
    InputScriptPlayer player(
        InputScript::Parse("t=0 mouse at 30 0\nt=0 text World   of  stone\nt=1 mouse at 5 399\n"));
    Input::NewFrame();
    EXPECT_EQ(player.Update(0.0), 2);
    // Flipped as the window's own pointer events are.
    EXPECT_EQ(Input::mousePosition(), Vector3(30.0f, 400.0f, 0.0f));
    EXPECT_EQ(Input::mouseDelta(), Vector2(0.0f)) << "a jump, not a motion";
    // The words are joined again with single spaces, whatever the spacing in the script.
    EXPECT_EQ(Input::inputString(), "World of stone");
    Input::NewFrame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(player.Update(1.0), 1);
    EXPECT_EQ(Input::mousePosition(), Vector3(5.0f, 1.0f, 0.0f));
    Screen::height = height;
    Input::Reset();
}

TEST(InputScript, APressAndItsReleaseDueInOneSlowFrameAreSeenHeldForAFrame) {
    Input::Reset();
    InputScriptPlayer player(
        InputScript::Parse("t=9.0 key down space\nt=9.5 key up space\n"
                           "t=9.6 mouse down 0\nt=9.7 mouse up 0\nt=9.8 key down w\n"));
    Input::NewFrame();
    // All five events are due, but playing the release now would hide the press from code that
    // polls GetKey. Playback stops there, and later events wait behind the release to keep their
    // order.
    EXPECT_EQ(player.Update(10.0), 1) << "the release waits";
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::NewFrame();
    EXPECT_EQ(player.Update(10.0), 2) << "release, then the next press, whose release waits again";
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::NewFrame();
    // The mouse release and the W press fit in one frame because they concern different inputs.
    // The five events thus play as 1 + 2 + 2.
    EXPECT_EQ(player.Update(10.0), 2);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(player.finished());
    Input::Reset();
}

TEST(InputScript, ScreenshotsComeDueOneAFrameWithTheirWholePath) {
    // The path is the rest of the line, so the space in "a b.png" belongs to it.
    InputScriptPlayer player(
        InputScript::Parse("t=1 screenshot /tmp/a b.png\nt=1 screenshot /tmp/c.png\nt=1 key down w\n"));
    EXPECT_FALSE(player.TakeScreenshot());
    Input::NewFrame();
    EXPECT_EQ(player.Update(1.0), 1);
    EXPECT_EQ(player.TakeScreenshot(), std::filesystem::path("/tmp/a b.png"));
    EXPECT_FALSE(player.TakeScreenshot()) << "taken once";
    Input::NewFrame();
    // A screenshot ends playback for its frame: the key press, due at the same time, waits for a
    // third Update.
    EXPECT_EQ(player.Update(1.0), 1) << "the second waits for its own frame";
    EXPECT_EQ(player.TakeScreenshot(), std::filesystem::path("/tmp/c.png"));
    Input::NewFrame();
    EXPECT_EQ(player.Update(1.0), 1);
    EXPECT_TRUE(player.finished());
    Input::Reset();
}

TEST(InputScript, QuitAsksTheApplicationToStop) {
    InputScriptPlayer player(InputScript::Parse("t=0 quit\n"));
    player.Update(0.0);
    // The request shows both on the player and on the application-wide flag.
    EXPECT_TRUE(player.quitRequested());
    EXPECT_TRUE(Application::quitRequested());
}

TEST(InputScript, LoadLogsBadLinesAndFailsOnFilesItCannotRead) {
    auto dir = std::filesystem::temp_directory_path() / "kv_input_script_test";
    auto path = dir / "script.txt";
    ASSERT_TRUE(Files::WriteAllText(path, "t=1 key down w\nt=2 fly\n"));
    LogCapture capture;
    auto s = InputScript::Load(path);
    // A bad line does not fail the load: the result still holds the good event, and the bad line
    // becomes a warning.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->events.size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "line 2: unknown event 'fly'; line skipped"));
    // One path does not exist and the other is a directory; both must return an error with a
    // message rather than an empty script.
    for (const auto& unreadable : {dir / "absent.txt", dir}) {
        auto missing = InputScript::Load(unreadable);
        EXPECT_FALSE(missing) << unreadable;
        EXPECT_FALSE(missing.error().empty());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
