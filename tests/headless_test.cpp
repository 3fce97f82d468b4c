/*
 * Tests for HeadlessPlatform, which runs the platform layer on a virtual millisecond clock. Sleep
 * only moves the clock, PumpEvents delivers due timer ticks and script steps to the EventSink, and
 * WaitForEvents advances the clock to the next due item or ends the program when nothing is left.
 * RecordingSink stamps every delivered event with the virtual time, so tests compare whole
 * sequences of order and timing. RunIdleLoop drives pump and wait until ProgramEnded carries the
 * exit code. Other tests pin the fixed text of effect log lines, menu availability, queued
 * InputBox answers and the dump and snap steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/menus.h"
#include "platform/script.h"

namespace ralvo {
namespace {

// Records every event with the virtual time it arrived at.
class RecordingSink : public EventSink {
public:
    // Registering in the constructor makes every event pumped after construction land in this
    // sink.
    explicit RecordingSink(HeadlessPlatform& p) : p_(p) { p.SetEventSink(this); }
    void OnMenuOpen(int id) override { Add("open " + MenuScriptName(id)); }
    void OnMenuCommand(int id) override { Add("menu " + MenuScriptName(id)); }
    void OnBoardMouseDown(int b, double x, double y) override {
        // Coordinates are cut to int here, so a script value of 100.5 is recorded as 100.
        Add("board " + std::to_string(b) + " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    void OnNextMouseDown(int b, double x, double y) override {
        Add("next " + std::to_string(b) + " " + std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
    void OnKeyDown(int k) override { Add("key " + std::to_string(k)); }
    void OnGameTimer() override {
        Add("tick");
        // Sleeping inside the handler moves the clock while a pump is still running, which the
        // one-tick-per-pump test relies on.
        if (sleepInTick) p_.Sleep(sleepInTick);
    }
    void OnCloseRequest() override { Add("close"); }
    void OnSessionEnd() override { Add("session end"); }
    void OnFocusChange(bool active) override { Add(active ? "focus in" : "focus out"); }
    void OnSlowDisplay() override { Add("slow display"); }

    std::vector<std::string> events;
    // Milliseconds the tick handler sleeps; 0 means it does not sleep.
    int sleepInTick = 0;

private:
    // Prefixing Now() lets one expected vector pin both the order and the arrival time of events.
    void Add(const std::string& e) { events.push_back(std::to_string(p_.Now()) + " " + e); }
    HeadlessPlatform& p_;
};

std::vector<ScriptStep> Steps(const std::string& text) {
    ScriptParseResult r = ParseScript(text);
    // A parse error fails the test, but r.steps is still returned so the caller can go on.
    EXPECT_TRUE(r.ok()) << r.error;
    return r.steps;
}

// Runs a main loop that only pumps and waits, as the game's idle loop does, until the program ends.
int RunIdleLoop(HeadlessPlatform& p, int waitTimeout = -1) {
    try {
        // The guard caps the loop at 100000 passes, so a platform that never ends fails the test
        // instead of hanging it.
        for (int guard = 0; guard < 100000; ++guard) {
            p.PumpEvents();
            p.WaitForEvents(waitTimeout);
        }
    } catch (const ProgramEnded& e) {
        // ProgramEnded is how the platform ends the program; its exit code becomes the loop's
        // result.
        return e.exitCode;
    }
    ADD_FAILURE() << "the loop never ended";
    return -1;
}

TEST(HeadlessClock, SleepAdvancesTimeButRunsNoEvents) {
    HeadlessPlatform p;
    RecordingSink sink(p);
    p.SetGameTimer(true);
    p.LoadScript(Steps("key 13\n"));
    // The 2500 ms pass both the tick due at 1000 and the due key step, but only PumpEvents
    // delivers, so nothing is recorded.
    p.Sleep(2500);
    EXPECT_EQ(p.TickCount(), 2500u);
    EXPECT_TRUE(sink.events.empty());
}

TEST(HeadlessClock, TickCountWrapsAround) {
    HeadlessPlatform p;
    p.SetTickBase(0xffffff00u);
    p.Sleep(0x200);
    // 0xffffff00 + 0x200 wraps to 0x100 in 32 bits, and unsigned subtraction of the base still
    // yields the 0x200 that passed.
    EXPECT_EQ(p.TickCount(), 0x100u);
    EXPECT_EQ(static_cast<uint32_t>(p.TickCount() - 0xffffff00u), 0x200u);
}

TEST(HeadlessTimer, MissedTicksCollapseIntoOneAndRealign) {
    HeadlessPlatform p;
    RecordingSink sink(p);
    p.Sleep(300);
    p.SetGameTimer(true);  // first tick due at 1300
    // After the one catch-up tick at 3800, the next tick keeps the phase set at enabling: 1300 + 3
    // * 1000 = 4300, not 3800 + 1000. The second pump finds nothing due.
    p.Sleep(3500);         // now 3800: ticks at 1300, 2300, 3300 were missed
    p.PumpEvents();
    p.PumpEvents();
    EXPECT_EQ(sink.events, (std::vector<std::string>{"3800 tick"}));
    EXPECT_EQ(p.NextTimerTick(), 4300);
}

TEST(HeadlessTimer, ReenablingRestartsThePeriodAndDisablingStopsTicks) {
    HeadlessPlatform p;
    RecordingSink sink(p);
    p.SetGameTimer(true);
    p.Sleep(900);
    p.SetGameTimer(true);  // restart: next tick at 1900
    // At 1100 the first tick (due at 1000) would have been late, but re-enabling moved it to 1900,
    // so this pump delivers nothing.
    p.Sleep(200);
    p.PumpEvents();
    EXPECT_TRUE(sink.events.empty());
    p.Sleep(800);
    p.PumpEvents();
    // After the tick at 1900, disabling stops all ticks, so the next 5000 ms add none.
    p.SetGameTimer(false);
    p.Sleep(5000);
    p.PumpEvents();
    EXPECT_EQ(sink.events, (std::vector<std::string>{"1900 tick"}));
}

TEST(HeadlessTimer, AHandlerThatSleepsPastTheNextTickGetsOnlyOneTickPerPump) {
    HeadlessPlatform p;
    RecordingSink sink(p);
    sink.sleepInTick = 1500;
    p.SetGameTimer(true);
    p.Sleep(1000);
    // The handler sleeps to 2500, past the tick due at 2000, yet the same pump does not deliver
    // that tick.
    p.PumpEvents();
    EXPECT_EQ(sink.events, (std::vector<std::string>{"1000 tick"}));
}

struct WaitCase {
    const char* name;
    bool timer;
    const char* script;  // nullptr: none
    int timeout;
    // The virtual time at which WaitForEvents is expected to return.
    int64_t expectedNow;
};

TEST(HeadlessWait, AdvancesToTheEarliestDueItem) {
    // The wait stops at the earliest of three items: the timeout, the first timer tick (1000 after
    // enabling) and the script's next step after its wait. A timeout of -1 means no limit, and a
    // timeout of 0 returns at once. Waiting never delivers an event itself.
    const WaitCase cases[] = {
        {"timeout first", true, "wait 5000\nkey 13\n", 200, 200},
        {"timer first", true, "wait 5000\nkey 13\n", 3000, 1000},
        {"script first", true, "wait 400\nkey 13\n", 3000, 400},
        {"no limit, timer", true, nullptr, -1, 1000},
        {"no limit, script", false, "wait 700\nkey 13\n", -1, 700},
        {"zero timeout", true, "wait 700\nkey 13\n", 0, 0},
    };
    for (const auto& c : cases) {
        HeadlessPlatform p;
        RecordingSink sink(p);
        if (c.timer) p.SetGameTimer(true);
        if (c.script) {
            p.LoadScript(Steps(c.script));
            p.PumpEvents();  // runs the wait step
        }
        p.WaitForEvents(c.timeout);
        EXPECT_EQ(p.Now(), c.expectedNow) << c.name;
        EXPECT_TRUE(sink.events.empty()) << c.name;
    }
}

TEST(HeadlessWait, EveryWaitReturnsAtLeastAMillisecondAfterThePreviousOne) {
    HeadlessPlatform p;
    p.SetGameTimer(true);
    std::vector<int64_t> returns;
    for (int i = 0; i < 3; ++i) {
        // The first zero wait returns at 0, and each later wait returns at least 1 ms after the
        // previous one, giving 0, 1, 2. After Sleep(5) the clock is at 7, already past 3, so no
        // extra millisecond is added.
        p.WaitForEvents(0);
        returns.push_back(p.Now());
    }
    p.Sleep(5);  // a pass that took time of its own costs nothing more
    p.WaitForEvents(0);
    returns.push_back(p.Now());
    EXPECT_EQ(returns, (std::vector<int64_t>{0, 1, 2, 7}));
}

TEST(HeadlessWait, NothingLeftToWaitForEndsTheProgram) {
    HeadlessPlatform p;
    // With no timer and no script an unlimited wait could never return, so the platform logs the
    // end of the script and ends with code 0.
    EXPECT_THROW(p.WaitForEvents(-1), ProgramEnded);
    EXPECT_TRUE(p.LogHas("end of script"));
    EXPECT_EQ(p.Log().back(), "end code=0");
}

TEST(HeadlessScript, StepsArriveInOrderAtTheirTimes) {
    HeadlessPlatform p;
    RecordingSink sink(p);
    p.LoadScript(Steps(
        "open MenuGame\n"
        "menu MenuStart\n"
        "wait 1500\n"
        "mouse board 1 100.5 200\n"
        "mouse next 2 10 20\n"
        "wait 0\n"
        "key 37\n"
        "wait 250\n"
        "close\n"));
    // Steps without a wait between them arrive at the same time. "wait 1500" moves both mouse
    // steps to 1500, and "wait 250" after the key at 1501 puts the close at 1751.
    EXPECT_EQ(RunIdleLoop(p), 0);
    // "wait 0" lets the loop make one pass, and a pass costs one virtual millisecond.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"0 open MenuGame", "0 menu MenuStart", "1500 board 1 100 200",
                                                      "1500 next 2 10 20", "1501 key 37", "1751 close"}));
    EXPECT_EQ(p.Log().back(), "end code=0");
    // The log keeps the step's text as written, including 100.5, together with its due time.
    EXPECT_TRUE(p.LogHas("> @1500 mouse board 1 100.5 200"));
}

TEST(HeadlessScript, TimerTicksInterleaveWithStepsAndTheScriptEndsAfterItsLastWait) {
    HeadlessPlatform p;
    RecordingSink sink(p);
    p.SetGameTimer(true);
    p.LoadScript(Steps("wait 1500\nkey 13\nwait 1200\n"));
    EXPECT_EQ(RunIdleLoop(p), 0);
    // Ticks every 1000 interleave with the key at 1500. The last "wait 1200" runs from 1500 to
    // 2700, where the script ends before the tick due at 3000.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"1000 tick", "1500 key 13", "2000 tick"}));
    EXPECT_EQ(p.Now(), 2700);
}

TEST(HeadlessScript, StepsWaitForATimeTheGameSpentSleeping) {
    HeadlessPlatform p;
    RecordingSink sink(p);
    p.LoadScript(Steps("wait 100\nkey 32\n"));
    p.PumpEvents();
    p.Sleep(3000);  // the game blocks in an animation
    p.PumpEvents();
    // The step due at 100 is overdue after the sleep, so it arrives on the next pump stamped 3000.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"3000 key 32"}));
}

TEST(HeadlessScript, MenuCommandsFollowTheStateOfTheLastOpening) {
    HeadlessPlatform p;
    RecordingSink sink(p);
    p.BuildMenus(MenuTree());
    // The four MenuItemState values appear in the log as caption, visible, enabled and checked, as
    // the expected lines below show.
    p.SetMenuItem(MenuStop, MenuItemState{"ストップ(&S)", true, false, false});
    p.SetMenuItem(MenuDebug, MenuItemState{"デバッグ", false, false, false});
    p.SetMenuItem(MenuSkill1, MenuItemState{"中級", true, true, true});
    p.LoadScript(Steps("menu MenuStop\nmenu MenuDumpAll\nmenu MenuStart\nopen MenuGame\n"));
    EXPECT_EQ(RunIdleLoop(p), 0);
    // Commands for unavailable items are logged as unavailable and never reach the sink, while
    // MenuStart and the opening go through. The opening logs the state of the items set above.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"0 menu MenuStart", "0 open MenuGame"}));
    EXPECT_TRUE(p.LogHas("menu unavailable MenuStop"));
    EXPECT_TRUE(p.LogHas("menu unavailable MenuDumpAll"));
    EXPECT_TRUE(p.LogHas("menuitem MenuStop caption=\"ストップ(&S)\" visible=1 enabled=0 checked=0"));
    EXPECT_TRUE(p.LogHas("menuitem MenuSkill(1) caption=\"中級\" visible=1 enabled=1 checked=1"));
    EXPECT_FALSE(p.LogHas("menuitem MenuSound"));
}

TEST(HeadlessScript, AnswersAreQueuedInOrder) {
    HeadlessPlatform p;
    p.LoadScript(Steps("answer 3\nanswer\n"));
    p.PumpEvents();
    EXPECT_EQ(p.InputBox("ゲーム指定", "p", "0"), "3");
    EXPECT_EQ(p.InputBox("ゲーム指定", "p", "0"), "");
    // Answers are taken in order; "answer" with no text gives an empty string, and once the queue
    // is empty every call returns an empty string as a cancel.
    EXPECT_EQ(p.InputBox("ゲーム指定", "p", "0"), "");  // none left: cancelled
    EXPECT_TRUE(p.LogHas("inputbox title=\"ゲーム指定\" prompt=\"p\" default=\"0\" answer=\"3\""));
}

TEST(HeadlessScript, DumpCallsTheHookAndSnapSavesThePicture) {
    HeadlessPlatform p;
    std::vector<std::string> titles;
    p.onDump = [&](const std::string& t) { titles.push_back(t); };
    Image base(4, 3, MakeRgb(10, 20, 30)), next(2, 2);
    p.AttachPictures(&base, &next);
    const std::string file = ::testing::TempDir() + "headless_snap.png";
    p.LoadScript(Steps("dump Dump Test\nsnap BasePic " + file + "\n"));
    p.PumpEvents();
    // The dump title is the rest of the step's line, inner space included.
    EXPECT_EQ(titles, (std::vector<std::string>{"Dump Test"}));
    Image back;
    ASSERT_TRUE(LoadPng(file, back));
    // snap writes the attached BasePic as a PNG, which loads back equal pixel for pixel.
    EXPECT_EQ(back, base);
}

TEST(HeadlessLog, EffectLinesHaveTheirFixedFormat) {
    HeadlessPlatform p;
    p.MessageBox("一行目\r\n\"二\"行目", "Ralvo", kMsgCritical, "/x/Ralvo.HLP", 5);
    p.MessageBox("t", "T", kMsgExclamation);
    p.Beep();
    p.PlayWave("/app/Click.wav");
    p.SetPlayWaveFails(true);
    EXPECT_FALSE(p.PlayWave("/app/Crash.wav"));
    EXPECT_FALSE(p.WinHelp("/nonexistent/Ralvo.HLP", kHelpFinder, 0));
    p.SetCaption("ラルボ");
    p.SetCaption("ラルボ");
    p.ShowLabel("GAME OVER", 24, MakeRgb(255, 0, 16), 1, 30, 40);
    p.HideLabel();
    p.HideLabel();
    p.SetClientSize(800, 600);
    p.Note("not built yet");
    EXPECT_THROW(p.Terminate(3), ProgramEnded);
    // Message boxes log their style as 16 and 48, escape CR, LF and quotes in the text, and leave
    // out help and topic when none is given. Help and sound files are named by base name only.
    // Repeating the same caption or hiding an already hidden label logs nothing more. Terminate
    // logs its exit code and then throws.
    const std::vector<std::string> expected = {
        "msgbox style=16 title=\"Ralvo\" text=\"一行目\\r\\n\\\"二\\\"行目\" help=\"Ralvo.HLP\" topic=5",
        "msgbox style=48 title=\"T\" text=\"t\"",
        "beep",
        "sound file=\"Click.wav\" ok=1",
        "sound file=\"Crash.wav\" ok=0",
        "help command=11 data=0 file=\"Ralvo.HLP\" ok=0",
        "caption text=\"ラルボ\"",
        "label show text=\"GAME OVER\" size=24 color=#FF0010 style=1 x=30 y=40",
        "label hide",
        "window size=800x600",
        "note text=\"not built yet\"",
        "end code=3",
    };
    EXPECT_EQ(p.Log(), expected);
}

TEST(HeadlessLog, WinHelpSucceedsWhenTheHelpFileExistsUnlessToldToFail) {
    const std::string file = ::testing::TempDir() + "headless_help.hlp";
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    HeadlessPlatform p;
    // An existing file, even an empty one, lets WinHelp succeed; SetWinHelpFails forces failure
    // anyway.
    EXPECT_TRUE(p.WinHelp(file, kHelpContext, 7));
    p.SetWinHelpFails(true);
    EXPECT_FALSE(p.WinHelp(file, kHelpContext, 7));
}

TEST(HeadlessLog, MeasureLabelCountsCharactersNotBytes) {
    HeadlessPlatform p;
    // The katakana text is four characters but twelve UTF-8 bytes, and its measure follows the
    // character count.
    EXPECT_EQ(p.MeasureLabel("ステージ", 12), std::make_pair(64, 20));
    EXPECT_EQ(p.MeasureLabel("ab", 10), std::make_pair(27, 17));
}

}  // namespace
}  // namespace ralvo
