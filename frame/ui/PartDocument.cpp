/*
 * Keeps one part open as a document: a part item (the part with one of its CAM data sets) and,
 * once the part is stored, the data item naming it in the data center. New parts, drawings, parts
 * handed over, stored parts and a change of CAM data set all end in Show, which replaces both
 * members and refreshes the views. A null data item means not stored yet, and the save methods
 * branch on it. Failures are posted as messages or returned as false, and the current part stays
 * shown when a load or import fails.
 */
#include "frame/ui/PartDocument.h"

#include "frame/ui/PartView.h"
#include "frame/ui/SheetEditorHost.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataText.h"
#include "basedata/ObjectFileCheck.h"
#include "basedata/QvFileHelper.h"
#include "basedata/ui/DataSaveInfoDlg.h"
#include "basedata/ui/ProgressDlg.h"
#include "dxfdwg/DxfDwgConvertor.h"
#include "dxfdwg/DxfReadError.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometryfeature/PartCadData.h"
#include "part/DrawingReadTask.h"
#include "part/PartBuilder.h"
#include "part/PartLoader.h"
#include "part/PartManager.h"
#include "utility/MessageSink.h"
#include "utility/PathHelper.h"

#include <boost/make_shared.hpp>
#include <wx/app.h>

#include <exception>
#include <filesystem>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(PartDocument, COrvaneDoc);

namespace {

// "The file %s does not exist. ..."
constexpr int MissingFileText = 21094;
// "New part from dxf/dwg file"
constexpr int NewFromDrawingTitle = 14015;

// Goes through MessageSink, the same route as the notices of a drawing read, instead of opening a
// message box here.
void ShowError(const std::string& text)
{
    MessageRequest box;
    box.text = text;
    box.icon = MessageIcon::Error;
    MessageSink::Post(box);
}

// The part item of a built or loaded part: its first CAM data set, or a new one of the
// default configuration (stored with the part's next save) when it has none.
PartItemPtr ItemOf(const PartPtr& part, int64_t configID)
{
    // A part without CAD data gives a null item, which the callers take as failure.
    if (!part || !part->GetCadData())
        return PartItemPtr();
    PartCamDataListPtr const sets = part->GetCamDataList();
    // An existing set wins over configID: asked for configuration 7, a part that already has sets
    // still opens with its first one. The configuration counts only when a set has to be built.
    if (sets && !sets->empty())
        return boost::make_shared<PartItem>(part, sets->front());
    PartCamDataPtr const set = PartBuilder::BuildPartCamData(part->GetCadData(), configID, 0);
    if (!set)
        return PartItemPtr();
    // The list and the item share the same set object, which is what lets SelectCamData recognise
    // the shown set by comparing pointers.
    if (sets)
        sets->push_back(set);
    return boost::make_shared<PartItem>(part, set);
}

} // namespace

// Gives -1 when there is no connection to the library. Callers also pass a negative configID to
// ask for this default, so -1 can reach the part builder unchanged.
int64_t PartDocument::DefaultConfigID()
{
    boost::shared_ptr<DBConnect> const library = DataBaseMgr::GetInstance()->GetExpLibDBConnect();
    return library ? ParamConfigLoader::LoadDflParamConfig(library)->GetParamConfigID() : -1;
}

bool PartDocument::InitNewDocument()
{
    // The CAD data is empty but not null, because ItemOf refuses a part that has none.
    PartPtr const part = PartBuilder::BuildPart(DataText::TranslateString(NewPartName),
                                                boost::make_shared<PartCadData>(), DefaultConfigID(), 0);
    PartItemPtr const item = ItemOf(part, DefaultConfigID());
    if (!item)
        return false;
    Show(item, DataItemPtr());
    return true;
}

void PartDocument::RunDrawingRead(const boost::shared_ptr<DrawingReadTask>& task)
{
    ProgressDlg progress(wxTheApp->GetTopWindow());
    progress.Init(DataText::TranslateString(NewFromDrawingTitle), task);
    progress.SetShowDelay(ReadDialogDelay);
    // Blocks until the dialog ends, so the caller may read the task's outcome right after this
    // method. The notices are posted before the caller looks at cancel or failure.
    progress.ShowModal();
    for (MessageRequest const& notice : task->GetNotices())
        MessageSink::Post(notice);
}

// Null means cancelled or failed, and a failure has already been shown, so callers return without
// a second message.
PartPtr PartDocument::ReadDrawing(const std::string& file, Loop2PartPresenter* parts)
{
    int const kind = PathHelper::IsDwgFile(file) ? DxfDwgConvertor::KindDwg : DxfDwgConvertor::KindDxf;
    std::string const name = PathHelper::GetFileName(file);
    // In a program every drawing, however small its file (a few bytes may insert an array of
    // thousands of lines), is read on a worker under the progress dialog, with Cancel; the
    // dialog shows only for a read that outlasts the delay. Without a program, at once.
    // The part's cutting data is assigned on the worker too; only its view is made here.
    PartPtr part;
    // Only a DXF with an application object present takes the worker branch. Everything else is
    // read in place, and that branch leaves the caller's parts untouched.
    if (wxTheApp && kind == DxfDwgConvertor::KindDxf) {
        auto task = boost::make_shared<DrawingReadTask>(file, kind, name, parts != nullptr);
        task->SetMakePart(true);
        RunDrawingRead(task);
        // Tested before failure, so that a cancelled read ends without an error message.
        if (task->WasCanceled())
            return PartPtr();
        if (task->HasFailed() || !task->GetGeometry()) {
            DxfReadError const error = task->GetError();
            // A failure that carries no text of its own (text ID 0) is reported as Damaged with
            // the file's name, so the message is never blank.
            ShowError(error.GetTextId() != 0 ? error.Message() : DxfReadError(DxfReadError::Damaged, file).Message());
            return PartPtr();
        }
        part = task->GetPart();
        if (parts)
            *parts = task->GetParts();
    } else {
        DxfReadError error;
        DxfDataPtr const drawing = DxfDwgConvertor::ExtractPatList(file, kind, error);
        if (!drawing) {
            ShowError(error.Message());
            return PartPtr();
        }
        part = PartBuilder::BuildExtPart(
            name, PartBuilder::BuildExtGeometry(name, drawing->GetPatterns(), drawing->GetPolylines()), -1);
    }
    // A drawing whose every loop was left out (one that crosses itself, debris) makes no part:
    // an empty one would have no box to show or place.
    PatternLoopListPtr const loops = part && part->GetCadData() ? part->GetCadData()->GetPatternLoopList() : nullptr;
    if (!loops || loops->empty()) {
        ShowError(DataText::TranslateNaming(DxfReadError::NoCuttingGeometry, file));
        return PartPtr();
    }
    return part;
}

bool PartDocument::ImportDrawing(const std::string& file)
{
    return ImportDrawing(file, -1);
}

bool PartDocument::ImportDrawing(const std::string& file, int64_t configID)
{
    PartPtr const part = ReadDrawing(file);
    if (!part)
        return false;
    // Any negative configID selects the default; 0 and above are passed on as given.
    PartItemPtr const item = ItemOf(part, configID < 0 ? DefaultConfigID() : configID);
    if (!item) {
        ShowError(DataText::TranslateNaming(DxfReadError::NoCuttingGeometry, file));
        return false;
    }
    Show(item, DataItemPtr());
    return true;
}

// False when no set of the part has this ID; the shown item then stays as it is.
bool PartDocument::SelectCamData(int64_t camDataID)
{
    PartPtr const part = m_partItem ? m_partItem->GetPart() : PartPtr();
    PartCamDataListPtr const sets = part ? part->GetCamDataList() : PartCamDataListPtr();
    if (!sets)
        return false;
    for (PartCamDataPtr const& set : *sets) {
        if (set && set->GetID() == camDataID) {
            // Choosing the set already shown succeeds without rebuilding the views.
            if (set == m_partItem->GetCamData())
                return true;
            auto item = boost::make_shared<PartItem>(part, set);
            // The new item covers the same part, so unsaved changes must carry over or switching
            // sets would make the document's item look saved.
            item->SetModified(m_partItem->IsModified());
            Show(item, m_dataItem);
            return true;
        }
    }
    return false;
}

// A stored part takes one unsaved set at a time: after the first AddCamData a second is refused
// until a save clears m_unsavedSet. A part not stored yet has no such limit.
bool PartDocument::CanAddCamData() const
{
    PartPtr const part = m_partItem ? m_partItem->GetPart() : PartPtr();
    return part && part->GetCadData() && part->GetCamDataList() && !(m_dataItem && m_unsavedSet);
}

bool PartDocument::AddCamData(int64_t configID)
{
    if (!CanAddCamData())
        return false;
    PartPtr const part = m_partItem->GetPart();
    PartCamDataPtr const set = PartBuilder::BuildPartCamData(part->GetCadData(), configID, 0);
    if (!set)
        return false;
    part->GetCamDataList()->push_back(set);
    auto item = boost::make_shared<PartItem>(part, set);
    item->SetModified(1);
    // Set only for a stored part; for a new one the flag stays false, and CanAddCamData goes on
    // allowing more sets.
    m_unsavedSet = m_dataItem != nullptr;
    Show(item, m_dataItem);
    Modify(true);
    RefreshViewTitles();
    return true;
}

bool PartDocument::InitFromPart(const PartPtr& part, int64_t configID)
{
    PartItemPtr const item = ItemOf(part, configID < 0 ? DefaultConfigID() : configID);
    if (!item)
        return false;
    Show(item, DataItemPtr());
    return true;
}

bool PartDocument::LoadDataItem(const DataItem& item)
{
    if (item.GetDataType() != DATANODE_PART)
        return false;
    std::string const file = QvFileHelper::GetPartDBPath(item.GetDataID()).string();
    PartPtr part;
    try {
        boost::shared_ptr<DBConnect> const conn = DataBaseMgr::ConnectPartDB(item.GetDataID());
        if (!conn) {
            ShowError(DataText::TranslateNaming(MissingFileText, file));
            return false;
        }
        // The inner try closes the connection on every exception and rethrows, so the file is no
        // longer held open when the outer handler reports it.
        try {
            part = PartLoader::LoadPart(conn, item.GetDataID(), PARTLOAD_ALL);
        } catch (...) {
            conn->CloseConnection();
            throw;
        }
        conn->CloseConnection();
    } catch (const std::exception& e) {
        ObjectFileCheck::ReportUnreadable(file, e.what(), LogTaskName);
        return false;
    }
    PartItemPtr const partItem = ItemOf(part, DefaultConfigID());
    if (!partItem) {
        // No data-center row names the part any more.
        ShowError(DataText::TranslateNaming(MissingFileText, file));
        return false;
    }
    // Cleared because ItemOf may just have built a set for a part that had none; opening alone
    // does not count as a change.
    partItem->SetModified(0);
    Show(partItem, boost::make_shared<DataItem>(item));
    return true;
}

bool PartDocument::SaveDocument()
{
    PartPtr const part = m_partItem ? m_partItem->GetPart() : PartPtr();
    if (!part)
        return false;
    // A part item handed over from elsewhere may name a stored part already.
    boost::shared_ptr<DBConnect> const main = DataBaseMgr::GetInstance()->GetMainDBConnect();
    // Without this lookup a part already in the data center would be taken for new, and the user
    // asked for a folder and name.
    if (!m_dataItem && main)
        m_dataItem = DataCenterItemLoader::LoadDataItem(main, part->GetID(), std::string());
    if (m_dataItem) {
        if (!PartManager::SaveExistPart(m_partItem, 1))
            return false;
        part->SetModified(0);
        m_partItem->SetModified(0);
        m_unsavedSet = false;
        Modify(false);
        RefreshViewTitles();
        SheetEditorHost::RefreshAddPartPane();
        return true;
    }
    SaveTarget const target = ChooseTarget(part->GetName());
    if (!target.folder)
        return false;
    std::string const oldName = part->GetName();
    // The name goes on the part before storing, since SaveNewPart receives only the part and the
    // folder; a failed save puts the old name back.
    part->SetName(target.name);
    DataItemPtr const stored = PartManager::SaveNewPart(part, target.folder, 1);
    if (!stored) {
        part->SetName(oldName);
        return false;
    }
    m_partItem->SetModified(0);
    m_unsavedSet = false;
    Modify(false);
    // Attaches the stored data item, so the next save takes the branch above without asking, and
    // shows the chosen name as the title.
    Show(m_partItem, stored);
    SheetEditorHost::RefreshAddPartPane();
    return true;
}

bool PartDocument::SaveDocumentAs()
{
    PartPtr const part = m_partItem ? m_partItem->GetPart() : PartPtr();
    if (!part)
        return false;
    SaveTarget const target = ChooseTarget(part->GetName());
    if (!target.folder)
        return false;
    // A stored part is copied under the new name; the document keeps its own part and name.
    std::string const oldName = part->GetName();
    part->SetName(target.name);
    DataItemPtr const stored = PartManager::SavePart(part, target.folder);
    // True only when this was the first save of the document's own part: the stored ID is the
    // part's and no data item was attached. Saving stored part "A" as "B" gives false, so the part
    // is called "A" again and the document stays on it.
    bool const itself = stored && stored->GetDataID() == part->GetID() && !m_dataItem;
    if (!itself)
        part->SetName(oldName);
    if (!stored)
        return false;
    if (itself) {
        m_partItem->SetModified(0);
        m_unsavedSet = false;
        Modify(false);
        Show(m_partItem, stored);
    }
    SheetEditorHost::RefreshAddPartPane();
    return true;
}

std::string PartDocument::SaveName() const
{
    const PartPtr part = m_partItem ? m_partItem->GetPart() : PartPtr();
    return part ? part->GetName() : COrvaneDoc::SaveName();
}

// A null folder in the result means there is no product tree or the dialog was cancelled; callers
// must test it before using the name.
PartDocument::SaveTarget PartDocument::ChooseTarget(const std::string& proposedName)
{
    SaveTarget target;
    boost::shared_ptr<DBConnect> const main = DataBaseMgr::GetInstance()->GetMainDBConnect();
    FolderNodePtr const root = main ? DataCenterItemLoader::LoadProductTree(main) : FolderNodePtr();
    if (!root)
        return target;
    DataSaveInfoDlg dialog(MainWindow());
    dialog.Init(std::string(), root, proposedName);
    if (dialog.ShowModal() != wxID_OK)
        return target;
    target.folder = dialog.GetSelectFolder();
    target.name = dialog.GetItemName().empty() ? proposedName : dialog.GetItemName();
    return target;
}

// Both arguments are taken by value, so callers can pass m_partItem or m_dataItem themselves: the
// copies exist before the members are overwritten.
void PartDocument::Show(PartItemPtr item, DataItemPtr stored)
{
    SetPartItem(std::move(item));
    m_dataItem = std::move(stored);
    PartPtr const part = m_partItem ? m_partItem->GetPart() : PartPtr();
    if (part)
        SetTitle(wxString::FromUTF8(part->GetName()));
    for (wxObject* object : GetViews()) {
        auto* view = static_cast<wxView*>(object);
        // Comes after SetTitle so that the views pick up the new title. Part views are also
        // initialised again, because the item they draw may have been replaced.
        view->OnChangeFilename();
        if (auto* partView = wxDynamicCast(view, PartView))
            partView->Init();
    }
}

} // namespace Quorvant
