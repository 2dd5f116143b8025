#pragma once
// What the window-free controllers of the library pages ask of the view that hosts them:
// message boxes (the view as owner, the product title as caption), placing the page of a
// node kind over the placeholder, and the file dialogs.
#include <string>

namespace Quorvant {

// The type bits and the yes answer of the classic message box (uilib/ui/QvMessageBox.h), for
// the controllers that ask through ShowBox.
inline constexpr unsigned int BoxOk = 0x0, BoxYesNo = 0x4, BoxIconQuestion = 0x20, BoxIconWarning = 0x30,
                              BoxIconInformation = 0x40;
inline constexpr int AnswerYes = 6;

class ILibViewHost {
public:
    virtual ~ILibViewHost() = default;

    // The box's type bits and result are those of QvMessageBox (uilib/ui/QvMessageBox.h).
    virtual int ShowBox(const std::string& text, unsigned int type) = 0;
    // Hides every page and shows the one of the kind (none for a kind without a page).
    virtual void PlacePage(int kind) = 0;
    // The chosen path, or empty when cancelled. The filter is a string-table filter
    // ("Text (*.x)|*.x|"); an open dialog accepts only existing files.
    virtual std::string ChooseOpenFile(const std::string& defaultExt, const std::string& filter) = 0;
    virtual std::string ChooseSaveFile(const std::string& defaultExt, const std::string& filter) = 0;
};

} // namespace Quorvant
