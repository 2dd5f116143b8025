/*
 * Puts the template model on screen and turns each choice, list or button event into one step of
 * it. Apart from Close, each handler goes through Do, which copies the typed texts and the grid
 * row into the model, runs the step and shows the model's state again. The model opens further
 * dialogs through callbacks given to it here, so it needs no window of its own.
 */
#include "reporttemplate/dialogs/ui/ReportTplDlg.h"

#include "reporttemplate/dialogs/ui/TplDlgControls.h"
#include "reporttemplate/dialogs/ui/TplPageSelDlg.h"
#include "reporttemplate/dialogs/ui/TplTypeSelDlg.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/SubclassDlgItem.h"


namespace Quorvant {

using namespace TplDlgControls;

ReportTplDlg::ReportTplDlg(wxWindow* parent, ReportTplDlgModel::DBConnectPtr conn)
    : QVDialog(TemplateID, parent), m_model(conn), m_conn(conn)
{
    SubclassDlgItems<QvMFCButton>(this, {AddTplID, DelTplID, AddPageID, DelPageID, UpID, DownID, ApplyID, 2});
    m_grid = MakePageGrid(this, GridID);
    m_model.SetOnStored([this] { Show(); });
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Do([this] { m_model.SelectFilter(Selection(this, FilterID)); }); },
         FilterID);
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Do([this] { m_model.SelectEntry(Selection(this, ListID)); }); },
         ListID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Do([this] {
            m_model.AddTpl([this](tagReportTplType& type) {
                TplTypeSelDlg dlg(this);
                // False tells the model that the user cancelled; type is then left as it was.
                if (dlg.ShowModal() != wxID_OK)
                    return false;
                type = dlg.GetSelTplType();
                return true;
            });
        });
    }, AddTplID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Do([this] { m_model.DelTpl(); }); }, DelTplID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        Do([this] {
            m_model.AddPage([this](const std::vector<tagReportTplPageType>& types) {
                TplPageSelDlg dlg(this, m_conn);
                dlg.Init(types);
                // A null page stands for a cancelled choice.
                return dlg.ShowModal() == wxID_OK ? dlg.GetSelTplPage() : ReportTplPagePtr();
            });
        });
    }, AddPageID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Do([this] { m_model.DelPage(); }); }, DelPageID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Do([this] { m_model.MoveUp(); }); }, UpID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Do([this] { m_model.MoveDown(); }); }, DownID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Do([this] { m_model.Apply(); }); }, ApplyID);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(2); }, 2);
}

bool ReportTplDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    m_model.Open();
    FillFilter(this, FilterID, m_model.FilterEntries());
    // FillFilter has selected the first entry; Show then sets the filter to the model's own index
    // and fills everything else.
    Show();
    return true;
}

// Pull has to come first: Show rewrites the edits from the model, so a comment typed just before a
// page is moved would otherwise be lost.
template <class Step>
void ReportTplDlg::Do(Step step)
{
    Pull();
    step();
    Show();
}

void ReportTplDlg::Pull()
{
    ReportTplDlgModel::Fields& fields = m_model.GetFields();
    fields.name = GetText(this, NameID);
    fields.comment = GetText(this, CommentID);
    // The row goes along with the texts, so a step that works on a page finds the row selected on
    // screen, or -1 for none. Filter and list are not read here; their handlers pass the selection
    // themselves.
    m_model.SelectRow(SelectedRow(m_grid));
}

// Setting these selections and texts from code sends no wxWidgets command events, so Show does not
// set off Do again.
void ReportTplDlg::Show()
{
    ShowFilteredList(this, FilterID, m_model.FilterIndex(), ListID, Names(m_model.Entries()), m_model.Selection());
    const ReportTplDlgModel::Fields& fields = m_model.GetFields();
    SetText(this, NameID, fields.name);
    SetText(this, TypeID, fields.typeName);
    SetText(this, CreateID, fields.createDate);
    SetText(this, ModifyID, fields.modifyDate);
    SetText(this, CommentID, fields.comment);
    const ReportTplPageListPtr pages = m_model.GetPages();
    FillPageGrid(m_grid, std::vector<ReportTplPagePtr>(pages->begin(), pages->end()), m_model.RowSelection());
    // Without a current template the details and the grid are disabled; the buttons are not
    // touched.
    EnableItems(this, {NameID, TypeID, CreateID, ModifyID, CommentID, GridID}, m_model.HasCurrent());
}

} // namespace Quorvant
