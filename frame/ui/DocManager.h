#pragma once
// The main program's document operations: new, open and save-as of part and task documents.
// Each new or opened document is made through its template (no file, visible), its first view
// becomes the active one, and it gets its content from one of the COrvaneDoc operations; when
// that operation fails the document is closed again, so a failure leaves no document behind.
//
// The drawing of a new part is chosen through the file chooser: the real file dialog (open,
// existing files only) unless a test has put its own answer in place. The dialog flows of a
// new part: "Part Information" for an empty part, the drawing file dialog with the
// configuration for a part from a drawing, "Part Recognition" for a drawing of several parts;
// a stored part with several CAM data sets opens on the one chosen in "Select CAM dataset".
// UI thread only.
#include "basedata/DataItem.h"
#include "frame/Task.h"

#include <wx/string.h>

#include <cstdint>
#include <string>

class wxDocTemplate;
class wxDocument;
class wxWindow;

namespace Quorvant {

class COrvaneDoc;
class PartDocument;
class PartView;
class TaskDocument;

class DocManager {
public:
    // "DXF/DWG Files (*.dxf;*.dwg)|*.dxf;*.dwg|"
    static constexpr int DrawingFilterText = 21024;

    // The chosen file (through the file-dialog seam), or an empty text when the dialog was
    // cancelled.
    static std::string ChooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard);

    // A new document of the template (no file, visible), its view active; null when the
    // template cannot make one.
    static wxDocument* CreateDocument(wxDocTemplate* docTemplate);

    // An empty part of the name and configuration that "Part Information" (NewPartDlg) asks
    // for; null when cancelled (no document is made).
    static PartDocument* NewPartDoc(wxDocTemplate* partTemplate);
    // The drawing and configuration chosen in NewPartFromDxfDwgDlg (the file dialog with the
    // drawing's preview and "CAM Param:"), read into new part documents
    // (NewPartDocsFromDrawing); null when cancelled or unreadable (the reader has said why).
    static PartDocument* NewPartDocFromDxfDwg(wxDocTemplate* partTemplate);
    // The drawing's part in a new document; a drawing of several parts (closed loops lying in
    // no other) goes through "Part Recognition" (Loop2PartDlg) and each part it builds gets a
    // document of its own. The first document; null when cancelled or unreadable.
    static PartDocument* NewPartDocsFromDrawing(wxDocTemplate* partTemplate, const std::string& file, int64_t configID);
    // The stored part in a document; a part already open in one has that document's tab
    // brought forward instead (whichever road opens it: recent data, data center, start page).
    static PartDocument* OpenPartDoc(const DataItem& item, wxDocTemplate* partTemplate);

    static TaskDocument* NewTaskDoc(wxDocTemplate* taskTemplate);
    // A new task document holding the given task (its sheets alone, unsaved).
    static TaskDocument* NewTaskDocOf(wxDocTemplate* taskTemplate, const TaskPtr& task);
    // The nesting dialog, then a new task document of its layout (NestingCommand); the photo
    // command takes the sheet from a drawing file, there being no camera.
    static TaskDocument* NewTaskDocFromNesting(wxDocTemplate* taskTemplate);
    static TaskDocument* NewTaskDocFromNestingOnCcdPhoto(wxDocTemplate* taskTemplate);
    // The stored task in a document; one already open is brought forward, as a part is.
    static TaskDocument* OpenTaskDoc(const DataItem& item, wxDocTemplate* taskTemplate);
    // The open part or task document of the stored item (the same data id, of its kind), or
    // null.
    static COrvaneDoc* FindOpenDocument(const DataItem& item);
    // Brings the document's tab forward and makes its view the active one.
    static void BringForward(wxDocument& document);

    // The active document when it is a part or task document; null otherwise (the start page,
    // no document).
    static COrvaneDoc* GetActiveDocument();
    // The active view when it is a part view, else null.
    static PartView* GetActivePartView();

    // Save-as of the document; false when cancelled or failed.
    static bool SaveAsPart(PartDocument& document);
    static bool SaveAsTask(TaskDocument& document);

private:
    // A new document of the template given its content by `fill`; closed again and null when
    // fill fails.
    template <class Doc, class Fill>
    static Doc* MakeDocument(wxDocTemplate* docTemplate, Fill fill);
};

} // namespace Quorvant
