#pragma once
// A combo box with several columns per item, a colour, bold type and an image per item, and
// the recording of the system's combo boxes. Column 0 shows the item's list text, the other
// columns the texts stored for them (nothing where none is stored). Until SetColumnCount the
// box has 100 columns of 50 pixels; light grey separators RGB(192, 192, 192) stand between
// the columns, none after the last. With an image list every text moves right by the width
// of image 0, so that texts line up. Every item operation ignores an index out of range; an
// item's record goes with the item. The records are the items' client objects: callers keep
// their data with SetItemData, never as untyped client data.
#include "uilib/ui/QvComboBox.h"
#include "utility/ColorRef.h"

#include <wx/imaglist.h>
#include <wx/odcombo.h>

#include <map>
#include <vector>

namespace Quorvant {

// wxOwnerDrawnComboBox inherits GetStringSelection from both its text entry and its item
// container; the recording wants the chosen item's text.
class OwnerDrawnComboBase : public wxOwnerDrawnComboBox {
public:
    using wxOwnerDrawnComboBox::wxOwnerDrawnComboBox;
    wxString GetStringSelection() const override { return wxItemContainerImmutable::GetStringSelection(); }
};

class MulColComboBox : public QvComboBoxMixin<OwnerDrawnComboBase> {
public:
    struct ItemData : wxClientData {
        COLORREF color = 0; // 0: the normal colour when the item is selected
        int image = -1;
        std::map<int, wxString> texts; // the columns other than 0
        bool bold = false;
        wxUIntPtr userData = 0;
    };

    MulColComboBox();
    MulColComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
        const wxSize& size = wxDefaultSize, long style = 0);

    void SetColumnCount(int count);
    int GetColumnCount() const { return static_cast<int>(m_widths.size()); }
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    void SetItemText(int item, int column, const wxString& text);
    wxString GetItemText(int item, int column) const;
    void SetItemColor(int item, COLORREF color);
    void SetItemBold(int item, bool bold);
    void SetItemImage(int item, int image);
    void SetItemData(int item, wxUIntPtr data);
    wxUIntPtr GetItemData(int item) const;
    // The list is not owned.
    void SetImageList(wxImageList* images) { m_images = images; }
    void SetUseImage(bool use);

    // The record of the item, made on first use; null for an index out of range.
    ItemData* GetOrCreateItemData(int item);
    const ItemData* FindItemData(int item) const;
    // Where the columns' texts go inside the text rectangle of an item.
    std::vector<wxRect> ColumnRects(const wxRect& textRect) const;

    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;

private:
    bool IsItem(int item) const { return item >= 0 && item < static_cast<int>(GetCount()); }

    std::vector<int> m_widths = std::vector<int>(100, 50);
    wxImageList* m_images = nullptr;
    bool m_useImages = true;
};

} // namespace Quorvant
