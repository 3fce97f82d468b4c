/*
 * Base for fixed-size grey dialogs laid out in twips: the constructor sets frame, palette and
 * font, and the Add helpers place labels, buttons, an icon and drawn lines. Clicks take one of two
 * routes: with onPlayerPress set, a player's click is only reported by name, and Press later runs
 * that named button's action with pressing_ set so the handler acts instead of reporting. Close
 * requests follow the same route through closeEvent.
 */
#include "platform/qt/form_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace ralvo {

namespace {

constexpr int kIconTwips = 480;
// The forms' font: 9 points at 96 dots per inch.
constexpr int kFontPixels = 12;

}  // namespace

FormDialog::FormDialog(QWidget* owner, const QString& caption, int widthTwips, int heightTwips) : QDialog(owner) {
    setWindowTitle(caption);
    // A fixed dialog frame: no resizing, no help or minimise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Px(widthTwips), Px(heightTwips));
    // Blocks only the main window, so the help viewer stays usable meanwhile.
    if (owner != nullptr) setWindowModality(Qt::WindowModal);

    QPalette pal = palette();
    const QColor grey(192, 192, 192);
    pal.setColor(QPalette::Window, grey);
    pal.setColor(QPalette::Button, grey);
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    QFont f = QApplication::font();
    f.setPixelSize(kFontPixels);
    setFont(f);
}

bool FormDialog::Press(const std::string& button) {
    // Saved and restored so a Press made inside another's action keeps pressing_ set for the outer
    // one.
    const bool outer = pressing_;
    pressing_ = true;
    bool pressed = false;
    if (button == "close") {
        // A dialog never shown (a watched replay's) has no frame to close.
        if (isVisible())
            close();
        else
            reject();
        pressed = true;
    }
    // Only a shown, enabled button listed in buttons_ is clicked, the first of that name; an
    // unknown name returns false.
    for (const auto& [name, b] : buttons_)
        if (!pressed && name == button && !b->isHidden() && b->isEnabled()) {
            b->click();
            pressed = true;
        }
    pressing_ = outer;
    return pressed;
}

void FormDialog::OnClick(QPushButton* button, const std::string& name, std::function<void()> act) {
    QObject::connect(button, &QPushButton::clicked, this, [this, name, act = std::move(act)] {
        // Without onPlayerPress the action always runs directly.
        if (!pressing_ && onPlayerPress) {
            onPlayerPress(name);
            return;
        }
        act();
    });
}

void FormDialog::closeEvent(QCloseEvent* event) {
    if (!pressing_ && onPlayerPress) {
        // Once this close is over: a close inside it would do nothing.
        event->ignore();
        // Queued so the report runs after this event returns, with the close left undone.
        QMetaObject::invokeMethod(this, [this] { onPlayerPress("close"); }, Qt::QueuedConnection);
        return;
    }
    QDialog::closeEvent(event);
}

// The base form takes no name.
bool FormDialog::TakeName(const QString&) { return false; }

QLabel* FormDialog::AddLabel(const QString& text, const QRect& rect, Qt::Alignment align) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignTop);
    label->setGeometry(rect);
    return label;
}

QPushButton* FormDialog::AddButton(const QString& text, const QRect& rect) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(rect);
    return button;
}

QLabel* FormDialog::AddIcon(const QIcon& icon, int left, int top) {
    auto* label = new QLabel(this);
    // The icon is 480 twips square, scaled by Px.
    const int size = Px(kIconTwips);
    label->setGeometry(Px(left), Px(top), size, size);
    label->setPixmap(icon.pixmap(size, size));
    return label;
}

// Lines are kept in pixels and drawn in paintEvent, each horizontal at y from x1 to x2.
void FormDialog::AddLine(int x1, int x2, int y) { lines_.emplace_back(Px(x1), Px(y), Px(x2), Px(y)); }

void FormDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    // A width-0 pen draws one pixel wide at any scale.
    painter.setPen(QPen(Qt::black, 0));
    for (const QLine& line : lines_) painter.drawLine(line);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed so it neither rejects nor closes the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the screen, not on the main window.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        const QSize outer = frameGeometry().size();
        // A 300 by 200 frame on a 1920 by 1080 area at (0,0) moves to (810,440).
        move(avail.x() + (avail.width() - outer.width()) / 2, avail.y() + (avail.height() - outer.height()) / 2);
    }
}

}  // namespace ralvo
