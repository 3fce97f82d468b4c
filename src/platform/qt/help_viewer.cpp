// The help viewer: the help file (HTML) in a browser window of its own.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>

#include "platform/qt/qt_platform.h"

namespace ralvo {

namespace {

// Closes with Esc and Ctrl+W, as other viewers do.
class HelpViewer : public QTextBrowser {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape ||
            (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
            close();
            event->accept();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

}  // namespace

bool QtPlatform::WinHelp(const std::string& helpFile, int command, int data) {
    if (command == kHelpQuit) {
        if (help_) help_->close();
        return true;
    }
    if (command != kHelpFinder && command != kHelpContext) return false;
    QFile file(QString::fromStdString(helpFile));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QString html = QString::fromUtf8(file.readAll());
    if (!help_) {
        help_ = std::make_unique<HelpViewer>();
        help_->setWindowTitle(QStringLiteral("ラルボ ヘルプ"));
        help_->setOpenExternalLinks(true);
        help_->resize(720, 640);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect avail = screen->availableGeometry();
            help_->move(avail.x() + (avail.width() - help_->width()) / 2,
                        avail.y() + (avail.height() - help_->height()) / 2);
        }
    }
    help_->setSearchPaths({QFileInfo(file).absolutePath()});
    help_->setHtml(html);
    help_->show();
    help_->raise();
    help_->activateWindow();
    if (command == kHelpContext)
        help_->scrollToAnchor(QStringLiteral("topic%1").arg(data));
    else
        help_->verticalScrollBar()->setValue(0);
    return true;
}

}  // namespace ralvo
