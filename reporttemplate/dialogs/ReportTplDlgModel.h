#pragma once
// What the report template dialog does, without its window: the stored templates filtered by
// type; the selected template's name, type, dates and comment; its pages in a working list
// that Add page, Delete page, Up and Down change; and Apply storing name, comment, date and
// page list in one transaction. New and deleted templates are stored at once. The window
// copies its edits into Fields() before each call and shows the model after it; the type and
// page choices come from callbacks that run the selection dialogs.
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/dialogs/FilteredEntryList.h"
#include "reporttemplate/model/ReportTplList.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant {

class ReportTplDlgModel {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;
    // Asks for the type of a new template; false adds nothing.
    using AskType = std::function<bool(tagReportTplType& type)>;
    // Picks a stored page of the allowed types; empty adds nothing.
    using PickPage = std::function<ReportTplPagePtr(const std::vector<tagReportTplPageType>& types)>;

    using Entry = FilteredEntryList::Entry;
    // Edits 1054 name, 1055 type, 1056 create and 1057 modify date, 1058 comment.
    struct Fields {
        std::string name;
        std::string typeName;
        std::string createDate;
        std::string modifyDate;
        std::string comment;
    };

    explicit ReportTplDlgModel(DBConnectPtr conn = DBConnectPtr());

    void Open();

    // The filter: "All Report Template" (-1), then the template types.
    const std::vector<std::pair<std::string, int>>& FilterEntries() const { return m_list.FilterEntries(); }
    int FilterIndex() const { return m_list.FilterIndex(); }
    void SelectFilter(int index);

    const std::vector<Entry>& Entries() const { return m_list.Entries(); }
    int Selection() const { return m_list.Selection(); }
    // Moves the selection, asking about pending edits first. False when the user's Yes could
    // not be stored: the selection and the edits stay.
    bool SelectEntry(int index) { return m_list.SelectEntry(index); }

    bool HasCurrent() const { return m_current != nullptr; }
    Fields& GetFields() { return m_fields; }
    // The working page list: the grid's rows.
    ReportTplPageListPtr GetPages() const { return m_pages; }
    int RowSelection() const { return m_row; }
    void SelectRow(int row) { m_row = row >= 0 && row < static_cast<int>(m_pages->size()) ? row : -1; }

    void AddTpl(const AskType& askType);
    void DelTpl();
    void AddPage(const PickPage& pickPage);
    void DelPage();
    void MoveUp();
    void MoveDown();
    void Apply();
    // Called once a save has stored the template and renamed its entry, before the box that
    // says so: the window shows the new name at once.
    void SetOnStored(std::function<void()> shown) { m_onStored = std::move(shown); }

    ReportTplListPtr GetAllTemplates() const { return m_all; }

private:
    DBConnectPtr Conn() const;
    void ShowSelected();
    bool IsModified() const;
    bool SaveChange();
    bool ResolvePending();
    void Move(int by);

    DBConnectPtr m_conn;
    ReportTplListPtr m_all;
    FilteredEntryList m_list;
    ReportTplPtr m_current;
    Fields m_fields;
    ReportTplPageListPtr m_pages;
    int m_row = -1;
    std::function<void()> m_onStored;
};

} // namespace Quorvant
