#pragma once
// The file chooser of the property dialogs in a program: the toolkit's file dialog for opening
// an existing file, with the filter's patterns in both letter cases (GTK compares case),
// shown through uilib/ui/FileDialogSeam.h.
#include "reporttemplate/dialogs/IFileChooser.h"

class wxWindow;

namespace Quorvant {
class WxFileChooser : public IFileChooser {
public:
    // The owner must outlive the chooser.
    explicit WxFileChooser(wxWindow* owner) : m_owner(owner) {}
    // The filter whose pattern holds the default extension is offered first.
    bool ChooseOpenFile(const std::string& defaultExt, const std::string& filter, std::string& path) override;

private:
    wxWindow* m_owner;
};

} // namespace Quorvant
