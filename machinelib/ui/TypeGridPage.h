#pragma once
// What the condition and NC configuration type pages share: a child page built from its
// template whose list control is a grid of one row per type, a context menu (its first popup)
// with a "new" and a "delete" command that opens wherever the right click lands inside the
// page, numbered rows (a new row is numbered the number of rows plus one, so numbers keep
// their gaps after a delete), and cell edits reported to the page. The page edits the list it
// shows in place and sets the list's modified flag; it never writes the database. Enter and
// Escape never close it. The grid is the system's grid list, so its clicks and cell edits
// record while a UI test case is being recorded.
#include "machinelib/ui/TypeColumns.h"
#include "uilib/ui/QVResizablePage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class wxMenu;
class wxGridEvent;

namespace Quorvant {

class QvGroupListCtrl;

class TypeGridPage : public QVResizablePage {
public:
    struct Ids {
        int templateId;
        int groupBox;
        int listControl;
        int menu;
        int newCommand;
        int deleteCommand;
    };

    explicit TypeGridPage(const Ids& ids);
    ~TypeGridPage() override;

    // Builds the page as a hidden child of the parent.
    bool Create(wxWindow* parent);
    bool OnInitDialog() override;

    QvGroupListCtrl* GetGrid() const { return m_grid; }
    // Ends an open cell edit, so that its text reaches the list; the knowledge-base program
    // calls it before it tests the list's modified flag.
    void CommitEdits();

    // The context menu's two commands, as the menu runs them.
    void OnNewType();
    void OnDeleteType();
    // Shows the context menu when the point (page client coordinates) lies inside the page.
    void ShowContextMenu(const wxPoint& where);

protected:
    // The grid's columns from column 1 on.
    virtual std::vector<ListColumn> Columns() const = 0;
    // Asks for the name of a new type; false when the user cancelled.
    virtual bool AskName(std::string& name) = 0;
    // Builds a type of the name, appends it to the list and sets the list's flag; its id.
    virtual int64_t AppendType(const std::string& name) = 0;
    // Removes the type of the id and sets the list's flag.
    virtual void DeleteType(int64_t id) = 0;
    // The texts of columns 2 on of the type's row.
    virtual std::vector<std::string> RowTexts(int64_t id) const = 0;
    // Applies a finished edit of the column to the type of the id.
    virtual void ApplyEdit(int64_t id, int column, const std::string& text) = 0;
    // The ids of the shown list, in order.
    virtual std::vector<int64_t> ListIds() const = 0;

    // Empties the grid and fills it from the list.
    void FillGrid();

private:
    void AppendRowOf(int number, int64_t id);
    void OnRightUp(wxMouseEvent& event);
    void OnEditEnd(wxGridEvent& event);

    Ids m_ids;
    QvGroupListCtrl* m_grid = nullptr;
    std::unique_ptr<wxMenu> m_menu;
};

} // namespace Quorvant
