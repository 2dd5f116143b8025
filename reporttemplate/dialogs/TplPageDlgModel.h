#pragma once
// What the template page dialog does, without its window: the stored pages (without their
// entities) filtered by type, the selected page's name, paper size and margins in the display
// unit, and Apply, Delete and Open. The window copies its controls into Fields() before each
// call and shows the model after it. A page open in the designer is shown but cannot be
// changed or deleted; pending edits are asked about before the selection moves and before a
// page is opened.
#include "dbwrapper/DBConnect.h"
#include "reporttemplate/dialogs/FilteredEntryList.h"
#include "reporttemplate/model/ReportTplPageList.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace Quorvant {

class TplPageDlgModel {
public:
    using DBConnectPtr = boost::shared_ptr<DBConnect>;

    using Entry = FilteredEntryList::Entry;
    // The controls' contents: name 1054, type 1055, comment 1058 and the six lengths
    // 768-773 (paper width, height, left, right, top, bottom margin) in the display unit.
    struct Fields {
        std::string name;
        std::string typeName;
        std::string comment;
        std::array<double, 6> values{};
    };

    // On the report library of the database manager, or on the given connection.
    explicit TplPageDlgModel(DBConnectPtr conn = DBConnectPtr());

    // Loads the pages and shows all of them, the first selected.
    void Open();

    // The filter: "All Template Page" (-1), then the page types.
    const std::vector<std::pair<std::string, int>>& FilterEntries() const { return m_list.FilterEntries(); }
    int FilterIndex() const { return m_list.FilterIndex(); }
    void SelectFilter(int index);

    const std::vector<Entry>& Entries() const { return m_list.Entries(); }
    int Selection() const { return m_list.Selection(); }
    // Moves the selection (-1: none), asking about pending edits first. False when the
    // user's Yes could not be stored: the selection and the edits stay.
    bool SelectEntry(int index) { return m_list.SelectEntry(index); }

    Fields& GetFields() { return m_fields; }
    const Fields& GetFields() const { return m_fields; }
    int Digits() const;
    // Whether a page is shown (type edit enabled) and whether it may be changed here.
    bool HasCurrent() const { return m_current != nullptr; }
    bool CanEdit() const;

    // Stores the shown page's changes, when there are any.
    void Apply();
    // Deletes the selected page from the library and from every template, after asking.
    void Delete();
    // Registers the shown page as open in the designer; true when the dialog ends with Open.
    bool OpenPage();
    long long GetCurReportTplPageID() const { return m_current ? m_current->GetID() : -1; }

    // The pages the dialog works on.
    ReportTplPageListPtr GetAllPages() const { return m_all; }

private:
    DBConnectPtr Conn() const;
    void ShowSelected();
    bool IsModified() const;
    bool SaveChange();
    // Asks about pending edits; false when the answer was Yes and storing failed.
    bool ResolvePending();

    DBConnectPtr m_conn;
    ReportTplPageListPtr m_all;
    FilteredEntryList m_list;
    ReportTplPagePtr m_current;
    Fields m_fields;
    int m_unit = 0;
};

} // namespace Quorvant
