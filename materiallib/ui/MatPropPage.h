#pragma once
// The material page and the thickness page: a record's property row shown as a name, a
// number and a comment, and the rows of its children in a grid. The page works on a copy of
// the property and keeps a modified flag, cleared by each display and set by every accepted
// edit. Leaving an edit (or CommitEdits, which the host calls before it asks whether to save:
// GTK reports no focus loss before a menu or toolbar command) reads the edits back: a text that
// differs exactly, or a number that differs by more than the page's tolerance (0: any change),
// replaces its property item.
#include "basedata/DataProperty.h"
#include "materiallib/ui/MatLibPage.h"
#include "machinelib/ui/TypeColumns.h"

#include <vector>

namespace Quorvant {

class QvGroupListCtrl;

class MatPropPage : public MatLibPage {
public:
    DataProperty GetProperty() const { return m_prop; }
    int IsModified() const { return m_modified; }
    void CommitEdits();

    QvGroupListCtrl* GetGrid() const { return m_grid; }

protected:
    // The controls and the property items of the name, the number and the comment.
    struct Fields {
        int nameID, numberID, commentID;
        int nameItem, numberItem, commentItem;
        double tolerance;
    };
    explicit MatPropPage(const Fields& fields) : m_fields(fields) {}

    // Builds the page with the grid in the place of the template's list control.
    bool CreatePropPage(int templateId, wxWindow* parent, int gridID, const std::vector<ListColumn>& columns);
    // Keeps a copy of the property, clears the flag and shows name, number and comment.
    void ShowProperty(const DataProperty& prop);
    // Empties the grid and appends one numbered row per child row, carrying its id (item 0);
    // fill sets the other cells of a row.
    template <class Fill>
    void ShowRows(const std::vector<DataProperty>& rows, Fill fill)
    {
        ClearRows();
        int number = 1;
        for (const DataProperty& row : rows)
            fill(AppendRow(number++, row), row);
    }

    // A read-only column headed by the translation of the string id.
    static ListColumn Column(int textId, int width);
    static wxString TextOf(const DataProperty& row, int item);
    static double RealOf(const DataProperty& row, int item);
    static int64_t IntOf(const DataProperty& row, int item);

    QvGroupListCtrl* m_grid = nullptr;

private:
    void ClearRows();
    int AppendRow(int number, const DataProperty& row);
    void CommitText(int id, int item);
    void CommitNumber();

    Fields m_fields;
    QvNumberEditBox* m_number = nullptr;
    DataProperty m_prop;
    int m_modified = 0;
};

} // namespace Quorvant
