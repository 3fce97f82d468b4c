// The help viewer: the help file (HTML) in a window of its own.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <QString>

class QTextBrowser;

namespace ralvo {
class RawPath;

// Whether the viewer can lay out a help text without freezing the game's window for
// long: the text is not too long and its elements, above all its tables, are not nested
// too deep (laying out nested tables takes twice as long for every level).
bool HelpTextIsManageable(std::string_view html);

class HelpViewer {
public:
    HelpViewer();
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Shows the file at its top (HELP_FINDER) or at topic `data` (HELP_CONTEXT). False
    // when it cannot be read or is not manageable.
    bool Show(const std::string& helpFile, int command, int data);
    void Close();
    // The viewer window's title, in the language the game shows.
    void SetTitle(const QString& title);
    // The viewer window; null until the help was first shown.
    QTextBrowser* widget() const { return browser_.get(); }

private:
    std::unique_ptr<QTextBrowser> browser_;
    std::unique_ptr<RawPath> folder_;  // where the help's pictures lie
    QString title_;
};

}  // namespace ralvo
