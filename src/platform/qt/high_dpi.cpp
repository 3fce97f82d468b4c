#include "platform/qt/high_dpi.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace ralvo {

double WholeScaleFactor(double factor) { return std::max(1.0, std::round(factor)); }

void UseWholeScaleFactors() {
    // The factor Qt derives from the screen's density.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // A factor given by the user comes on top of it and is not rounded by Qt.
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
    bool ok = false;
    const double asked = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    if (!ok || asked <= 0) return;
    const double whole = WholeScaleFactor(asked);
    if (whole != asked) qputenv("QT_SCALE_FACTOR", QByteArray::number(whole));
}

}  // namespace ralvo
