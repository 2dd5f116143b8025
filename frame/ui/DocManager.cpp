#include "frame/ui/DocManager.h"

#include "frame/ui/CMainFrame.h"
#include "frame/ui/NestingCommand.h"
#include "frame/ui/PartDocument.h"
#include "frame/ui/PartView.h"
#include "frame/ui/TaskDocument.h"
#include "uilib/ui/FileDialogSeam.h"
#include "uilib/ui/FileDialogWildcard.h"
#include "utility/MultiLanguageMgr.h"

#include <wx/docview.h>

namespace Quorvant {

namespace {

// Closes a document that never got its content: nothing is asked, nothing is kept.
void Discard(wxDocument* document)
{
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
    wxDocument* made = CreateDocument(docTemplate);
    if (!made)
        return nullptr;
    Doc* document = dynamic_cast<Doc*>(made);
    if (!document || !fill(*document)) {
        Discard(made);
        return nullptr;
    }
    return document;
}

PartDocument* DocManager::NewPartDoc(wxDocTemplate* partTemplate)
{
    return MakeDocument<PartDocument>(partTemplate, [](PartDocument& doc) { return doc.InitNewDocument(); });
}

PartDocument* DocManager::NewPartDocFromDxfDwg(wxDocTemplate* partTemplate)
{
    MultiLanguageMgr* texts = MultiLanguageMgr::GetInstance();
    const std::string file =
        ChooseFile(CMainFrame::GetCurrent(), wxString::FromUTF8(texts->TranslateString(DrawingTitleText)),
                   FileDialogWildcard::From(texts->TranslateString(DrawingFilterText)));
    if (file.empty())
        return nullptr;
    return MakeDocument<PartDocument>(partTemplate, [&file](PartDocument& doc) { return doc.ImportDrawing(file); });
}

PartDocument* DocManager::OpenPartDoc(const DataItem& item, wxDocTemplate* partTemplate)
{
    return MakeDocument<PartDocument>(partTemplate, [&item](PartDocument& doc) { return doc.LoadDataItem(item); });
}

TaskDocument* DocManager::NewTaskDoc(wxDocTemplate* taskTemplate)
{
    return MakeDocument<TaskDocument>(taskTemplate, [](TaskDocument& doc) { return doc.InitNewDocument(); });
}

TaskDocument* DocManager::NewTaskDocFromNesting(wxDocTemplate* taskTemplate)
{
    return NestingCommand::NewTaskDoc(taskTemplate, false);
}

TaskDocument* DocManager::NewTaskDocFromNestingOnCcdPhoto(wxDocTemplate* taskTemplate)
{
    return NestingCommand::NewTaskDoc(taskTemplate, true);
}

TaskDocument* DocManager::OpenTaskDoc(const DataItem& item, wxDocTemplate* taskTemplate)
{
    return MakeDocument<TaskDocument>(taskTemplate, [&item](TaskDocument& doc) { return doc.LoadDataItem(item); });
}

COrvaneDoc* DocManager::GetActiveDocument()
{
    wxDocManager* manager = wxDocManager::GetDocumentManager();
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
