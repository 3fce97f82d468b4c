#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "art.h"
#include "data/config.h"
#include "platform/headless/headless_platform.h"
#include "platform/script.h"
#include "shell/events.h"
#include "shell/lifecycle.h"
#include "shell/shell_game.h"

namespace ralvo::art {
namespace {

const std::string kRoot = RALVO_SOURCE_DIR;

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ArtGenerator, RegeneratesCommittedFilesByteForByte) {
    const auto data = LoadTrackData(kRoot + "/assets");
    if (!data) GTEST_SKIP() << "no CELL.DAT/PATH.DAT in assets/";
    const auto files = GenerateAll(kRoot + "/dataset/art", data, WorkOutHelpFigures(kRoot + "/assets/Ralvo.CFG"));
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        SCOPED_TRACE(f.path);
        const auto committed = ReadAll(kRoot + "/" + f.path);
        ASSERT_FALSE(committed.empty()) << "not committed";
        EXPECT_TRUE(committed == f.bytes) << "differs from a fresh run of ralvo-art";
    }
}

std::string ReadText(const std::string& path) {
    const auto bytes = ReadAll(path);
    return std::string(bytes.begin(), bytes.end());
}

// A fresh empty folder, removed with the object.
struct TempFolder {
    std::filesystem::path path;
    explicit TempFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("ralvo-art-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

// The stage the real program starts after the debug menu's "start the stage typed", with the
// committed data set on the smallest board.
struct StageShown {
    int16_t stage, cols, rows;
    int32_t score, pass, onto;
};
StageShown PlayStage(int skill, int stage) {
    TempFolder dir("game");
    for (const char* name : {"CELL.DAT", "PATH.DAT", "Ralvo.CFG"})
        std::filesystem::copy_file(kRoot + "/assets/" + name, dir.path / name);
    std::ofstream(dir.path / "Ralvo.DBG") << "[Debug]\nDebug=1\n";
    HeadlessPlatform p;
    ShellGame g(p);
    GameEvents events(g);
    p.SetEventSink(&events);
    g.files.AppDir = g.files.UserDir = dir.path.string();
    auto parsed = ParseScript("menu MenuSkill " + std::to_string(skill) + "\nmenu MenuSize 0\nanswer " +
                              std::to_string(stage) + "\nmenu MenuDebugThatGame\nwait 100\n");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    p.LoadScript(std::move(parsed.steps));
    try {
        StartUp(g);
        MainLoop(g);
    } catch (const ProgramEnded&) {
    }
    EXPECT_NE(g.run.GameMode, kModeIdle) << "no stage under way";
    return {g.run.CurStage, g.board.MaxBoxX, g.board.MaxBoxY, g.run.ScoreGoing, g.run.ScoreCellPass, -g.run.ScoreCellOnto};
}

TEST(HelpFigures, AreWhatARealGameShows) {
    const HelpFigures f = WorkOutHelpFigures(kRoot + "/assets/Ralvo.CFG");
    const int top = f.at("top-stage");
    ASSERT_GT(top, 0);
    const char* const skills[] = {"beginner", "intermediate", "expert"};
    for (int skill = 0; skill < 3; ++skill)
        for (const int stage : {0, top}) {
            const std::string name = skills[skill], prefix = stage == 0 ? "" : "top-";
            SCOPED_TRACE(name + " stage " + std::to_string(stage));
            const StageShown shown = PlayStage(skill, stage);
            ASSERT_EQ(shown.stage, stage);
            EXPECT_EQ(shown.pass, f.at(prefix + "pass-" + name));
            EXPECT_EQ(shown.onto, f.at(prefix + "onto-" + name));
            if (skill == 0 && stage == 0) {
                EXPECT_EQ(shown.score, f.at("start"));
                EXPECT_EQ(shown.cols, f.at("board-cols"));
                EXPECT_EQ(shown.rows, f.at("board-rows"));
            }
        }
}

// A help page of its own in a copy of the art sources, assembled with the given figures.
std::string AssemblePage(const std::string& html, const HelpFigures& figures) {
    TempFolder dir("page");
    std::filesystem::create_directories(dir.path / "help");
    std::ofstream(dir.path / "help" / "page.html") << html;
    Sources src = LoadSources(kRoot + "/dataset/art");
    src.dir = dir.path.string();
    Figure fig;
    return AssembleHelp(src, fig, Image(1, 1), figures, "page.html");
}

TEST(HelpFigures, AreWrittenAsNumbersWithTheirWord) {
    const struct {
        const char* html;
        int32_t value;
        const char* shown;
    } cases[] = {
        {"a{{figure n}}b", 12, "a12b"},
        {"{{figure n}}", -28, "\u221228"},
        {"{{figure n}}", 0, "0"},
        {"{{figure n box boxes}}", 1, "1 box"},
        {"{{figure n box boxes}}", 3, "3 boxes"},
        {"{{figure n box boxes}}", 0, "0 boxes"},
        {"{{figure n point}}", 5, "5 point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(AssemblePage(c.html, {{"n", c.value}}), c.shown);
    }
    EXPECT_THROW(AssemblePage("{{figure m}}", {{"n", 1}}), ArtError);
}

// The committed helps, which the first test proves to be what the pages assemble into.
TEST(HelpPages, LeaveNoPlaceholderAndShareTheirTopics) {
    // The game opens a topic by its number in whichever help it shows.
    auto ids = [](const std::string& html) {
        std::set<std::string> out;
        for (size_t at = html.find(" id=\""); at != std::string::npos; at = html.find(" id=\"", at + 1))
            out.insert(html.substr(at + 5, html.find('"', at + 5) - at - 5));
        return out;
    };
    std::set<std::string> first;
    for (const HelpPage& page : kHelpPages) {
        SCOPED_TRACE(page.file);
        const std::string html = ReadText(kRoot + "/assets/" + page.file);
        ASSERT_FALSE(html.empty());
        EXPECT_EQ(html.find("{{"), std::string::npos);
        EXPECT_EQ(html.find("}}"), std::string::npos);
        const std::set<std::string> topics = ids(html);
        EXPECT_TRUE(topics.count("topic100") && topics.count("topic101"));
        if (first.empty()) first = topics;
        EXPECT_EQ(topics, first);
    }
}

// A cell the next-cell draw can offer at some skill and the help does not show would be a
// stranger to the player.
TEST(HelpPages, ShowEveryCellTheGameOffers) {
    Tables tables;
    GameFiles files;
    Options options;
    files.CfgFileName = kRoot + "/assets/Ralvo.CFG";
    ASSERT_EQ(LoadConfig(tables, files), 0);
    std::set<int> offered;
    for (int skill = 0; skill < 3; ++skill) {
        options.OptSkill = skill;
        ApplySkillToDice(tables, options);
        for (int id = 1; id <= tables.CellDiceLine; ++id)
            if (tables.CellDice[static_cast<size_t>(id)][9] > 0) offered.insert(id);
    }
    ASSERT_FALSE(offered.empty());
    for (const HelpPage& page : kHelpPages) {
        const std::string html = ReadText(kRoot + "/dataset/art/help/" + page.page);
        for (int id : offered) {
            const std::string pic = std::string("CellPic") + (id < 10 ? "0" : "") + std::to_string(id) + " ";
            EXPECT_NE(html.find(pic), std::string::npos) << page.page << " does not show cell " << id;
        }
    }
}

// One cell whose single path runs from the east side to the centre and on to the south side.
TrackData BentFixture() {
    TrackData d;
    PathRec& p = d.paths[1];
    p.PathHdr = kPathMagic;
    p.PathDir = 3;
    int n = 0;
    for (int x = 80; x > 40; --x) p.Dot[n++] = DotRec{static_cast<uint8_t>(x), 40, 8, 0};
    for (int y = 40; y <= 80; ++y) p.Dot[n++] = DotRec{40, static_cast<uint8_t>(y), 4, 0};
    p.PathLen = static_cast<int16_t>(n);
    p.PathMid = static_cast<int16_t>(n / 2);
    CellRec& c = d.cells[1];
    c.CellHdr = kCellMagic;
    c.CellId = 1;
    c.PathType[0][0] = 1;
    return d;
}

TEST(ArtGenerator, RailsFollowTheDotsInEveryRotationFrame) {
    const Sources src = LoadSources(kRoot + "/dataset/art");
    const TrackData data = BentFixture();
    const Rgb ground = src.params.Col("ground.color"), speckle = src.params.Col("ground.speckle");
    auto isTrack = [&](const Image& img, int x, int y) {
        // Any pixel of the ballast bed within two pixels counts: sleepers leave gaps in between.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Rgb c = img.At(x + dx, y + dy);
                if (c != ground && c != speckle) return true;
            }
        return false;
    };
    // Arm midpoints of the canonical bend (east arm, south arm) and the two arms it lacks.
    struct Probe {
        int x, y;
    };
    const Probe east{62, 40}, south{40, 62}, west{18, 40}, north{40, 18};
    // Turning a quarter clockwise takes east to south, south to west, west to north, north to east.
    const std::vector<std::pair<std::vector<Probe>, std::vector<Probe>>> expect = {
        {{east, south}, {west, north}},
        {{south, west}, {north, east}},
        {{west, north}, {east, south}},
        {{north, east}, {south, west}},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const Image img = DrawCellFrame(src, data, 1, k);
        for (const Probe& p : expect[k].first) EXPECT_TRUE(isTrack(img, p.x, p.y)) << p.x << "," << p.y;
        for (const Probe& p : expect[k].second) EXPECT_FALSE(isTrack(img, p.x, p.y)) << p.x << "," << p.y;
        // The box grid stays on the left and top edge whatever the rotation.
        EXPECT_EQ(img.At(0, 50), src.params.Col("grid.color"));
        EXPECT_EQ(img.At(50, 0), src.params.Col("grid.color"));
        EXPECT_NE(img.At(80, 50), src.params.Col("grid.color"));
    }
}

TEST(ArtGenerator, EveryDotOfTheDataSetLiesOnDrawnTrack) {
    const auto data = LoadTrackData(kRoot + "/assets");
    if (!data) GTEST_SKIP() << "no CELL.DAT/PATH.DAT in assets/";
    const Sources src = LoadSources(kRoot + "/dataset/art");
    // Colours that only the bare ground uses (the ripple colour is shared with the portal's glow).
    const std::set<Rgb> ground = {src.params.Col("ground.color"), src.params.Col("ground.speckle"),
                                  src.params.Col("marsh.color"), src.params.Col("marsh.water"),
                                  src.params.Col("marsh.reed")};
    for (int n = 1; n <= 50; ++n) {
        const CellRec* cell = CellForPicture(*data, n);
        if (!cell) continue;
        for (int k = 0; k < CellFrameCount(n); ++k) {
            const Image img = DrawCellFrame(src, *data, n, k);
            for (int s = 0; s < 4; ++s)
                for (int j = 0; j < 4; ++j) {
                    const int id = cell->PathType[s][j];
                    if (!data->PathValid(id)) continue;
                    const PathRec& p = data->paths[id];
                    for (int i = 0; i < p.PathLen; ++i) {
                        const DotRec d = Rotate(p.Dot[i], BoardSide(s, k));
                        ASSERT_EQ(ground.count(img.At(d.Xx, d.Yy)), 0u)
                            << "picture " << n << " frame " << k << " path " << id << " dot " << i;
                    }
                }
        }
    }
}

// The game copies the marker (WarpPic frame 7 + rotation) over the middle of a marker cell, but the
// side panel shows the bare cell picture: the picture must hold that marker already.
TEST(ArtGenerator, MarkerCellsShowTheirMarkerWithoutTheGame) {
    const auto data = LoadTrackData(kRoot + "/assets");
    if (!data) GTEST_SKIP() << "no CELL.DAT/PATH.DAT in assets/";
    const Sources src = LoadSources(kRoot + "/dataset/art");
    Figure fig;
    DrawSprites(src, fig);
    int checked = 0;
    for (int n = 1; n <= 50; ++n) {
        const CellRec* cell = CellForPicture(*data, n);
        if (!cell || !(cell->Cellattr & kAttrMarker)) continue;
        const int frames = CellFrameCount(n);
        for (int rot = 0; rot < 4; ++rot) {
            const Image pic = DrawCellFrame(src, *data, n, rot % frames);
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < 23; ++x)
                    ASSERT_EQ(pic.At(30 + x, 30 + y), fig.WarpPic.At(23 * (7 + rot) + x, y))
                        << "picture " << n << " rotation " << rot << " at " << x << "," << y;
        }
        ++checked;
    }
    EXPECT_GE(checked, 2);  // the bridge and the tunnel
}

// Every heading must read at a glance: the car fills most of its frame and its lamps lie ahead
// of the centre in the direction of the heading (0 east, clockwise in 22.5-degree steps).
TEST(ArtGenerator, VehicleFillsItsFrameAndLooksWhereItGoes) {
    const Sources src = LoadSources(kRoot + "/dataset/art");
    Figure fig;
    DrawSprites(src, fig);
    const Rgb lamp = src.params.Col("vehicle.lamp");
    for (int h = 0; h < 16; ++h) {
        int body = 0, lamps = 0;
        double ahead = 0;
        const double a = h * 22.5 * 3.14159265358979 / 180;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x) {
                if (fig.VmskPic.At(21 * h + x, y) != kBlack) continue;
                ++body;
                if (fig.VehiPic.At(21 * h + x, y) == lamp) {
                    ++lamps;
                    ahead += (x - 10) * std::cos(a) + (y - 10) * std::sin(a);
                }
            }
        EXPECT_GE(body, 200) << "heading " << h;  // of 441 pixels
        ASSERT_GE(lamps, 4) << "heading " << h;
        EXPECT_GE(ahead / lamps, 6.0) << "heading " << h;
    }
}

TEST(ArtGenerator, SoundsAreShortAndDoNotClip) {
    const auto waves = SynthesiseSounds(kRoot + "/dataset/art/sounds.txt");
    std::set<std::string> names;
    for (const Wave& w : waves) {
        names.insert(w.name);
        EXPECT_LT(w.samples.size(), 22050u * 3 / 2) << w.name;
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32000) << w.name;
        EXPECT_GT(peak, 8000) << w.name;
    }
    EXPECT_EQ(names, (std::set<std::string>{"Click", "Crash", "Bomb", "Splash", "Goal"}));
}

}  // namespace
}  // namespace ralvo::art
