#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <string>

#include "balance.h"

namespace ralvo::autoplay {
namespace {

// The chart's text needs a QGuiApplication; made only when tests run, so listing them needs none.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "autoplay_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QGuiApplication(argc, argv);
    }
    void TearDown() override { delete app_; }

private:
    QGuiApplication* app_ = nullptr;
};
[[maybe_unused]] const auto* const kGui = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// ---- BalanceReport: balance.md and balance.png ---------------------------------

std::string ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

// Eight novice games on the smallest beginner board: four lose stage 0, one stage 1 and
// three stage 2; and two expert games that clear every stage up to the cap.
BalanceReport Fixture() {
    BalanceReport r;
    r.seed = 7;
    r.gamesPerConfig = 8;
    r.stageCap = 5;
    r.strengthNames = {"novice", "expert"};

    ConfigTally novice;
    novice.cols = 8, novice.rows = 6;
    novice.stages = {{8, 4, 25, 10}, {4, 3, 100, 2}, {3, 0, 0, 0}, {}, {}};
    for (int cleared : {0, 0, 0, 0, 1, 2, 2, 2}) novice.games.push_back({cleared, 0, RunEnd::TimeUp});
    novice.games[4].score = 120, novice.games[5].score = 250, novice.games[6].score = 260, novice.games[7].score = 301;
    novice.causes[static_cast<int>(RunEnd::EmptyBox)] = 3;
    novice.causes[static_cast<int>(RunEnd::TimeUp)] = 4;
    novice.causes[static_cast<int>(RunEnd::GoalBelowZero)] = 1;
    r.configs.push_back(novice);

    ConfigTally expert;
    expert.strength = 1;
    expert.cols = 8, expert.rows = 6;
    expert.stages.assign(5, StageTally{2, 2, 60, 14});
    expert.games = {{5, 900, RunEnd::None}, {5, 910, RunEnd::None}};
    expert.causes[static_cast<int>(RunEnd::None)] = 2;
    r.configs.push_back(expert);
    return r;
}

class BalanceReportTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    std::string Markdown(const BalanceReport& r) {
        EXPECT_TRUE(WriteBalanceMarkdown(r, File("balance.md").toStdString()));
        return ReadAll(File("balance.md"));
    }
};

TEST_F(BalanceReportTest, MarkdownHoldsTheRatesAndMeansOfTheTally) {
    const std::string md = Markdown(Fixture());
    const char* const expected[] = {
        "ralvo-autoplay report --games 8 --seed 7 OUT",
        "](balance.png)",
        // stage, reached, cleared, clear rate, mean time, mean score left; halves round up
        "| 0 | 8 | 4 | 50.0 | 6.3 | 2.5 |",
        "| 1 | 4 | 3 | 75.0 | 33.3 | 0.7 |",
        "| 2 | 3 | 0 | 0.0 | - | - |",
        "| 4 | 2 | 2 | 100.0 | 30.0 | 7.0 |",
        // mean of 0,0,0,0,1,2,2,2 is 0.875; the median of an even count lies between the middle two
        "Stages cleared per game: mean 0.9, median 0.5. Final score: mean 116.4, best 301.",
        "0\u00d74, 1\u00d71, 2\u00d73\n",
        "| time up | 4 | 50.0 |\n| empty box | 3 | 37.5 |\n| goal below zero | 1 | 12.5 |\n",
        "| still running (stage cap) | 2 | 100.0 |",
    };
    for (const char* line : expected) EXPECT_NE(md.find(line), std::string::npos) << line << "\nin:\n" << md;
}

TEST_F(BalanceReportTest, StagesNoGameReachedAreNotListed) {
    const std::string md = Markdown(Fixture());
    const size_t novice = md.find("#### beginner, 8 \u00d7 6, novice");
    const size_t expert = md.find("#### beginner, 8 \u00d7 6, expert");
    ASSERT_NE(novice, std::string::npos);
    ASSERT_NE(expert, std::string::npos);
    const std::string section = md.substr(novice, expert - novice);
    EXPECT_NE(section.find("\n| 2 |"), std::string::npos);
    EXPECT_EQ(section.find("\n| 3 |"), std::string::npos) << section;
}

TEST_F(BalanceReportTest, WritingTwiceGivesTheSameBytes) {
    const BalanceReport r = Fixture();
    for (const char* name : {"a.md", "b.md"}) ASSERT_TRUE(WriteBalanceMarkdown(r, File(name).toStdString()));
    for (const char* name : {"a.png", "b.png"}) ASSERT_TRUE(DrawBalanceChart(r, File(name).toStdString()));
    EXPECT_EQ(ReadAll(File("a.md")), ReadAll(File("b.md")));
    const std::string png = ReadAll(File("a.png"));
    EXPECT_FALSE(png.empty());
    EXPECT_EQ(png, ReadAll(File("b.png")));
}

TEST_F(BalanceReportTest, ChartDrawsAnAlwaysClearingStrengthAtTheTop) {
    // Only the expert, who clears every stage: the sole coloured line of the beginner panel.
    BalanceReport r = Fixture();
    r.configs.erase(r.configs.begin());
    ASSERT_TRUE(DrawBalanceChart(r, File("balance.png").toStdString()));
    const QImage img(File("balance.png"));
    ASSERT_EQ(img.size(), QSize(1500, 550));

    // Down the middle of the first panel, the first coloured pixel (grid, frame and
    // text are grey) is the 100 % line, well above the 75 % grid line's region.
    const int x = img.width() / 6;
    int firstColoured = -1;
    for (int y = 0; y < img.height() && firstColoured < 0; ++y)
        if (QColor(img.pixel(x, y)).hsvSaturation() > 128) firstColoured = y;
    ASSERT_GE(firstColoured, 0) << "no line crosses the beginner panel";
    EXPECT_LT(firstColoured, img.height() / 4);
}

TEST_F(BalanceReportTest, UnwritablePathIsReportedAsFailure) {
    const std::string missing = File("no-such-folder").toStdString() + "/balance";
    EXPECT_FALSE(WriteBalanceMarkdown(Fixture(), missing + ".md"));
    EXPECT_FALSE(DrawBalanceChart(Fixture(), missing + ".png"));
}

}  // namespace
}  // namespace ralvo::autoplay
