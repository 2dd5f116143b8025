/*
 * Makes part and task documents and finds the ones already open. The new and open operations that
 * build a document here go through MakeDocument, which takes an empty document with an active view
 * from CreateDocument and then lets a fill function load it. Dialogs run before that, so a
 * cancelled one leaves nothing to undo. The open operations first look for the item among the
 * manager's documents and bring a match forward instead of loading it twice.
 */
#include "frame/ui/DocManager.h"

#include "frame/ui/CMainFrame.h"
#include "frame/ui/NestingCommand.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/PartView.h"
#include "frame/ui/TaskDocument.h"
#include "geometryfeature/PartCadData.h"
#include "part/Loop2PartPresenter.h"
#include "part/PartsFromAsmDxf.h"
#include "part/ui/CamDataSelDlg.h"
#include "part/ui/Loop2PartDlg.h"
#include "part/ui/NewPartDlg.h"
#include "part/ui/NewPartFromDxfDwgDlg.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/aui/tabmdi.h>
#include <wx/docview.h>

namespace Quorvant {

namespace {

// Closes a document that never got its content: nothing is asked, nothing is kept.
void Discard(wxDocument* document)
{
    // The flag is cleared first because closing a view may ask the document whether it is
    // modified. Deleting the last view deletes the document as well, so the pointer must not be
    // used after this call.
    document->Modify(false);
    document->DeleteAllViews();
}

} // namespace

std::string DocManager::ChooseFile(wxWindow* parent, const wxString& title, const wxString& wildcard)
{
    return FileDialogSeam::ChooseExisting(parent, wildcard, title).value_or(std::string());
}

wxDocument* DocManager::CreateDocument(wxDocTemplate* docTemplate)
{
    if (!docTemplate)
        return nullptr;
    // The template is asked directly and not through the manager, so the steps the manager would
    // add (the document's name, OnNewDocument) follow here by hand.
    wxDocument* document = docTemplate->CreateDocument(wxString(), wxDOC_NEW);
    if (!document)
        return nullptr;
    document->SetDocumentName(docTemplate->GetDocumentName());
    if (!document->OnNewDocument()) {
        Discard(document);
        return nullptr;
    }
    if (wxView* view = document->GetFirstView())
        view->Activate(true);
    return document;
}

template <class Doc, class Fill>
Doc* DocManager::MakeDocument(wxDocTemplate* docTemplate, Fill fill)
{
    // The document and its view exist before fill runs, so fill may count on them but must not
    // expect any content yet.
    wxDocument* made = CreateDocument(docTemplate);
    if (!made)
        return nullptr;
    Doc* document = dynamic_cast<Doc*>(made);
    // A template that makes another document class gives a null cast and ends like a failed fill.
    // The discard goes through `made`, since `document` may be null here.
    if (!document || !fill(*document)) {
        Discard(made);
        return nullptr;
    }
    return document;
}


PartDocument* DocManager::NewPartDoc(wxDocTemplate* partTemplate)
{
    // "Part Information": the name and the configuration of the empty part.
    NewPartDlg dialog(CMainFrame::GetCurrent());
    if (dialog.ShowModal() != wxID_OK || !dialog.GetPart())
        return nullptr;
    const PartPtr part = dialog.GetPart();
    const int64_t config = dialog.GetParamConfigID();
    // Capturing by reference is enough: MakeDocument calls the function before it returns and does
    // not keep it.
    return MakeDocument<PartDocument>(partTemplate,
                                      [&](PartDocument& doc) { return doc.InitFromPart(part, config); });
}

PartDocument* DocManager::NewPartDocFromDxfDwg(wxDocTemplate* partTemplate)
{
    // The drawing and the configuration of its part.
    NewPartFromDxfDwgDlg dialog(CMainFrame::GetCurrent());
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    const std::string file = dialog.GetPathName();
    if (file.empty())
        return nullptr;
    return NewPartDocsFromDrawing(partTemplate, file, dialog.GetParamConfigID());
}

PartDocument* DocManager::NewPartDocsFromDrawing(wxDocTemplate* partTemplate, const std::string& file, int64_t config)
{
    // The candidates are found with the read, on its worker (unless it ran without one).
    Loop2PartPresenter candidates;
    const PartPtr drawing = PartDocument::ReadDrawing(file, &candidates);
    if (!drawing)
        return nullptr;
    // A drawing of several parts (closed loops lying in no other) goes through "Part
    // Recognition": each part it builds gets a document of its own.
    if (!candidates.HasCandidates()) {
        candidates.Init(drawing->GetCadData(), file, config);
        candidates.BuildCandidates();
    }
    // The read was not told the configuration, so candidates it found itself get it here; those
    // built just above have it already.
    candidates.SetConfigID(config);
    // With no candidate or a single one, the whole drawing becomes one part without a dialog; from
    // two on, the user goes through the recognition.
    if (candidates.GetCandidates().size() <= 1)
        return MakeDocument<PartDocument>(partTemplate,
                                          [&](PartDocument& doc) { return doc.InitFromPart(drawing, config); });
    Loop2PartDlg recognition(CMainFrame::GetCurrent());
    // The candidates are moved into the dialog, so the local presenter must not be read from here
    // on.
    recognition.Init(std::move(candidates));
    if (recognition.ShowModal() != Loop2PartDlg::OkID || !recognition.Get_PartsFromAsmDxf())
        return nullptr;
    PartDocument* first = nullptr;
    const PartListPtr parts = recognition.Get_PartsFromAsmDxf()->GetPartList();
    // A null list is replaced by an empty one, so the loop makes no document and the result is
    // null.
    for (const PartPtr& part : parts ? *parts : PartList()) {
        PartDocument* document =
            MakeDocument<PartDocument>(partTemplate, [&](PartDocument& doc) { return doc.InitFromPart(part, config); });
        // A part whose document fails is passed over and the loop goes on, so this is the first
        // document that succeeded. Each one made activates its view, so the last one made ends up
        // active, not the one returned.
        if (!first)
            first = document;
    }
    return first;
}

COrvaneDoc* DocManager::FindOpenDocument(const DataItem& item)
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // An id of 0 is not searched for; otherwise an open document whose item carries 0 would match
    // it.
    if (!manager || item.GetDataID() == 0)
        return nullptr;
    for (wxDocument* document : manager->GetDocumentsVector()) {
        DataItemPtr open;
        // The kind is tested together with the class, because ids are compared within one kind: a
        // task item with id 7 does not match an open part with id 7.
        if (const auto* part = dynamic_cast<PartDocument*>(document); part && item.GetDataType() == DATANODE_PART)
            open = part->GetDataItem();
        else if (const auto* task = dynamic_cast<TaskDocument*>(document); task && item.GetDataType() == DATANODE_TASK)
            open = task->GetDataItem();
        if (open && open->GetDataID() == item.GetDataID())
            return dynamic_cast<COrvaneDoc*>(document);
    }
    return nullptr;
}

void DocManager::BringForward(wxDocument& document)
{
    wxView* view = document.GetFirstView();
    if (!view)
        return;
    if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()))
        child->Activate();
    // Activating the child frame may already have made this the current view; the manager is asked
    // only when it has not.
    if (wxDocManager* manager = wxDocManager::GetDocumentManager(); manager && manager->GetCurrentView() != view)
        manager->ActivateView(view, true);
}

PartDocument* DocManager::OpenPartDoc(const DataItem& item, wxDocTemplate* partTemplate)
{
    if (auto* open = dynamic_cast<PartDocument*>(FindOpenDocument(item))) {
        BringForward(*open);
        return open;
    }
    PartDocument* document =
        MakeDocument<PartDocument>(partTemplate, [&item](PartDocument& doc) { return doc.LoadDataItem(item); });
    // A part with several CAM data sets goes on with the one chosen in "Select CAM dataset"
    // (the first when the choice is cancelled).
    const PartItemPtr opened = document ? document->GetPartItem() : PartItemPtr();
    // A failed load passes through as null pointers, so `sets` is null and the null document is
    // returned without a dialog. Inside the branch below, `document` is therefore not null.
    const PartCamDataListPtr sets = opened && opened->GetPart() ? opened->GetPart()->GetCamDataList() : PartCamDataListPtr();
    if (sets && sets->size() > 1) {
        CamDataSelDlg choice(CMainFrame::GetCurrent());
        choice.SetPartID(item.GetDataID());
        if (choice.ShowModal() == wxID_OK)
            document->SelectCamData(choice.GetSelCamDataID());
    }
    return document;
}

TaskDocument* DocManager::NewTaskDoc(wxDocTemplate* taskTemplate)
{
    // The lambda picks the content operation: InitNewDocument for an empty task here, InitFromTask
    // or LoadDataItem in the task operations below.
    return MakeDocument<TaskDocument>(taskTemplate, [](TaskDocument& doc) { return doc.InitNewDocument(); });
}

TaskDocument* DocManager::NewTaskDocOf(wxDocTemplate* taskTemplate, const TaskPtr& task)
{
    return MakeDocument<TaskDocument>(taskTemplate, [&task](TaskDocument& doc) { return doc.InitFromTask(task); });
}

TaskDocument* DocManager::NewTaskDocFromNesting(wxDocTemplate* taskTemplate)
{
    // The flag tells the nesting command where the sheet comes from: false here, true for the
    // photo variant below.
    return NestingCommand::NewTaskDoc(taskTemplate, false);
}

TaskDocument* DocManager::NewTaskDocFromNestingOnCcdPhoto(wxDocTemplate* taskTemplate)
{
    return NestingCommand::NewTaskDoc(taskTemplate, true);
}

TaskDocument* DocManager::OpenTaskDoc(const DataItem& item, wxDocTemplate* taskTemplate)
{
    if (auto* open = dynamic_cast<TaskDocument*>(FindOpenDocument(item))) {
        BringForward(*open);
        return open;
    }
    return MakeDocument<TaskDocument>(taskTemplate, [&item](TaskDocument& doc) { return doc.LoadDataItem(item); });
}

COrvaneDoc* DocManager::GetActiveDocument()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    // The cast turns a current document of another class into null, as it does a missing one.
    return manager ? dynamic_cast<COrvaneDoc*>(manager->GetCurrentDocument()) : nullptr;
}

PartView* DocManager::GetActivePartView()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    return manager ? dynamic_cast<PartView*>(manager->GetCurrentView()) : nullptr;
}

bool DocManager::SaveAsPart(PartDocument& document)
{
    return document.SaveDocumentAs();
}

bool DocManager::SaveAsTask(TaskDocument& document)
{
    return document.SaveDocumentAs();
}

} // namespace Quorvant
