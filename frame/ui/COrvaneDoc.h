#pragma once
// The base of the main program's documents (part and task). The document manager creates a
// document through its template, then gives it its content with one of the operations below;
// a document whose operation fails is closed again by the caller. Each kind overrides what
// it supports; the base refuses (false) so that an unsupported call never reports success.
#include "basedata/DataItem.h"

#include <string>

#include <wx/docview.h>

namespace Quorvant {

class COrvaneDoc : public wxDocument {
public:
    // An empty document of the kind (nothing stored yet).
    virtual bool InitNewDocument() { return false; }
    // The stored object that `item` names; false after a clear message naming what failed
    // (nothing is opened then).
    virtual bool LoadDataItem(const DataItem& /*item*/) { return false; }
    // Saves in place; the first save of a new document asks where (DataSaveInfoDlg). False
    // when cancelled or failed (nothing half-written).
    virtual bool SaveDocument() { return false; }
    // Saves as a new stored object; false when cancelled or failed.
    virtual bool SaveDocumentAs() { return false; }

    // Modified while the framework's flag or the content's own (ContentModified) says so,
    // unless the user chose on closing to discard the changes.
    bool IsModified() const override;
    // Closing a modified document asks through the system's message box (SaveQuestion): Yes
    // saves (a failed or cancelled save keeps it open), No discards, Cancel keeps it open.
    bool OnSaveModified() override;

    // Caption of the boxes: the product title.
    static constexpr int CaptionText = 11501;

protected:
    // The main program's frame, or the top window without one.
    static wxWindow* MainWindow();
    // Whether the content changed since it was loaded or saved.
    virtual bool ContentModified() const { return false; }
    // The frames of the views show the document's name, with "*" while it is modified.
    void RefreshViewTitles();
    // The question asked on closing a modified document, naming it (SaveName) in quotes.
    std::string SaveQuestion() const;
    // What the question calls the document: its title, unless the content has a name.
    virtual std::string SaveName() const { return GetUserReadableName().utf8_string(); }

private:
    bool m_discarded = false;

    wxDECLARE_ABSTRACT_CLASS(COrvaneDoc);
};

} // namespace Quorvant
