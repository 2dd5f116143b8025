#pragma once
// The controls the template management dialogs share: texts and lengths put into and read
// back from their edits, choice and list entries, and the page grid (name, page type, paper
// width and height).
#include "reporttemplate/model/ReportTplPage.h"

#include <wx/string.h>

#include <array>
#include <string>
#include <vector>

class wxWindow;

namespace Quorvant {

class QvGroupListCtrl;

namespace TplDlgControls {

// The length edits 768-773 (paper width, height, left, right, top, bottom margin).
constexpr int kFirstLength = 768;

// Puts the system's number edits in the place of the length edits.
void MakeLengthEdits(wxWindow* dialog);
void SetLengths(wxWindow* dialog, const std::array<double, 6>& values, int digits);
std::array<double, 6> GetLengths(wxWindow* dialog);

void SetText(wxWindow* dialog, int id, const std::string& text);
std::string GetText(wxWindow* dialog, int id);
void EnableItems(wxWindow* dialog, std::initializer_list<int> ids, bool enable);

// Fills a choice or list box with the texts and selects the entry (-1: none).
void Fill(wxWindow* dialog, int id, const std::vector<std::string>& texts, int selection);
// A filter choice from its entries (text, type), the first selected.
void FillFilter(wxWindow* dialog, int id, const std::vector<std::pair<std::string, int>>& entries);
// The names of list entries (anything with a name member).
template <class Entries>
std::vector<std::string> Names(const Entries& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.name);
    return names;
}
// The filter choice's selection and the list box's entries with their selection.
void ShowFilteredList(wxWindow* dialog, int filterId, int filterIndex, int listId,
                      const std::vector<std::string>& names, int selection);
// The selected entry of a choice or list box, or -1.
int Selection(wxWindow* dialog, int id);

// The page grid in the place of the list view `id`.
QvGroupListCtrl* MakePageGrid(wxWindow* dialog, int id);
void FillPageGrid(QvGroupListCtrl* grid, const std::vector<ReportTplPagePtr>& pages, int selection);
// The selected row, or -1.
int SelectedRow(QvGroupListCtrl* grid);

} // namespace TplDlgControls
} // namespace Quorvant
