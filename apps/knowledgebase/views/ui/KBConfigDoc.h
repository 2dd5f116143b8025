#pragma once
// The base of the knowledge-base program's library documents. They hold no data: the data is
// in the library databases and the page that the one view shows. The framework's questions
// go to that view: whether something is unsaved (UpdateModifiedFlag sets the modified flag
// from it) and the save, which asks for no file name and writes no file.
#include <wx/docview.h>

namespace Quorvant {

class KBConfigDoc : public wxDocument {
public:
    KBConfigDoc() = default;

    // Clears the modified flag; no file name is made. A library document sets its title first.
    bool OnNewDocument() override;
    // The framework's save (Ctrl+S, the prompt's Yes): SaveDocument's result.
    virtual bool DoFileSave();
    bool Save() override { return DoFileSave(); }
    // Nothing here; a library document has its view save the page on display. True.
    virtual bool SaveDocument();
    // The modified flag becomes the first view's answer to IsCurrentPageModified.
    void UpdateModifiedFlag();
    // The save of a library document: the first view saves the page on display; true.
    bool SaveThroughView();
    // The framework's save prompt, asked through the system's message box (Yes, No, Cancel):
    // Yes saves, No closes without saving, Cancel keeps the document open.
    bool OnSaveModified() override;

private:
    wxDECLARE_DYNAMIC_CLASS(KBConfigDoc);
};

} // namespace Quorvant
