/*
 * Edits a label and its page through one form, with two ways of writing. Sizes, counts, spaces,
 * paper and margins go through LeaveEdit, which stores a changed value as soon as its edit is
 * left; the name and border wait for Confirm. Control ids tie the parts together: kEdits gives
 * each id its slot in the form, and Stored and Store map the same id to the label or the page.
 * Confirm flushes the focused edit first, so the check whether the labels fit works on current
 * values.
 */
#include "reporttemplate/dialogs/LabelEntityPropPresenter.h"

#include "reporttemplate/dialogs/ThicknessValue.h"
#include "reporttemplate/dialogs/TplDlgSupport.h"
#include "reporttemplate/model/LabelFit.h"

#include <algorithm>

namespace Quorvant {

namespace {

// "%s of the %s columns and %s of the %s rows of labels ..."
constexpr int kDoNotFitText = 17339;

// The position in kEdits is also the position in the form's values, so both have to keep the same
// order.
int IndexOf(int id)
{
    const auto& edits = LabelEntityPropPresenter::kEdits;
    const auto it = std::find(edits.begin(), edits.end(), id);
    return it == edits.end() ? -1 : static_cast<int>(it - edits.begin());
}

} // namespace

void LabelEntityPropPresenter::Init(const ReportTplPagePtr& page, const LabelTplEntityPtr& label)
{
    m_page = page;
    m_label = label;
}

void LabelEntityPropPresenter::Open()
{
    if (!m_label || !m_page)
        return;
    m_form.name = m_label->GetName();
    m_form.thickness = m_label->GetBorderThickness();
    m_form.border.Load(*m_label);
    for (size_t i = 0; i < kEdits.size(); ++i)
        m_form.values[i] = Stored(kEdits[i]);
}

double* LabelEntityPropPresenter::Value(int id)
{
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &m_form.values[static_cast<size_t>(index)];
}

// Reads through both pointers without a test; callers make sure that page and label are set.
int LabelEntityPropPresenter::Stored(int id) const
{
    const LabelTplEntity& label = *m_label;
    const ReportTplPage& page = *m_page;
    const QvRect rect = label.GetEntityRect();
    switch (id) {
    case IdWidth: return rect.right - rect.left;
    case IdHeight: return rect.bottom - rect.top;
    case IdRowCount: return label.GetRowCount();
    case IdColumnCount: return label.GetColumnCount();
    case IdRowSpace: return label.GetRowSpace();
    case IdColumnSpace: return label.GetColumnSpace();
    case IdPaperWidth: return page.GetPaperWidth();
    case IdPaperHeight: return page.GetPaperHeight();
    case IdLeftMargin: return page.GetLeftMargin();
    case IdRightMargin: return page.GetRightMargin();
    case IdTopMargin: return page.GetTopMargin();
    case IdBottomMargin: return page.GetBottomMargin();
    }
    return 0;
}

// Width and height keep the left and top side: with left at 10, a width of 50 puts the right side
// at 60.
void LabelEntityPropPresenter::Store(int id, int value)
{
    LabelTplEntity& label = *m_label;
    ReportTplPage& page = *m_page;
    QvRect rect = label.GetEntityRect();
    switch (id) {
    case IdWidth: rect.right = rect.left + value; label.SetEntityRect(rect); break;
    case IdHeight: rect.bottom = rect.top + value; label.SetEntityRect(rect); break;
    case IdRowCount: label.SetRowCount(value); break;
    case IdColumnCount: label.SetColumnCount(value); break;
    case IdRowSpace: label.SetRowSpace(value); break;
    case IdColumnSpace: label.SetColumnSpace(value); break;
    case IdPaperWidth: page.SetPaperWidth(value); break;
    case IdPaperHeight: page.SetPaperHeight(value); break;
    case IdLeftMargin: page.SetLeftMargin(value); break;
    case IdRightMargin: page.SetRightMargin(value); break;
    case IdTopMargin: page.SetTopMargin(value); break;
    case IdBottomMargin: page.SetBottomMargin(value); break;
    }
    // The page's ids run without a gap from 770 to 775, which lets a range test tell them from the
    // label's. A new page edit needs an id in that range, or the label would be marked instead.
    if (id >= IdPaperWidth && id <= IdBottomMargin)
        page.SetModified(1);
    else
        label.SetModified(1);
}

bool LabelEntityPropPresenter::LeaveEdit(int id)
{
    // An id outside kEdits ends here. Store would otherwise mark the label modified without
    // changing a value.
    const double* value = Value(id);
    if (!value || !m_label || !m_page)
        return false;
    const int typed = ThicknessValue::Truncate(*value);
    // A typed 12.9 over a stored 12 is no change, so nothing is written or marked.
    if (typed == Stored(id))
        return false;
    Store(id, typed);
    return true;
}

bool LabelEntityPropPresenter::ChooseBorderColor(IColorChooser& chooser)
{
    return m_label && m_form.border.ChooseColor(*m_label, chooser);
}

bool LabelEntityPropPresenter::Confirm(int focused)
{
    if (!m_label || !m_page)
        return true;
    // Has to precede the fit check, which reads the stored sizes and counts. The default id of 0
    // is no live edit and does nothing.
    LeaveEdit(focused);
    LabelTplEntity& label = *m_label;
    EntityValueWriter writer(label, EntityValueWriter::WriteChanged);
    writer.Put(label.GetName(), m_form.name, [&](const std::string& v) { label.SetName(v); });
    m_form.border.Write(label, ThicknessValue::Truncate(m_form.thickness), writer);
    // Labels that do not fit inside the page's margins are printed on the next rows and
    // pages: said before the dialog closes, No to go on editing.
    const LabelFit fit = LabelFit::Of(*m_page, label);
    // Name and border are already written at this point, so they stay written even when the user
    // answers No.
    if (fit.FitsAll(label))
        return true;
    std::string text = TplDlgSupport::Text(kDoNotFitText);
    // Each pass fills the first placeholder still left, so the values must follow the order of the
    // text. With 3 of 4 columns and 8 of 10 rows fitting they are 3, 4, 8, 10. The minimum keeps
    // room for 5 columns from reading as 5 of 4.
    for (int value : {std::min(fit.columns, label.GetColumnCount()), label.GetColumnCount(),
                      std::min(fit.rows, label.GetRowCount()), label.GetRowCount()})
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, std::to_string(value));
    return TplDlgSupport::Ask(text);
}

} // namespace Quorvant
