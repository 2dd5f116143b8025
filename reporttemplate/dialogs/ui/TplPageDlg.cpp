/*
 * Connects the dialog's controls to TplPageDlgModel, which holds the state and does the work. The
 * filter, list, Delete, Apply and Open handlers start alike: Pull copies the edits into the
 * model's Fields, then one model call acts. Show then redraws the controls from the model, except
 * after a successful OpenPage, which ends the dialog. OnInitDialog opens the model before anything
 * is drawn from it.
 */
#include "reporttemplate/dialogs/ui/TplPageDlg.h"

#include "reporttemplate/dialogs/ui/TplDlgControls.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"


namespace Quorvant {

using namespace TplDlgControls;

TplPageDlg::TplPageDlg(wxWindow* parent, TplPageDlgModel::DBConnectPtr conn)
    : QVDialog(TemplateID, parent), m_model(std::move(conn))
{
    SubclassDlgItems<QvMFCButton>(this, {DeleteID, ApplyID, OpenID, CancelID});
    MakeLengthEdits(this);
    // Pull comes before the model call because Show overwrites the edits with the model's fields;
    // without it, typed text would be lost.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        Pull();
        m_model.SelectFilter(Selection(this, FilterID));
        Show();
    }, FilterID);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        Pull();
        m_model.SelectEntry(Selection(this, ListID));
        Show();
    }, ListID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Pull();
        m_model.Delete();
        Show();
    }, DeleteID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Pull();
        m_model.Apply();
        Show();
    }, ApplyID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Pull();
        if (m_model.OpenPage())
            EndModal(OpenID);
        else
            Show();
    }, OpenID);
    // Cancel skips Pull, so text typed since the last action does not reach the model.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(CancelID); }, CancelID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(CancelID); }, wxID_CANCEL);
}

bool TplPageDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    m_model.Open();
    // Show passes an index for the filter but no entries, so the filter is filled first.
    FillFilter(this, FilterID, m_model.FilterEntries());
    Show();
    return true;
}

void TplPageDlg::Pull()
{
    TplPageDlgModel::Fields& fields = m_model.GetFields();
    fields.name = GetText(this, NameID);
    fields.comment = GetText(this, CommentID);
    fields.values = GetLengths(this);
}

void TplPageDlg::Show()
{
    ShowFilteredList(this, FilterID, m_model.FilterIndex(), ListID, Names(m_model.Entries()), m_model.Selection());
    const TplPageDlgModel::Fields& fields = m_model.GetFields();
    SetText(this, NameID, fields.name);
    SetText(this, TypeID, fields.typeName);
    SetText(this, CommentID, fields.comment);
    SetLengths(this, fields.values, m_model.Digits());
    EnableItems(this, {TypeID}, m_model.HasCurrent());
    EnableItems(this, {NameID, CommentID, 768, 769, 770, 771, 772, 773}, m_model.CanEdit());
}

} // namespace Quorvant
