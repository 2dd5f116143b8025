#pragma once
// The document of a task in the main program: the task being edited (a name and its sheets,
// TaskManager stores it) and, once stored, its data-center item. The first save asks for the
// folder and the name ("Save Data", DataSaveInfoDlg); later saves store in place; save as
// stores a copy with new ids and the document goes on with the copy. Failures are shown in a
// message box on the main window and leave the document as it was.
//
// The views hear of a change of the sheet list through UpdateAllViews with a SheetListHint.
#include "basedata/DataItem.h"
#include "basedata/FolderNode.h"
#include "frame/Task.h"
#include "frame/ui/COrvaneDoc.h"

#include <wx/object.h>

#include <functional>
#include <optional>
#include <string>

namespace Quorvant {

class TaskDocument : public COrvaneDoc {
public:
    // The name of a new task, in the current language where the translations hold it.
    static constexpr const char* NewTaskName = "New Task";
    // The folder and name a save goes to; nothing when the user cancelled.
    struct Target {
        FolderNodePtr folder;
        std::string name;
    };
    // Asks where to save, proposing the name; by default "Save Data" on the main window over
    // the data-center tree.
    using TargetChooser = std::function<std::optional<Target>(const std::string& proposedName)>;

    TaskDocument();

    bool InitNewDocument() override;
    // A new document of a task made elsewhere (an automatic nesting's): exactly its sheets,
    // not yet stored, no initial sheet.
    bool InitFromTask(const TaskPtr& task);
    // The task of the item; a file that is missing or not a task database shows the message
    // naming it, and nothing is opened. For each damaged sheet of the task a box names the
    // sheet and its file and asks whether to delete it from the task (else it stays as it is).
    bool LoadDataItem(const DataItem& item) override;
    bool SaveDocument() override;
    bool SaveDocumentAs() override;

    // The task views close their sheet views first: a sheet view's host owns the document
    // view it added.
    bool DeleteAllViews() override;

    const TaskPtr& GetTask() const { return m_task; }
    // The data-center item of the stored task; empty before the first save.
    const DataItemPtr& GetDataItem() const { return m_item; }

    // Appends a new sheet (stored with the task's next save), and tells the views.
    void AddSheet(const SheetPtr& sheet);
    // Takes the sheet (loaded or damaged) out of the task; the next save deletes its file and
    // gives back the stock it took. The views are told. False when the task has no sheet of
    // that id.
    bool DeleteSheet(int64_t sheetID);

    void SetTargetChooser(TargetChooser chooser) { m_chooseTarget = std::move(chooser); }

    // The hint of UpdateAllViews when sheets came or went.
    class SheetListHint : public wxObject {};

protected:
    // Modified while the task or any of its sheets is.
    bool ContentModified() const override { return m_task && m_task->IsModified(); }
    std::string SaveName() const override { return m_task ? m_task->GetName() : COrvaneDoc::SaveName(); }

private:
    std::optional<Target> ChooseTarget(const std::string& proposedName) const;
    void ShowFailure(const std::string& text, bool error) const;
    void AskAboutDamagedSheets();
    void TitleFromTask();

    TaskPtr m_task;
    DataItemPtr m_item;
    TargetChooser m_chooseTarget;

    wxDECLARE_DYNAMIC_CLASS(TaskDocument);
};

} // namespace Quorvant
