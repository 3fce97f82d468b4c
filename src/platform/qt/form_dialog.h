// The game's own dialogs as the player sees them: fixed forms laid out in twips
// (15 to a pixel), light grey, modal over the main window.
#pragma once
#include <QDialog>
#include <QIcon>
#include <QLine>
#include <QRect>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace ralvo {

class FormDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTwipsPerPixel = 15;
    static int Px(int twips) { return twips / kTwipsPerPixel; }
    static QRect Twips(int left, int top, int width, int height) {
        return QRect(Px(left), Px(top), Px(width), Px(height));
    }

    // owner: the window the dialog blocks while it is open (may be null).
    FormDialog(QWidget* owner, const QString& caption, int widthTwips, int heightTwips);

    // A script's dialog step: "ok", "clear" or "help" presses that button, "close"
    // closes the dialog by its frame. False when the dialog has no such button.
    virtual bool Press(const std::string& button);
    // A script's name: typed into the name box, then OK. False when no name box shows.
    virtual bool TakeName(const QString& name);
    // What the name box holds, when the dialog shows one.
    virtual std::optional<QString> NameTyped() const { return std::nullopt; }

    // Set, the player's presses of a button ("close": the frame) go there instead of acting;
    // they come back as Press once the game takes them.
    std::function<void(const std::string& button)> onPlayerPress;

protected:
    QLabel* AddLabel(const QString& text, const QRect& rect, Qt::Alignment align);
    QPushButton* AddButton(const QString& text, const QRect& rect);
    // What a click of the button does, whether the player's or Press's.
    void OnClick(QPushButton* button, const std::string& name, std::function<void()> act);
    // The program icon, 480 x 480 twips.
    QLabel* AddIcon(const QIcon& icon, int left, int top);
    // A horizontal line from x1 to x2 at y.
    void AddLine(int x1, int x2, int y);

    void paintEvent(QPaintEvent* event) override;
    // These forms have no Cancel button, so Escape leaves them open.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The buttons a script can press, by the names of its dialog step.
    std::vector<std::pair<std::string, QPushButton*>> buttons_;

private:
    std::vector<QLine> lines_;
    bool pressing_ = false;  // Press is acting
};

}  // namespace ralvo
