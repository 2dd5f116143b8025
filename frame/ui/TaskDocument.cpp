/*
 * Holds one task and its data-center item, and the item decides how a save goes: without one
 * SaveDocument turns to SaveDocumentAs, which stores the task itself, and with one it stores in
 * place, while save as moves the document on to a copy. Starting, adopting and loading a task each
 * replace the task and set or clear the item to match. TaskManager does the storing and supplies
 * the failure text shown. Views are told through UpdateAllViews and read the sheets from the task
 * again.
 */
#include "frame/ui/TaskDocument.h"

#include "utility/MultiLanguageMgr.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/DataText.h"
#include "basedata/ui/DataSaveInfoDlg.h"
#include "frame/TaskManager.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/TaskView.h"
#include "expertlib/ParamConfigLoader.h"
#include "materiallib/MatLibLoader.h"
#include "sheet/SheetManager.h"
#include "sheet/SheetTaskText.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <wx/app.h>

#include <vector>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(TaskDocument, COrvaneDoc);

namespace {

wxString TaskDocumentText(int id)
{
    return wxString::FromUTF8(TextById::Get(id));
}

// The sheet a new task starts with: the default material size of the material library and the
// default parameter configuration; none when the libraries have no default.
SheetPtr InitialSheet()
{
    DataBaseMgr* const databases = DataBaseMgr::GetInstance();
    const auto matLib = databases->GetMatLibDBConnect();
    const auto expLib = databases->GetExpLibDBConnect();
    if (!matLib || !expLib)
        return SheetPtr();
    const int64_t sizeID = MatLibLoader::GetDflMatSize(matLib);
    const DefaultParamConfigPtr config = ParamConfigLoader::LoadDflParamConfig(expLib);
    // The loaded size is only tested, not kept: a default ID whose record cannot be loaded gives
    // no sheet, just as an ID of 0 does.
    if (sizeID <= 0 || !config || !MatLibLoader::LoadMatSize(matLib, sizeID))
        return SheetPtr();
    return SheetManager::CreateSheet(SheetTaskText::TranslateString(SheetTaskText::NewSheet), sizeID,
                                     config->GetParamConfigID());
}

} // namespace

// A task exists from construction on, so a view that asks for the sheet list before a task is
// started or loaded has one to ask.
TaskDocument::TaskDocument() : m_task(boost::make_shared<Task>(MultiLanguageMgr::GetInstance()->TranslateKnownText(NewTaskName))) {}

bool TaskDocument::InitNewDocument()
{
    m_task = boost::make_shared<Task>(MultiLanguageMgr::GetInstance()->TranslateKnownText(NewTaskName));
    m_item.reset();
    // A new task includes an empty initial sheet.
    if (const SheetPtr sheet = InitialSheet()) {
        // Appended directly, because AddSheet would also set the task's modified flag.
        m_task->GetSheetList()->push_back(sheet);
        SheetListHint hint;
        UpdateAllViews(nullptr, &hint);
    }
    TitleFromTask();
    return true;
}

bool TaskDocument::InitFromTask(const TaskPtr& task)
{
    if (!task)
        return false;
    // The task is shared with the caller, not copied. With the item cleared, its first save asks
    // for a folder and a name.
    m_task = task;
    m_item.reset();
    SheetListHint hint;
    UpdateAllViews(nullptr, &hint);
    TitleFromTask();
    return true;
}

bool TaskDocument::LoadDataItem(const DataItem& item)
{
    if (item.GetDataType() != DATANODE_TASK)
        return false;
    std::string error;
    // Loaded into a local first, so that a failure leaves the present task and item in place. An
    // item of another type is turned away above without a message.
    const TaskPtr task = TaskManager::LoadTask(item, error);
    if (!task) {
        ShowFailure(error, true);
        return false;
    }
    m_task = task;
    m_item = boost::make_shared<DataItem>(item);
    TitleFromTask();
    // The views take over the new task before the questions start; each sheet then deleted updates
    // them again through DeleteSheet.
    UpdateAllViews(nullptr, nullptr);
    AskAboutDamagedSheets();
    return true;
}

void TaskDocument::AskAboutDamagedSheets()
{
    // A copy: a sheet deleted here leaves the task's list.
    const std::vector<Task::DamagedSheet> damaged = m_task->GetDamagedSheets();
    for (const Task::DamagedSheet& sheet : damaged) {
        // A sheet named Plate with ID 7 reads "Plate" (7, file ...); one without a name starts at
        // the bracket, so the ID and file still identify it.
        const std::string named = (sheet.name.empty() ? std::string() : "\"" + sheet.name + "\" ") + "(" +
                                  std::to_string(sheet.id) + ", file " + sheet.file.string() + ")";
        const std::string text = DataText::TranslateNaming(DataText::DamagedSheetOfTask, named);
        if (QvMessageBox(MainWindow(), wxString::FromUTF8(text), TaskDocumentText(CaptionText), MB_YESNO | MB_ICONWARNING) == IDYES)
            DeleteSheet(sheet.id);
    }
}

bool TaskDocument::SaveDocument()
{
    if (!m_item)
        return SaveDocumentAs();
    std::string error;
    if (!TaskManager::SaveExistTask(m_task, error)) {
        ShowFailure(error, false);
        return false;
    }
    // Reached only after a successful store, so a failed save keeps the document's modified flag.
    // The name has not changed, so refreshing the titles is enough.
    Modify(false);
    RefreshViewTitles();
    return true;
}

bool TaskDocument::SaveDocumentAs()
{
    const std::optional<Target> target = ChooseTarget(m_task->GetName());
    if (!target || !target->folder)
        return false;
    std::string error;
    if (!m_item) {
        // The first save stores this task itself under the chosen name.
        const std::string oldName = m_task->GetName();
        // SaveNewTask takes no name, so the task is renamed before the call and gets its old name
        // back on failure: "New Task" saved as "Door" is "New Task" again if the store fails.
        m_task->SetName(target->name);
        const DataItemPtr item = TaskManager::SaveNewTask(m_task, target->folder, error);
        if (!item) {
            m_task->SetName(oldName);
            ShowFailure(error, false);
            return false;
        }
        m_item = item;
    } else {
        TaskPtr copy;
        DataItemPtr item;
        if (!TaskManager::SaveTaskAs(m_task, target->name, target->folder, copy, item, error)) {
            ShowFailure(error, false);
            return false;
        }
        // The views may still show a sheet of the former task, so they are updated once the copy
        // is in place.
        m_task = copy;
        m_item = item;
        UpdateAllViews(nullptr, nullptr);
    }
    Modify(false);
    TitleFromTask();
    return true;
}

bool TaskDocument::DeleteAllViews()
{
    // Releasing a sheet takes its host's view out of the list: the task views first.
    std::vector<TaskView*> tasks;
    for (wxView* view : GetViewsVector())
        if (auto* task = dynamic_cast<TaskView*>(view))
            tasks.push_back(task);
    // A separate pass, because a release can destroy a host's view that the gathering loop would
    // still have ahead of it.
    for (TaskView* task : tasks)
        task->ReleaseSheet();
    return COrvaneDoc::DeleteAllViews();
}

void TaskDocument::AddSheet(const SheetPtr& sheet)
{
    if (!sheet)
        return;
    m_task->GetSheetList()->push_back(sheet);
    // Marking the task is enough here, since ContentModified reads its state.
    m_task->SetModified(1);
    SheetListHint hint;
    UpdateAllViews(nullptr, &hint);
}

bool TaskDocument::DeleteSheet(int64_t sheetID)
{
    // The file and the stock go with the next save, in the same unit as the rest.
    if (!m_task->RemoveSheet(sheetID))
        return false;
    SheetListHint hint;
    UpdateAllViews(nullptr, &hint);
    return true;
}

std::optional<TaskDocument::Target> TaskDocument::ChooseTarget(const std::string& proposedName) const
{
    // A chooser that was set replaces the dialog entirely, and its result is passed on as it is;
    // SaveDocumentAs checks the folder.
    if (m_chooseTarget)
        return m_chooseTarget(proposedName);
    const auto main = DataBaseMgr::GetInstance()->GetMainDBConnect();
    const FolderNodePtr root = main ? DataCenterItemLoader::LoadProductTree(main) : FolderNodePtr();
    if (!root)
        return std::nullopt;
    DataSaveInfoDlg dialog(MainWindow());
    dialog.Init(std::string(), root, proposedName);
    if (dialog.ShowModal() != wxID_OK || !dialog.GetSelectFolder())
        return std::nullopt;
    return Target{dialog.GetSelectFolder(), dialog.GetItemName()};
}

void TaskDocument::ShowFailure(const std::string& text, bool error) const
{
    QvMessageBox(MainWindow(), wxString::FromUTF8(text), TaskDocumentText(CaptionText),
                 MB_OK | (error ? MB_ICONERROR : MB_ICONWARNING));
}

void TaskDocument::TitleFromTask()
{
    SetTitle(wxString::FromUTF8(m_task->GetName()));
    // The file name stays empty because the task is stored through TaskManager, not under a
    // document path. False holds back the notification of the views, whose titles are refreshed
    // once below.
    SetFilename(wxString(), false);
    RefreshViewTitles();
}

} // namespace Quorvant
