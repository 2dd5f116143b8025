#pragma once
// The page of all machines (template 30126, grid on 1189): one read-only row per machine with
// "Num", "Name", "Comment", "Create Date" and "Modify Date" ("%Y-%m-%d %H:%M:%S"), from the
// rows of MacItemLoader::GetMacItemPropList (items 0 to 4: id, name, comment, create and
// modify time). The page has no commands; its grid list records clicks while a UI test case
// is being recorded.
#include "basedata/DataProperty.h"
#include "uilib/ui/QVResizablePage.h"

#include <vector>

namespace Quorvant {

class QvGroupListCtrl;

class MacListPage : public QVResizablePage {
public:
    MacListPage() = default;

    // Builds the page as a hidden child of the parent.
    bool Create(wxWindow* parent);
    bool OnInitDialog() override;

    void DisplayMacList(const std::vector<DataProperty>& rows);
    QvGroupListCtrl* GetGrid() const { return m_grid; }

private:
    QvGroupListCtrl* m_grid = nullptr;
    std::vector<DataProperty> m_rows;
};

} // namespace Quorvant
