/*
 * Builds a new RectMaterial from the dialog's number boxes and comment. The result is held in
 * m_size, which is set just before the dialog ends, so it stays empty unless OK ran.
 */
#include "materiallib/ui/MatSizeInfoDlg.h"

#include "materiallib/RectMaterial.h"
#include "materiallib/ui/DialogFields.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <limits>

namespace Quorvant {

namespace {

// A length cut toward zero as a whole number of any size ("-0" never shows).
std::string WholeText(double value)
{
    // Truncating -0.4 gives -0.0, and adding 0.0 makes that +0.0, so the text is "0". Formatting
    // the double itself avoids an int conversion, which could not hold very large lengths.
    return NumberText::Format("%.0f", std::trunc(value) + 0.0);
}

} // namespace

MatSizeInfoDlg::MatSizeInfoDlg(wxWindow* parent) : QVDialog(TemplateID, parent)
{
    SubclassDlgItems<QvMFCButton>(this, {1, 2});
    m_width = DialogFields::Replace(this, WidthID, 50.0, 4);
    m_height = DialogFields::Replace(this, HeightID, 50.0, 4);
    m_total = DialogFields::Replace(this, TotalID, 100.0, 0);
    Bind(wxEVT_BUTTON, &MatSizeInfoDlg::OnOK, this, 1);
}

std::string MatSizeInfoDlg::SizeName(double width, double height)
{
    return WholeText(width) + "x" + WholeText(height);
}

int MatSizeInfoDlg::WholeCount(double count)
{
    // The negated comparison is also true for NaN, which the inner test (NaN differs from itself)
    // turns into 0. Both limits are dealt with before the cast, because converting an out-of-range
    // double to int is undefined.
    if (!(count > std::numeric_limits<int>::min()))
        return count != count ? 0 : std::numeric_limits<int>::min();
    if (!(count < std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(count);
}

void MatSizeInfoDlg::OnOK(wxCommandEvent&)
{
    const double width = DialogFields::ValueOf(m_width);
    const double height = DialogFields::ValueOf(m_height);
    const int total = WholeCount(DialogFields::ValueOf(m_total));
    auto size = boost::make_shared<RectMaterial>();
    size->SetName(SizeName(width, height));
    size->SetWidth(width);
    size->SetHeight(height);
    size->SetTotalNum(total);
    size->SetAvailableNum(total);
    size->SetRemnant(0);
    size->SetComment(DialogFields::GetText(this, CommentID));
    m_size = size;
    EndModal(1);
}

} // namespace Quorvant
