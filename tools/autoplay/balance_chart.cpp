// balance.png: clear rate against stage, one panel per skill level. Colours (and marker
// shapes, for readers who cannot tell the colours apart) stand for player strengths, line
// styles for screen sizes. Nothing here depends on time or chance, so the same report
// draws the same bytes on the same machine.
//
// Text needs the font database: the caller must have created a QGuiApplication (the
// offscreen platform is enough, QT_QPA_PLATFORM=offscreen).
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <iostream>
#include <map>

#include "balance.h"
#include "balance_shared.h"

namespace ralvo::autoplay {
namespace {

constexpr int kWidth = 1500, kHeight = 550;
constexpr int kSkills = 3;
constexpr int kTitleH = 44, kLegendH = 74;
constexpr int kPanelW = kWidth / kSkills;
// Plot area inside a panel, and the space kept inside it so that markers at 0 % and
// 100 % or at the first and last stage are not cut by the frame.
constexpr int kPlotLeft = 74, kPlotRight = 22, kPlotTop = 34, kPlotBottom = 50;
constexpr double kPadX = 14, kPadY = 9;
constexpr double kMarkerRadius = 4.8;

// Okabe and Ito's palette, which stays apart under the common colour-vision deficiencies;
// its yellow is left out, too pale on white.
const QColor kStrengthColours[] = {QColor(0xD5, 0x5E, 0x00), QColor(0x00, 0x72, 0xB2), QColor(0x00, 0x9E, 0x73),
                                   QColor(0xCC, 0x79, 0xA7), QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                                   QColor(0x00, 0x00, 0x00)};
const QColor kInk(0x20, 0x20, 0x20), kAxis(0x60, 0x60, 0x60), kGrid(0xC8, 0xC8, 0xC8), kFaintGrid(0xEC, 0xEC, 0xEC);

QColor StrengthColour(int strength) {
    constexpr int n = static_cast<int>(std::size(kStrengthColours));
    return kStrengthColours[((strength % n) + n) % n];
}

enum class Style { Solid, Dashed, Dotted };

// The smallest screen draws solid lines and filled markers, the largest dashed, any
// other dotted; markers off the smallest screen are hollow.
struct Sizes {
    std::map<int, std::string> names;  // screen index -> "8 × 6"
    Style StyleOf(int screen) const {
        if (names.empty() || screen == names.begin()->first) return Style::Solid;
        return screen == names.rbegin()->first ? Style::Dashed : Style::Dotted;
    }
};

QFont Font(int pixelSize, bool bold = false) {
    QFont f;
    // DejaVu Sans comes with Debian's fontconfig; IPA Gothic is installed for the game's own text.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QString Q(const std::string& s) { return QString::fromStdString(s); }

QPen LinePen(const QColor& colour, Style style) {
    QPen pen(colour, 2.2);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (style == Style::Dashed) pen.setDashPattern({5, 3});
    if (style == Style::Dotted) pen.setDashPattern({1.2, 2.2});
    return pen;
}

// Pointing up for up = 1, down for up = -1.
QPolygonF Triangle(QPointF at, double r, double up) {
    return QPolygonF({at + QPointF(0, -up * r * 1.1), at + QPointF(r, up * r * 0.75), at + QPointF(-r, up * r * 0.75)});
}

void DrawMarker(QPainter& p, QPointF at, double r, int strength, const QColor& colour, bool filled) {
    p.setPen(QPen(colour, 1.8));
    p.setBrush(filled ? QBrush(colour) : QBrush(Qt::white));
    switch (((strength % 5) + 5) % 5) {
        case 0: p.drawEllipse(at, r, r); break;
        case 1: p.drawRect(QRectF(at.x() - r * 0.85, at.y() - r * 0.85, r * 1.7, r * 1.7)); break;
        case 2: p.drawPolygon(Triangle(at, r, 1)); break;
        case 3:
            p.drawPolygon(QPolygonF({at + QPointF(0, -r * 1.15), at + QPointF(r * 1.15, 0), at + QPointF(0, r * 1.15),
                                     at + QPointF(-r * 1.15, 0)}));
            break;
        default: p.drawPolygon(Triangle(at, r, -1));
    }
}

// A line segment with a marker in its middle, as the legend shows a series.
void DrawSample(QPainter& p, QPointF left, double length, int strength, const QColor& colour, Style style) {
    p.setPen(LinePen(colour, style));
    p.drawLine(left, left + QPointF(length, 0));
    DrawMarker(p, left + QPointF(length / 2, 0), kMarkerRadius, strength, colour, style == Style::Solid);
}

// Labelled stages: every one while they fit, else every 2nd, 5th, 10th, ...
int TickStep(int maxStage) {
    static const int kSteps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    for (int step : kSteps)
        if (maxStage / step <= 20) return step;
    return maxStage / 20 + 1;
}

struct Plot {
    QRectF area;
    int maxStage;
    QPointF At(int stage, double rate) const {
        const double x = area.left() + kPadX + (area.width() - 2 * kPadX) * stage / maxStage;
        const double y = area.bottom() - kPadY - (area.height() - 2 * kPadY) * rate / 100.0;
        return {x, y};
    }
    // Markers shrink when many stages crowd the axis, so that neighbours stay apart.
    double MarkerRadius() const {
        return std::clamp((area.width() - 2 * kPadX) / maxStage * 0.35, 2.0, kMarkerRadius);
    }
};

void DrawAxes(QPainter& p, const Plot& plot, int panelX, const std::string& title) {
    const QRectF& a = plot.area;
    p.setFont(Font(17, true));
    p.setPen(kInk);
    p.drawText(QRectF(a.left(), a.top() - kPlotTop, a.width(), kPlotTop - 6), Qt::AlignHCenter | Qt::AlignBottom,
               Q(title));

    const int step = TickStep(plot.maxStage);
    p.setFont(Font(12));
    for (int s = 0; s <= plot.maxStage; s += step) {
        const double x = plot.At(s, 0).x();
        p.setPen(QPen(kFaintGrid, 1));
        p.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        p.setPen(kInk);
        p.drawText(QRectF(x - 20, a.bottom() + 4, 40, 16), Qt::AlignHCenter | Qt::AlignTop, QString::number(s));
    }
    for (int rate = 0; rate <= 100; rate += 25) {
        const double y = plot.At(0, rate).y();
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(a.left(), y), QPointF(a.right(), y));
        p.setPen(kInk);
        p.drawText(QRectF(a.left() - 50, y - 8, 44, 16), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(rate) + QStringLiteral(" %"));
    }
    p.setPen(QPen(kAxis, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(a);

    p.setFont(Font(14));
    p.setPen(kInk);
    p.drawText(QRectF(a.left(), a.bottom() + 22, a.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("stage"));
    p.save();
    p.translate(panelX + 16, a.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-a.height() / 2, -10, a.height(), 20), Qt::AlignCenter, QStringLiteral("clear rate"));
    p.restore();
}

// A stage that few games reached has a clear rate that jumps by chance; its points and
// the segments to them are drawn pale so the eye follows the well-measured part.
int FewGames(const BalanceReport& r) { return std::clamp(r.gamesPerConfig / 10, 1, 10); }

QColor Pale(const QColor& c) {
    auto mix = [](int v) { return (2 * v + 3 * 255) / 5; };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

// Draws either the pale part of a series or the rest: all pale parts go first so that
// none of them covers a well-measured line.
void DrawSeries(QPainter& p, const Plot& plot, const ConfigTally& c, Style style, int fewGames, bool paleLayer) {
    const QColor colour = paleLayer ? Pale(StrengthColour(c.strength)) : StrengthColour(c.strength);
    std::vector<QPointF> markers;
    // Consecutive stages that games reached are joined; a stage no game reached breaks the line.
    const int last = LastStageReached(c);
    p.setBrush(Qt::NoBrush);
    for (int s = 0; s <= last; ++s) {
        if (c.stages[s].reached == 0) continue;
        const QPointF at = plot.At(s, ClearRate(c, s));
        const bool pale = c.stages[s].reached < fewGames;
        if (s > 0 && c.stages[s - 1].reached > 0) {
            const bool paleSegment = pale || c.stages[s - 1].reached < fewGames;
            if (paleSegment == paleLayer) {
                p.setPen(LinePen(colour, style));
                p.drawLine(plot.At(s - 1, ClearRate(c, s - 1)), at);
            }
        }
        if (pale == paleLayer) markers.push_back(at);
    }
    for (const QPointF& at : markers) DrawMarker(p, at, plot.MarkerRadius(), c.strength, colour, style == Style::Solid);
}

void DrawLegend(QPainter& p, const BalanceReport& r, const std::vector<int>& strengths, const Sizes& sizes) {
    constexpr double kSample = 52, kGap = 10, kSpacing = 34;
    const double left = kPlotLeft;
    const double rows[] = {kHeight - kLegendH + 20.0, kHeight - kLegendH + 50.0};
    p.setFont(Font(14));
    const QFontMetricsF fm(p.font());
    const QString heads[] = {QStringLiteral("player strength:"), QStringLiteral("screen size:")};
    const double headW = std::max(fm.horizontalAdvance(heads[0]), fm.horizontalAdvance(heads[1])) + 16;
    for (int row = 0; row < 2; ++row) {
        p.setPen(kInk);
        p.drawText(QRectF(left, rows[row] - 10, headW, 20), Qt::AlignLeft | Qt::AlignVCenter, heads[row]);
    }

    double x = left + headW;
    for (int s : strengths) {
        DrawSample(p, QPointF(x, rows[0]), kSample, s, StrengthColour(s), Style::Solid);
        const QString name = Q(StrengthName(r, s));
        p.setPen(kInk);
        p.drawText(QRectF(x + kSample + kGap, rows[0] - 10, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
        x += kSample + kGap + fm.horizontalAdvance(name) + kSpacing;
    }
    x = left + headW;
    for (const auto& [screen, name] : sizes.names) {
        const Style style = sizes.StyleOf(screen);
        DrawSample(p, QPointF(x, rows[1]), kSample, 0, kAxis, style);
        static const char* const kStyleNames[] = {"solid, filled", "dashed, hollow", "dotted, hollow"};
        const QString text = Q(name) + QStringLiteral(" (") + QLatin1String(kStyleNames[static_cast<int>(style)]) +
                             QStringLiteral(")");
        p.setPen(kInk);
        p.drawText(QRectF(x + kSample + kGap, rows[1] - 10, 400, 20), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += kSample + kGap + fm.horizontalAdvance(text) + kSpacing;
    }
    if (const int few = FewGames(r); few > 1) {
        DrawSample(p, QPointF(x, rows[1]), kSample, 0, Pale(kAxis), Style::Solid);
        p.setPen(kInk);
        p.drawText(QRectF(x + kSample + kGap, rows[1] - 10, 500, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("pale: fewer than %1 games reached the stage").arg(few));
    }
}

}  // namespace

bool DrawBalanceChart(const BalanceReport& report, const std::string& path) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        std::cerr << "ralvo-autoplay: drawing the chart needs a QGuiApplication\n";
        return false;
    }
    Sizes sizes;
    std::vector<int> strengths;
    int maxStage = 1;
    for (const ConfigTally& c : report.configs) {
        sizes.names.emplace(c.screen, SizeName(c));
        if (std::find(strengths.begin(), strengths.end(), c.strength) == strengths.end())
            strengths.push_back(c.strength);
        maxStage = std::max(maxStage, LastStageReached(c));
    }
    std::sort(strengths.begin(), strengths.end());

    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setFont(Font(18, true));
    p.setPen(kInk);
    p.drawText(QRectF(0, 0, kWidth, kTitleH - 6), Qt::AlignCenter,
               QStringLiteral("Clear rate by stage \u2013 %1 %2 per configuration, seed %3")
                   .arg(report.gamesPerConfig)
                   .arg(report.gamesPerConfig == 1 ? QStringLiteral("game") : QStringLiteral("games"))
                   .arg(report.seed));

    // Smallest screen last, so its solid lines lie on top of the others.
    std::vector<const ConfigTally*> order;
    for (const ConfigTally& c : report.configs) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const ConfigTally* a, const ConfigTally* b) {
        return a->screen != b->screen ? a->screen > b->screen : a->strength < b->strength;
    });
    for (int skill = 0; skill < kSkills; ++skill) {
        const int panelX = skill * kPanelW;
        const Plot plot{QRectF(panelX + kPlotLeft, kTitleH + kPlotTop, kPanelW - kPlotLeft - kPlotRight,
                               kHeight - kTitleH - kLegendH - kPlotTop - kPlotBottom),
                        maxStage};
        DrawAxes(p, plot, panelX, SkillName(skill));
        if (std::none_of(order.begin(), order.end(),
                         [&](const ConfigTally* c) { return c->skill == skill && LastStageReached(*c) >= 0; })) {
            p.setFont(Font(15));
            p.setPen(kAxis);
            p.drawText(plot.area, Qt::AlignCenter, QStringLiteral("no games"));
        }
        p.setClipRect(plot.area.adjusted(-6, -6, 6, 6));
        for (const bool paleLayer : {true, false})
            for (const ConfigTally* c : order)
                if (c->skill == skill)
                    DrawSeries(p, plot, *c, sizes.StyleOf(c->screen), FewGames(report), paleLayer);
        p.setClipping(false);
    }
    DrawLegend(p, report, strengths, sizes);
    p.end();

    if (!img.save(QString::fromStdString(path), "PNG")) {
        std::cerr << "ralvo-autoplay: cannot write " << path << "\n";
        return false;
    }
    return true;
}

}  // namespace ralvo::autoplay
