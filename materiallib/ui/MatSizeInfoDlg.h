#pragma once
// "Material Size Info" (template 30100): creates a rectangular sheet size from a width (768)
// and a height (769), both 50 with four decimals, a total count (1106, 100, whole numbers)
// and a comment (1057); no box takes a minus sign. OK makes a new RectMaterial named
// "<width>x<height>" of both cut toward zero (3000.7 by 1500 is "3000x1500"), whatever their
// size, with the total and the available count both the total cut to a whole number (held
// within the int range); it is not a remnant, is given no parent and is not saved. Zero
// values are taken as entered.
#include "materiallib/IMaterialSize.h"
#include "uilib/ui/QVDialog.h"

#include <string>

namespace Quorvant {

class QvNumberEditBox;

class MatSizeInfoDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30100;
    static constexpr int WidthID = 768;
    static constexpr int HeightID = 769;
    static constexpr int TotalID = 1106;
    static constexpr int CommentID = 1057;

    explicit MatSizeInfoDlg(wxWindow* parent = nullptr);

    // The size made by OK; empty until then.
    IMaterialSizePtr GetMatSize() const { return m_size; }

    // "<width>x<height>" of the lengths cut toward zero.
    static std::string SizeName(double width, double height);
    // The count cut toward zero, held within the int range.
    static int WholeCount(double count);

private:
    void OnOK(wxCommandEvent& event);

    QvNumberEditBox* m_width = nullptr;
    QvNumberEditBox* m_height = nullptr;
    QvNumberEditBox* m_total = nullptr;
    IMaterialSizePtr m_size;
};

} // namespace Quorvant
