// The configuration loader on any file, and what the game derives from a configuration
// it accepts: skill weights, stage variables for every skill, size and stage, speed rows,
// the window layout and the dump's table rows.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/config.h"
#include "extras/dump.h"
#include "game/stage.h"
#include "game/timing.h"
#include "platform/headless/headless_platform.h"
#include "platform/profile.h"
#include "render/layout.h"
#include "shell/shell_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ralvo::HeadlessPlatform p;
    ralvo::ShellGame g(p);
    g.files.AppDir = "/nonexistent";
    try {
        const auto cfg = ralvo::ProfileFile::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
        if (const int16_t cod = ralvo::LoadConfigFrom(g.tables, cfg)) ralvo::ErrorStop(g, 21, cod);
        for (int32_t skill = 0; skill <= 2; ++skill) {
            g.options.OptSkill = skill;
            ralvo::ApplySkillToDice(g.tables, g.options);
            for (int32_t screen = 0; screen < g.tables.ScreenSizeLine; ++screen) {
                g.options.OptScreen = screen;
                if (skill == 0) ralvo::LayoutWindow(g);
                for (int16_t stage = 0; stage < 12; ++stage) {
                    g.run.CurStage = stage;
                    if (!ralvo::SetStageVariables(g)) break;
                    ralvo::SelectSpeed(g.run, g.tables);
                    for (int kind : {0, 2, 3, 4}) ralvo::SpeedValue(g, kind);
                }
            }
        }
        ralvo::DumpLines(g, "fuzz");
    } catch (const ralvo::ProgramEnded&) {
        // A configuration error ends the program through its message: the expected way out.
    }
    return 0;
}
