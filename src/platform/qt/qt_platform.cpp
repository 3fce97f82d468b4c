#include "platform/qt/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QAudioDevice>
#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLayout>
#include <QLibraryInfo>
#include <QMediaDevices>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSessionManager>
#include <QSoundEffect>
#include <fstream>
#include <QTranslator>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "platform/files.h"
#include "platform/menus.h"
#include "platform/window_fit.h"

namespace ralvo {

namespace {

// How long a message box stays up during a script run.
constexpr int kScriptBoxMs = 1500;

// What a window manager usually puts round a window (title bar and borders), allowed for
// before the window has a frame to measure; logical pixels.
constexpr int kFrameAllowanceW = 8;
constexpr int kFrameAllowanceH = 30;

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int CeilDiv(int a, int b) { return FloorDiv(a + b - 1, b); }

PixelSize Pixels(QSize s) { return {s.width(), s.height()}; }

// Where the desktop places windows itself (Wayland), a program cannot.
bool DesktopPlacesWindows() { return QGuiApplication::platformName() == QLatin1String("wayland"); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// An independent copy with an opaque alpha byte, for pixmaps and icons.
QImage OpaqueCopy(const Image& img) {
    QImage out(img.width(), img.height(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < img.width(); ++x) line[x] = 0xff000000u | img.At(x, y);
    }
    return out;
}

// A wave file starts with "RIFF", four length bytes and "WAVE".
bool LooksLikeWave(const std::string& path) {
    // Only a regular file: opening a FIFO would wait for a writer.
    if (!FileExists(path)) return false;
    std::ifstream f(path, std::ios::binary);
    char head[12] = {};
    if (!f.read(head, sizeof head)) return false;
    return std::string(head, 4) == "RIFF" && std::string(head + 8, 4) == "WAVE";
}

// A message box in which F1 asks for help. The key reaches the box from whichever
// of its buttons has the focus, since buttons pass on keys they do not use.
class HelpMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    std::function<void()> onHelp;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F1 && onHelp) {
            onHelp();
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
};

}  // namespace

void InstallJapanese(QApplication&) {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    QApplication::setFont(font);
}

// ---- MainWindow ---------------------------------------------------------------

MainWindow::MainWindow() {
    setFocusPolicy(Qt::StrongFocus);
    menuBar()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != menuBar() || !menusBlocked || !menusBlocked()) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::Shortcut: return true;
        default: return false;
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const int code = WindowsKeyCode(event->key());
    if (keyFilter && keyFilter(code)) {
        event->accept();
        return;
    }
    if (code != 0 && onKey) {
        onKey(code);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (sink == nullptr) {
        event->accept();
        return;
    }
    // The game decides; it ends the program.
    event->ignore();
    if (onClose) onClose();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (!activationChanged) return;
    if (event->type() == QEvent::WindowStateChange && isMinimized()) activationChanged(false);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        activationChanged(true);
        return;
    }
    // Which window took the input is known once the change is through. A menu, a message box
    // or one of the game's dialogs belongs to the game: no change of the player's attention.
    QTimer::singleShot(0, this, [this] {
        if (isActiveWindow() || QApplication::activePopupWidget() != nullptr ||
            QApplication::activeModalWidget() != nullptr)
            return;
        activationChanged(false);
    });
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (onMoved) onMoved();
}

bool MainWindow::focusNextPrevChild(bool) { return false; }

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResized) onResized();
}

// ---- QtPlatform ---------------------------------------------------------------

QtPlatform::QtPlatform() : window_(std::make_unique<MainWindow>()) {
    real_.start();
    qtJapanese_ = std::make_unique<QTranslator>();
    if (!qtJapanese_->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        qtJapanese_.reset();
    SetLanguage(texts_.language());

    client_ = new ClientArea(window_.get());
    client_->onResized = [this] {
        if (fullScreen_) Arrange();
    };
    window_->onMoved = [this] { WindowMoved(); };
    window_->setCentralWidget(client_);
    // The window follows the client area's fixed size and cannot be resized by hand.
    window_->layout()->setSizeConstraint(QLayout::SetFixedSize);

    nextPic_ = new PictureWidget(client_);
    basePic_ = new PictureWidget(client_);
    QObject::connect(nextPic_, &PictureWidget::pressed, window_.get(), [this](int b, double x, double y) {
        InputNow(MouseStep(false, b, x, y));
    });
    QObject::connect(basePic_, &PictureWidget::pressed, window_.get(), [this](int b, double x, double y) {
        InputNow(MouseStep(true, b, x, y));
    });
    window_->onKey = [this](int code) {
        ScriptStep step;
        step.kind = StepKind::Key;
        step.key = code;
        InputNow(step);
    };
    window_->onClose = [this] {
        // A script run or a watched replay is no game of the player's: closing ends it at once.
        if (scriptActive_) {
            EndWatching();
            if (sink_) sink_->OnCloseRequest();
            return;
        }
        ScriptStep step;
        step.kind = StepKind::Close;
        InputNow(step);
    };
    window_->keyFilter = [this](int code) { return watch_.has_value() && WatchingKey(code); };
    // The menus stay enabled for the replay's own steps; only the player cannot open them.
    window_->menusBlocked = [this] { return watch_.has_value(); };

    label_ = new QLabel(basePic_);
    label_->setTextFormat(Qt::PlainText);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->hide();
    // Clicks go through to the board, where one ends the pause.
    cover_ = new QLabel(basePic_);
    cover_->setTextFormat(Qt::PlainText);
    cover_->setAlignment(Qt::AlignCenter);
    cover_->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover_->setAutoFillBackground(true);
    QPalette coverColours = cover_->palette();
    coverColours.setColor(QPalette::Window, Qt::black);
    coverColours.setColor(QPalette::WindowText, Qt::white);
    cover_->setPalette(coverColours);
    cover_->hide();
    measure_.setTextFormat(Qt::PlainText);

    // A picture widget, not a label with a pixmap: a label smooths it when the display scales.
    title_ = new PictureWidget(client_);
    title_->SetImage(&titleImage_);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    title_->hide();
    hints_ = new QLabel(client_);
    hints_->setTextFormat(Qt::PlainText);
    hints_->setAlignment(Qt::AlignHCenter);
    hints_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Light on black, as the board around it; opaque, so the grid lines do not run through it.
    QPalette hintColours = hints_->palette();
    hintColours.setColor(QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0));
    hintColours.setColor(QPalette::Window, Qt::black);
    hints_->setPalette(hintColours);
    hints_->setAutoFillBackground(true);
    hints_->setContentsMargins(6, 3, 6, 3);
    hints_->hide();

    // A script decides alone when the window has the input.
    window_->activationChanged = [this](bool active) {
        if (active == windowActive_ || scriptActive_) return;
        windowActive_ = active;
        ScriptStep step;
        step.kind = StepKind::Focus;
        step.active = active;
        InputNow(step);
    };
    // At the end of the session nothing may be asked: the program ends at once.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, window_.get(), [this](QSessionManager&) {
        if (sink_) sink_->OnSessionEnd();
    });
    // Only there to wake a bounded wait; it has nothing to do itself.
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

QtPlatform::~QtPlatform() {
    sounds_.clear();
    if (qtJapaneseInstalled_) QCoreApplication::removeTranslator(qtJapanese_.get());
}

Language QtPlatform::SetLanguage(Language lang) {
    const Language shown = Platform::SetLanguage(lang);
    const bool japanese = shown == kLangJapanese && qtJapanese_ != nullptr;
    if (japanese != qtJapaneseInstalled_) {
        if (japanese)
            QCoreApplication::installTranslator(qtJapanese_.get());
        else
            QCoreApplication::removeTranslator(qtJapanese_.get());
        qtJapaneseInstalled_ = japanese;
    }
    help_.SetTitle(QString::fromStdString(Tr("Help", "ラルボ ヘルプ")));
    return shown;
}

int64_t QtPlatform::UnixTime() { return QDateTime::currentSecsSinceEpoch(); }

void QtPlatform::SetEventSink(EventSink* sink) {
    sink_ = sink;
    window_->sink = sink;
}

void QtPlatform::MessageBox(const std::string& text, const std::string& title, int style,
                            const std::string& helpFile, int helpTopic) {
    // Nobody is there to press OK under a script; a watched replay shows the game, not what it
    // told its player.
    if (scriptActive_) Note("msgbox style=" + std::to_string(style) + " title=\"" + title + "\" text=\"" + text + "\"");
    if (watch_) return;
    // The game stands still while the box is open, as it does for a blocking wait.
    const BlockingBox blocking(*this);
    QWidget* owner = window_->isVisible() ? window_.get() : nullptr;
    HelpMessageBox box(owner);
    box.setWindowTitle(Q(title));
    box.setTextFormat(Qt::PlainText);
    QString body = Q(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    box.setText(body);
    box.setStandardButtons(QMessageBox::Ok);
    switch (style & 0x70) {
        case kMsgCritical: box.setIcon(QMessageBox::Critical); break;
        case 32: box.setIcon(QMessageBox::Question); break;
        case kMsgExclamation: box.setIcon(QMessageBox::Warning); break;
        case 64: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    if (helpTopic > 0) box.onHelp = [this, helpFile, helpTopic] { WinHelp(helpFile, kHelpContext, helpTopic); };
    // Blocks only the main window, so the help viewer opened by F1 can be used meanwhile.
    if (owner) box.setWindowModality(Qt::WindowModal);
    // Under a script the box is seen for a moment, then goes.
    if (scriptActive_) QTimer::singleShot(kScriptBoxMs, &box, &QDialog::accept);
    box.exec();
}

std::string QtPlatform::InputBox(const std::string& title, const std::string& prompt,
                                 const std::string& defaultText) {
    if (!queued_.answers.empty()) {
        std::string answer = queued_.answers.front();
        queued_.answers.pop_front();
        Note("inputbox title=\"" + title + "\" answer=\"" + answer + "\"");
        return answer;
    }
    bool ok = false;
    QWidget* owner = window_->isVisible() ? window_.get() : nullptr;
    std::string answer;
    {
        const BlockingBox blocking(*this);
        const QString text =
            QInputDialog::getText(owner, Q(title), Q(prompt), QLineEdit::Normal, Q(defaultText), &ok);
        if (ok) answer = text.toStdString();
    }
    // A replay queues the answer before the input that asked for it.
    if (recorder_.Enabled()) {
        ScriptStep step;
        step.kind = StepKind::Answer;
        step.text = answer;
        recorder_.Answer(step);
    }
    return answer;
}

void QtPlatform::Beep() { QApplication::beep(); }

int QtPlatform::WaveOutDeviceCount() { return static_cast<int>(QMediaDevices::audioOutputs().size()); }

bool QtPlatform::PlayWave(const std::string& path) {
    if (!LooksLikeWave(path)) return false;
    auto& sound = sounds_[path];
    if (!sound) {
        sound = std::make_unique<Sound>(path);
        sound->effect.setSource(QUrl::fromLocalFile(sound->file.ForQt()));
    }
    QSoundEffect& effect = sound->effect;
    if (effect.status() == QSoundEffect::Error) return false;
    for (auto& [name, other] : sounds_)
        if (&other->effect != &effect && other->effect.isPlaying()) other->effect.stop();
    effect.stop();
    effect.play();
    return true;
}

// The whole screen, panels included: the configuration's least sizes already leave room for the
// window's frame and a panel, so a 1920 x 1080 screen with a taskbar still offers 1600 x 1080.
// In device pixels: a size is offered when its window fits at its own size (zoom 1).
int QtPlatform::DisplayWidth() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() * Ratio() : 0;
}

int QtPlatform::DisplayHeight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() * Ratio() : 0;
}

bool QtPlatform::WinHelp(const std::string& helpFile, int command, int data) {
    if (command == kHelpQuit) {
        help_.Close();
        return true;
    }
    if (command != kHelpFinder && command != kHelpContext) return false;
    return help_.Show(helpFile, command, data);
}

void QtPlatform::SetCaption(const std::string& caption) {
    caption_ = caption;
    ShowCaption();
}

void QtPlatform::ShowCaption() {
    // While a replay is watched the caption says so, and at what speed.
    const std::string watching =
        watch_ ? "  [" + Tr("Window", "リプレイ") + " " + std::to_string(speed_) + "×]" : std::string();
    window_->setWindowTitle(Q(caption_ + watching));
}

void QtPlatform::BuildMenus(const std::vector<MenuItemDef>& items) {
    QMenuBar* bar = window_->menuBar();
    bar->clear();
    actions_.clear();
    menus_.clear();
    parents_.clear();
    auto hasItems = [&items](int id) {
        return std::any_of(items.begin(), items.end(), [id](const MenuItemDef& other) { return other.parent == id; });
    };
    auto addMenu = [this](int id, QMenu* menu) {
        QObject::connect(menu, &QMenu::aboutToShow, window_.get(), [this, id] {
            // The game sets the items before the menu shows: the opening runs at once.
        ScriptStep step;
        step.kind = StepKind::Open;
        step.menuId = id;
        InputNow(step);
        });
        menus_[id] = menu;
        actions_[id] = menu->menuAction();
    };
    for (const MenuItemDef& item : items) {
        parents_[item.id] = item.parent;
        if (item.parent < 0) {
            addMenu(item.id, bar->addMenu(Q(item.caption)));
            continue;
        }
        auto parent = menus_.find(item.parent);
        if (parent == menus_.end()) {
            Note("menu item " + item.name + " has no parent menu");
            continue;
        }
        QMenu* menu = parent->second;
        if (hasItems(item.id)) {
            addMenu(item.id, menu->addMenu(Q(item.caption)));
            continue;
        }
        if (item.caption == "-") {
            actions_[item.id] = menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(Q(item.caption));
        if (!item.shortcut.empty()) action->setShortcut(QKeySequence(Q(item.shortcut)));
        const int id = item.id;
        QObject::connect(action, &QAction::triggered, window_.get(), [this, id] {
            ScriptStep step;
            step.kind = StepKind::Menu;
            step.menuId = id;
            InputNow(step);
        });
        actions_[id] = action;
    }
}

void QtPlatform::SetMenuItem(int id, const MenuItemState& state) {
    auto it = actions_.find(id);
    if (it == actions_.end()) return;
    QAction* action = it->second;
    if (auto m = menus_.find(id); m != menus_.end()) {
        m->second->setTitle(Q(state.caption));
    } else if (!action->isSeparator()) {
        action->setText(Q(state.caption));
        // Only a ticked item is checkable, so unticked items show no empty box.
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
    }
    action->setVisible(state.visible);
    action->setEnabled(state.enabled);
}

QAction* QtPlatform::action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu* QtPlatform::menu(int id) const {
    auto it = menus_.find(id);
    return it == menus_.end() ? nullptr : it->second;
}

void QtPlatform::AttachPictures(const Image* basePic, const Image* nextPic) {
    basePic_->SetImage(basePic);
    nextPic_->SetImage(nextPic);
    basePic_->update();
    nextPic_->update();
}

void QtPlatform::SetClientSize(int clientW, int clientH) {
    pictures_ = QSize(std::max(clientW, kNextPicWidth), std::max(clientH, 0));
    if (fullScreen_) {
        Arrange();
        return;
    }
    // A window of a new size is centred, as a new window is.
    if (window_->isVisible()) wanted_.reset();
    SizeWindowed();
    CentreWindow();
}

int QtPlatform::Ratio() const { return std::max(1, qRound(window_->devicePixelRatio())); }

QSize QtPlatform::FrameSize() const {
    const QWindow* handle = window_->windowHandle();
    QMargins m = handle ? handle->frameMargins() : QMargins();
    if (m.isNull()) m = QMargins(kFrameAllowanceW / 2, kFrameAllowanceH - kFrameAllowanceW / 2, kFrameAllowanceW / 2,
                                 kFrameAllowanceW / 2);
    return QSize(m.left() + m.right(), m.top() + m.bottom() + window_->menuBar()->sizeHint().height());
}

int QtPlatform::WindowedZoom() const {
    const QScreen* screen = window_->screen();
    if (screen == nullptr) return 1;
    const int r = Ratio();
    return WindowZoom(Pixels(screen->availableGeometry().size() * r), Pixels(FrameSize() * r),
                      screen->devicePixelRatio(), Pixels(pictures_));
}

void QtPlatform::SizeWindowed() {
    zoom_ = WindowedZoom();
    const int r = Ratio();
    client_->setFixedSize(CeilDiv(pictures_.width() * zoom_, r), CeilDiv(pictures_.height() * zoom_, r));
    Arrange();
    window_->layout()->activate();
}

void QtPlatform::Arrange() {
    const int r = Ratio();
    origin_ = QPoint();
    if (fullScreen_) {
        const QSize area = client_->size() * r;
        zoom_ = FillZoom(Pixels(area), Pixels(pictures_));
        origin_ = QPoint((area.width() - pictures_.width() * zoom_) / 2, (area.height() - pictures_.height() * zoom_) / 2);
    }
    Place(nextPic_, origin_, QSize(kNextPicWidth, pictures_.height()));
    Place(basePic_, origin_ + QPoint(kNextPicWidth * zoom_, 0),
          QSize(pictures_.width() - kNextPicWidth, pictures_.height()));
    PlaceTitle();
    PlaceLabel();
    PlaceCover();
}

void QtPlatform::Place(PictureWidget* w, QPoint at, QSize pixels) {
    // Whole logical pixels for the widget; the picture lies the rest of the way in.
    const int r = Ratio();
    const QPoint logical(FloorDiv(at.x(), r), FloorDiv(at.y(), r));
    const QPoint inner = at - logical * r;
    w->setGeometry(QRect(logical, QSize(CeilDiv(inner.x() + pixels.width() * zoom_, r),
                                        CeilDiv(inner.y() + pixels.height() * zoom_, r))));
    w->SetZoom(zoom_, inner);
}

void QtPlatform::WindowMoved() {
    if (fullScreen_ || pictures_.isEmpty() || !window_->isVisible()) return;
    const int zoom = WindowedZoom();
    if (zoom == zoom_) return;
    const bool atPlace = window_->pos() == placed_;
    SizeWindowed();
    if (atPlace) CentreWindow();
}

void QtPlatform::CentreWindow() {
    if (fullScreen_) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // Before the window manager has framed the window this is the bare size; once it has,
    // the window is placed again (WindowMoved) when that changes the zoom.
    const QSize outer = window_->frameGeometry().size();
    std::vector<PixelRect> screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect a = s->availableGeometry();
        screens.push_back({a.x(), a.y(), a.width(), a.height()});
    }
    if (wanted_ && FitsOneScreen({wanted_->x(), wanted_->y(), outer.width(), outer.height()}, screens)) {
        window_->move(*wanted_);
    } else {
        const QRect avail = screen->availableGeometry();
        window_->move(avail.x() + (avail.width() - outer.width()) / 2,
                      avail.y() + (avail.height() - outer.height()) / 2);
    }
    placed_ = window_->pos();
}

void QtPlatform::SetPictureVisible(PictureId pic, bool visible) { picture(pic)->setVisible(visible); }

void QtPlatform::RefreshPicture(PictureId pic) {
    // At once: the game often blocks right after a refresh, and the player must see it.
    picture(pic)->repaint();
}

void QtPlatform::ShowTitle(const Image& title, int x, int y, const std::string& hints) {
    titleImage_ = title;
    titleAt_ = QPoint(x, y);
    PlaceTitle();
    title_->show();
    title_->raise();
    title_->update();
    hints_->setText(Q(hints));
    const QSize size = hints_->sizeHint();
    hints_->setGeometry(x + (title.width() - size.width()) / 2, y + title.height() + 6, size.width(), size.height());
    hints_->setVisible(!hints.empty());
    hints_->raise();
}

void QtPlatform::HideTitle() {
    title_->hide();
    hints_->hide();
}

void QtPlatform::PlaceTitle() {
    Place(title_, origin_ + titleAt_ * zoom_, QSize(titleImage_.width(), titleImage_.height()));
}

void QtPlatform::ShowWindow() {
    window_->show();
    CentreWindow();
    window_->raise();
    window_->activateWindow();
    window_->setFocus();
}

void QtPlatform::SetFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    if (on) {
        normalPos_ = window_->pos();
        normalGeometry_ = window_->geometry();
        // The fixed size would keep the window from filling the screen.
        window_->layout()->setSizeConstraint(QLayout::SetNoConstraint);
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->setMinimumSize(0, 0);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        window_->showFullScreen();
        Arrange();
        return;
    }
    window_->showNormal();
    window_->layout()->setSizeConstraint(QLayout::SetFixedSize);
    SizeWindowed();
    // Not every window manager puts the window back where it was.
    window_->setGeometry(QRect(normalGeometry_.topLeft(), window_->size()));
}

void QtPlatform::PlaceWindow(WindowPoint at) {
    if (DesktopPlacesWindows()) return;
    wanted_ = QPoint(at.X, at.Y);
    CentreWindow();
}

std::optional<WindowPoint> QtPlatform::MovedWindowPosition() const {
    if (DesktopPlacesWindows() || !window_->isVisible()) return std::nullopt;
    const QPoint at = fullScreen_ ? normalPos_ : window_->pos();
    if (at == placed_) return std::nullopt;
    return WindowPoint{at.x(), at.y()};
}

void QtPlatform::Terminate(int exitCode) {
    // A run whose pictures are missing has not done what it was asked.
    if (exitCode == 0 && snapFailed_) exitCode = 1;
    help_.Close();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCode);
}

void QtPlatform::Note(const std::string& text) { std::fprintf(stderr, "ralvo: %s\n", text.c_str()); }

void QtPlatform::SetWindowIcon(const Image& icon) {
    if (icon.empty()) return;
    const QIcon qicon(QPixmap::fromImage(OpaqueCopy(icon)));
    icon_ = qicon;
    window_->setWindowIcon(qicon);
    QApplication::setWindowIcon(qicon);
}

}  // namespace ralvo
