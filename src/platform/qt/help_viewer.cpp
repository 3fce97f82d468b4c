#include "platform/qt/help_viewer.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <algorithm>
#include <cctype>
#include <set>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/qt/raw_path.h"

namespace ralvo {

namespace {

// The committed helps are about 110 KB with about 60 pictures each; the worst text within these
// limits takes well under a second to lay out.
constexpr size_t kMaxHelpBytes = 256 * 1024;
constexpr int kMaxTableDepth = 4;
constexpr int kMaxElementDepth = 40;
constexpr int kMaxImages = 100;        // each picture is looked for on the disk
constexpr size_t kMaxWordBytes = 8192;  // an unbreakable line takes time growing with its square

// Elements without content, and those whose end tag may be left out, do not nest.
bool Nests(const std::string& tag) {
    static const std::set<std::string> flat = {
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
        "p", "li", "dt", "dd", "tr", "td", "th", "thead", "tbody", "tfoot", "option", "optgroup", "colgroup",
        "caption", "html", "head", "body", "rb", "rt", "rp"};
    return flat.count(tag) == 0;
}

// Elements inside a line of text: a word runs on through them.
bool InLine(const std::string& tag) {
    static const std::set<std::string> inLine = {"a",     "b",    "big", "code", "em",  "font", "i", "s",
                                                 "small", "span", "strong", "sub", "sup", "tt", "u"};
    return inLine.count(tag) != 0;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

}  // namespace

bool HelpTextIsManageable(std::string_view html) {
    if (html.size() > kMaxHelpBytes) return false;
    int depth = 0, tables = 0, images = 0;
    size_t word = 0;  // ASCII letters of the word running up to here; other characters may break a line
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            if (html.substr(i, 4) == "<!--") {
                i = html.find("-->", i + 4);
                if (i == std::string_view::npos) break;
                i += 2;
                continue;
            }
            size_t j = i + 1;
            const bool closing = j < html.size() && html[j] == '/';
            if (closing) ++j;
            std::string tag;
            while (j < html.size() && std::isalnum(static_cast<unsigned char>(html[j])))
                tag += static_cast<char>(std::tolower(static_cast<unsigned char>(html[j++])));
            if (!tag.empty()) {
                const size_t end = html.find('>', j);
                if (end == std::string_view::npos) break;  // an unfinished tag to the end
                if (!InLine(tag)) word = 0;
                if (tag == "img" && !closing && ++images > kMaxImages) return false;
                if (Nests(tag)) {
                    // "<x/>" is not taken as empty: the viewer may well open x there.
                    const int step = closing ? -1 : 1;
                    depth = std::max(0, depth + step);
                    if (tag == "table") tables = std::max(0, tables + step);
                    if (depth > kMaxElementDepth || tables > kMaxTableDepth) return false;
                }
                i = end;
                continue;
            }
        }
        if (IsSpace(html[i]))
            word = 0;
        else if (static_cast<unsigned char>(html[i]) < 0x80 && ++word > kMaxWordBytes)
            return false;
    }
    return true;
}

namespace {

// Closes with Esc and Ctrl+W, as other viewers do.
class ClosingBrowser : public QTextBrowser {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape || (event->key() == Qt::Key_W && event->modifiers() == Qt::ControlModifier)) {
            close();
            event->accept();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
};

}  // namespace

HelpViewer::HelpViewer() = default;
HelpViewer::~HelpViewer() = default;

bool HelpViewer::Show(const std::string& helpFile, int command, int data) {
    // Read without waiting on a special file; the size is checked before the text is parsed.
    std::string bytes;
    if (ReadWholeFile(helpFile, bytes) != ReadResult::Ok || !HelpTextIsManageable(bytes)) return false;
    if (!browser_) {
        browser_ = std::make_unique<ClosingBrowser>();
        browser_->setWindowTitle(title_);
        browser_->setOpenExternalLinks(true);
        browser_->resize(720, 640);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect avail = screen->availableGeometry();
            browser_->move(avail.x() + (avail.width() - browser_->width()) / 2,
                           avail.y() + (avail.height() - browser_->height()) / 2);
        }
    }
    // The folder is opened by its own bytes: its name need not be UTF-8.
    const size_t slash = helpFile.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : helpFile.substr(0, std::max<size_t>(slash, 1));
    folder_ = std::make_unique<RawPath>(folder);
    browser_->setSearchPaths({QFileInfo(folder_->ForQt()).absoluteFilePath()});
    browser_->setHtml(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    browser_->show();
    browser_->raise();
    browser_->activateWindow();
    if (command == kHelpContext)
        browser_->scrollToAnchor(QStringLiteral("topic%1").arg(data));
    else
        browser_->verticalScrollBar()->setValue(0);
    return true;
}

void HelpViewer::SetTitle(const QString& title) {
    title_ = title;
    if (browser_) browser_->setWindowTitle(title_);
}

void HelpViewer::Close() {
    if (browser_) browser_->close();
}

}  // namespace ralvo
