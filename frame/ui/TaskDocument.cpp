#include "frame/ui/TaskDocument.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataCenterItemLoader.h"
#include "basedata/QvFileHelper.h"
#include "basedata/ui/DataSaveInfoDlg.h"
#include "frame/TaskManager.h"
#include "frame/ui/CMainFrame.h"
#include "frame/ui/TaskView.h"
#include "sheet/SheetManager.h"
#include "uilib/ui/QvMessageBox.h"
#include "utility/TextById.h"

#include <boost/make_shared.hpp>
#include <wx/app.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Quorvant {

wxIMPLEMENT_DYNAMIC_CLASS(TaskDocument, COrvaneDoc);

namespace {

wxString Text(int id)
{
    return wxString::FromUTF8(TextById::Get(id));
}

} // namespace

TaskDocument::TaskDocument() : m_task(boost::make_shared<Task>(NewTaskName)) {}

bool TaskDocument::InitNewDocument()
{
    m_task = boost::make_shared<Task>(NewTaskName);
    m_item.reset();
    TitleFromTask();
    return true;
}

bool TaskDocument::LoadDataItem(const DataItem& item)
{
    if (item.GetDataType() != DATANODE_TASK)
        return false;
    std::string error;
    const TaskPtr task = TaskManager::LoadTask(item, error);
    if (!task) {
        ShowFailure(error, true);
        return false;
    }
    m_task = task;
    m_item = boost::make_shared<DataItem>(item);
    TitleFromTask();
    UpdateAllViews(nullptr, nullptr);
    return true;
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
    Modify(false);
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
    for (TaskView* task : tasks)
        task->ReleaseSheet();
    return COrvaneDoc::DeleteAllViews();
}

void TaskDocument::AddSheet(const SheetPtr& sheet)
{
    if (!sheet)
        return;
    m_task->GetSheetList()->push_back(sheet);
    m_task->SetModified(1);
    SheetListHint hint;
    UpdateAllViews(nullptr, &hint);
}

bool TaskDocument::DeleteSheet(int64_t sheetID)
{
    const SheetListPtr& sheets = m_task->GetSheetList();
    const auto found = std::find_if(sheets->begin(), sheets->end(),
                                    [&](const SheetPtr& sheet) { return sheet->GetID() == sheetID; });
    if (found == sheets->end())
        return false;
    const SheetPtr sheet = *found;
    // A sheet without a file (never saved) took no stock: nothing is given back for it.
    std::error_code ec;
    if (std::filesystem::exists(QvFileHelper::GetShtDBPath(sheet->GetID()), ec))
        SheetManager::DeleteSheet(sheet->GetID(), static_cast<int>(sheet->GetSheetCount()), 1);
    sheets->erase(found);
    m_task->SetModified(1);
    SheetListHint hint;
    UpdateAllViews(nullptr, &hint);
    return true;
}

std::optional<TaskDocument::Target> TaskDocument::ChooseTarget(const std::string& proposedName) const
{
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
    QvMessageBox(MainWindow(), wxString::FromUTF8(text), Text(CaptionText),
                 MB_OK | (error ? MB_ICONERROR : MB_ICONWARNING));
}

void TaskDocument::TitleFromTask()
{
    SetTitle(wxString::FromUTF8(m_task->GetName()));
    SetFilename(wxString(), false);
}

} // namespace Quorvant
