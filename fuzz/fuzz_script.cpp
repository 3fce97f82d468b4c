// The script parser on any text: no crash; what it accepts describes itself as a script
// that parses to the same steps, and replays on the headless platform to its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/menus.h"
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
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ralvo::ScriptParseResult parsed = ralvo::ParseScript(std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;

    std::string again;
    for (const ralvo::ScriptStep& step : parsed.steps) again += step.Describe() + "\n";
    const ralvo::ScriptParseResult reparsed = ralvo::ParseScript(again);
    if (!reparsed.ok() || reparsed.steps.size() != parsed.steps.size()) __builtin_trap();
    for (size_t i = 0; i < parsed.steps.size(); ++i) {
        const ralvo::ScriptStep& a = parsed.steps[i];
        const ralvo::ScriptStep& b = reparsed.steps[i];
        if (a.kind != b.kind || a.ms != b.ms || a.menuId != b.menuId || a.key != b.key || a.text != b.text)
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
