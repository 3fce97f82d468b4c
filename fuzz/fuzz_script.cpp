// The script and replay readers on any text: no crash; a script they accept describes itself
// as one that parses to the same steps (clicks to the same pixel), a replay writes itself out
// as one that reads back the same, and the steps replay on the headless platform to their end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/menus.h"
#include "platform/replay.h"
#include "platform/script.h"

namespace {

// Takes every event and does nothing with it.
class NullSink : public ralvo::EventSink {
public:
    void OnMenuOpen(int) override {}
    void OnMenuCommand(int) override {}
    void OnBoardMouseDown(int, double, double) override {}
    void OnNextMouseDown(int, double, double) override {}
    void OnKeyDown(int) override {}
    void OnGameTimer() override {}
    void OnCloseRequest() override {}
    void OnSessionEnd() override {}
    void OnFocusChange(bool) override {}
    void OnSlowDisplay() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const ralvo::ReplayParseResult replay = ralvo::ParseReplay(text); replay.ok()) {
        const std::string written = ralvo::FormatReplay(replay.replay);
        const ralvo::ReplayParseResult back = ralvo::ParseReplay(written);
        if (!back.ok() || ralvo::FormatReplay(back.replay) != written ||
            !(back.replay.header.result == replay.replay.header.result))
            __builtin_trap();
    }
    const ralvo::ScriptParseResult parsed = ralvo::ParseScript(text);
    if (!parsed.ok()) return 0;

    std::string again;
    for (const ralvo::ScriptStep& step : parsed.steps) again += step.Describe() + "\n";
    const ralvo::ScriptParseResult reparsed = ralvo::ParseScript(again);
    if (!reparsed.ok() || reparsed.steps.size() != parsed.steps.size()) __builtin_trap();
    for (size_t i = 0; i < parsed.steps.size(); ++i) {
        const ralvo::ScriptStep& a = parsed.steps[i];
        const ralvo::ScriptStep& b = reparsed.steps[i];
        if (a.kind != b.kind || a.ms != b.ms || a.menuId != b.menuId || a.key != b.key || a.text != b.text ||
            a.x != b.x || a.y != b.y)
            __builtin_trap();
    }

    // Snapshots would write files; everything else runs.
    std::vector<ralvo::ScriptStep> steps;
    for (const ralvo::ScriptStep& step : parsed.steps)
        if (step.kind != ralvo::StepKind::Snap) steps.push_back(step);
    ralvo::HeadlessPlatform p;
    NullSink sink;
    p.SetEventSink(&sink);
    p.BuildMenus(ralvo::MenuTree());
    p.LoadScript(std::move(steps));
    try {
        for (;;) {
            p.PumpEvents();
            p.WaitForEvents(-1);
        }
    } catch (const ralvo::ProgramEnded&) {
    }
    return 0;
}
