// The version dialog: icon, version text, the licence, OK and Help.
#pragma once
#include <functional>

#include "platform/qt/form_dialog.h"
#include "platform/texts.h"

namespace ralvo {

// The accessors hand out the widgets the constructor created as children of the dialog, so callers
// can read or press them.
class AboutForm : public FormDialog {
    Q_OBJECT
public:
    AboutForm(QWidget* owner, const QIcon& icon, const Texts& texts, const QString& verTxt, const QString& licence,
              std::function<void()> help);

    QLabel* verTxt() const { return verTxt_; }
    QLabel* licence() const { return licence_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* helpButton() const { return help_; }

private:
    // Null until the constructor fills them in.
    QLabel* verTxt_ = nullptr;
    QLabel* licence_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace ralvo
