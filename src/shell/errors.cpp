#include "shell/errors.h"

#include "extras/dump.h"
#include "shell/shell_game.h"

namespace ralvo {

std::string ErrorMessage(int16_t err, int16_t cod, const Texts& texts) {
    const std::string detail = std::to_string(cod);
    switch (err) {
        case 1: return texts.Tr("Error", "パス番号エラー ") + detail;
        case 2: return texts.Tr("Error", "セル番号エラー ") + detail;
        case 9: return texts.Tr("Error", "内部ロジックエラー ") + detail;
        case 11: return texts.Tr("Error", "CreateSolidBrush エラー ");
        case 12: return texts.Tr("Error", "SelectObject エラー ");
        case 13: return texts.Tr("Error", "DeleteObject エラー ");
        case 14: return texts.Tr("Error", "CreatePen エラー ");
        case 15: return texts.Tr("Error", "SetRop2 エラー ");
        case 16: return texts.Tr("Error", "Rectangle エラー ");
        case 21: return texts.Tr("Error", "構成ファイルエラー ") + detail;
        case 31: return texts.Tr("Error", "サウンドエラー ") + detail;
        default: return texts.Tr("Error", "予期しないエラー ");
    }
}

void Shell::ErrorStop(Game& g, int16_t err, int16_t cod) const {
    if (err == 31 && g.options.OptSkipSoundError != 0) return;
    const std::string message = ErrorMessage(err, cod, g.plat.texts());
    // The dump shows the state the error was found in, so take it before anything changes.
    std::vector<std::string> dump;
    if (err == 9) dump = DumpLines(g, message);
    // Halt the clocks: the box runs its own event loop, and a timer tick must not
    // carry on a game whose state is already known to be broken.
    g.run.MoveTimer_Enabled = kFalse;
    g.plat.SetGameTimer(false);
    g.plat.MessageBox(message, kBaseName, kMsgCritical);
    if (err == 9) AppendDump(g, dump);
    EndProgram(g, 1);
}

void DataFileError(Game& g, const std::string& message) {
    g.plat.MessageBox(g.plat.Tr("Error", message), kBaseName, kMsgCritical);
    EndProgram(g, 1);
}

}  // namespace ralvo
