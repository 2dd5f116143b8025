#pragma once
// The dialog of the add-part pane on template 30135 (a page inside the pane): the parts under
// a data-center folder in the list 1143 ("Num", "Part Name"; the row's part data id kept per
// row), the preview 1281 of the selected row's part, the hint 1089, "Search Part" (1271) and
// "Add to sheet" (1085). A double click on a row adds its part as "Add to sheet" does.
#include "partlayout/panes/PartAddPresenter.h"
#include "uilib/ui/QVResizablePage.h"

namespace Quorvant {

class QvGroupListCtrl;

class PartAddDlg : public QVResizablePage {
public:
    static constexpr int TemplateID = 30135;
    static constexpr int ListID = 1143;
    static constexpr int HintID = 1089;
    static constexpr int PreviewID = 1281;
    static constexpr int SearchID = 1271;
    static constexpr int AddID = 1085;
    static constexpr int HintText = 14591;
    static constexpr int NumText = 10530;
    static constexpr int NameText = 13521;

    explicit PartAddDlg(wxWindow* parent);

    bool OnInitDialog() override;

    void DisplayPartList(boost::shared_ptr<PartLayoutEditor> editor, ParamConfigPtr config, FolderNodePtr folder);
    // Refills the list with the data items (a search result).
    void FillList(const DataCenterItemListPtr& items);

    QvGroupListCtrl* GetList() const { return m_list; }
    // The selected row (-1 without one).
    int SelectedRow() const;
    // The image the preview shows (empty: the empty image).
    ImgDataPtr GetPreview() const { return m_preview; }
    // Reads the selected row's preview and redraws it.
    void UpdatePreview();
    // Adds the part of the row (a double click on it).
    void AddRow(int row) { m_presenter.Add(row); }

private:
    void ShowRows();
    void OnAdd(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnListDoubleClick(wxMouseEvent& event);
    void OnPaintPreview(wxPaintEvent& event);

    PartAddPresenter m_presenter;
    QvGroupListCtrl* m_list = nullptr;
    wxWindow* m_previewWindow = nullptr;
    ImgDataPtr m_preview;
};

} // namespace Quorvant
