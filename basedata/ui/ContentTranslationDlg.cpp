/*
 * Lets the user edit translations in a grid and writes the changed ones back in a single update.
 * OnInitDialog loads both tables into rows, and each row's item data is an index into m_records,
 * where its key is kept. OnBeginEdit remembers a cell's text, OnEndEdit compares it with the new
 * text and files a change under the row's key, and WriteChanges passes both change maps to the
 * tables. Init has to run before the dialog is shown, because the language picks the column title
 * and goes into the update.
 */
#include "basedata/ui/ContentTranslationDlg.h"

#include "basedata/DataText.h"
#include "basedata/TranslationTables.h"
#include "uilib/ui/DialogLook.h"
#include "uilib/ui/CGridColumnTraitEdit.h"
#include "uilib/ui/CGridColumnTraitText.h"
#include "uilib/ui/DialogBuilder.h"
#include "uilib/ui/QvGroupListCtrl.h"
#include "uilib/ui/QvMFCButton.h"
#include "uilib/ui/QvMessageBox.h"
#include "uilib/ui/SubclassDlgItem.h"

namespace Quorvant {

namespace {
wxString Text(int id)
{
    return wxString::FromUTF8(DataText::TranslateString(id));
}
} // namespace

ContentTranslationDlg::ContentTranslationDlg(wxWindow* parent, std::shared_ptr<ITranslationTables> tables)
    : QVDialog(TemplateId, parent), m_tables(tables ? std::move(tables) : std::make_shared<TranslationTables>())
{
    SubclassDlgItems<QvMFCButton>(this, {OkButton, CancelButton});
    m_grid = new QvGroupListCtrl(this, wxID_ANY);
    if (!DialogBuilder::ReplaceControl(this, GridId, m_grid))
        m_grid->SetId(GridId);
    // The buttons have ids of their own instead of wxID_OK and wxID_CANCEL, so wxWidgets must be
    // told which ones stand for accepting and for Escape.
    SetAffirmativeId(OkButton);
    SetEscapeId(CancelButton);
    Bind(wxEVT_BUTTON, &ContentTranslationDlg::OnClickOk, this, OkButton);
    Bind(wxEVT_BUTTON, &ContentTranslationDlg::OnClickCancel, this, CancelButton);
    Bind(wxEVT_CLOSE_WINDOW, &ContentTranslationDlg::OnClose, this);
    m_grid->Bind(wxEVT_GRID_EDITOR_SHOWN, &ContentTranslationDlg::OnBeginEdit, this);
    m_grid->Bind(wxEVT_GRID_CELL_CHANGED, &ContentTranslationDlg::OnEndEdit, this);
}

ContentTranslationDlg::~ContentTranslationDlg() = default;

// The item data holds the record's index, so a row finds its key through its data and not through
// its position. The third row added, for example, carries index 2.
void ContentTranslationDlg::AddRow(const wxString& english, const wxString& translation, const RowRecord& record)
{
    const int item = m_grid->GetItemCount();
    m_grid->InsertItem(item, wxString());
    m_grid->SetItemText(item, 1, english);
    m_grid->SetItemText(item, TranslationColumn, translation);
    m_records.push_back(record);
    m_grid->SetItemData(item, static_cast<wxUIntPtr>(m_records.size() - 1));
}

bool ContentTranslationDlg::OnInitDialog()
{
    QVDialog::OnInitDialog();
    // The hidden column takes index 0, which is why the visible columns start at 1 and AddRow
    // inserts each item with an empty text.
    m_grid->InsertHiddenLabelColumn();
    m_grid->InsertColumnTrait(1, Text(DataText::EnglishColumn), QvListCtrl::LVCFMT_LEFT, 420, 0, new CGridColumnTraitText);
    m_grid->InsertColumnTrait(TranslationColumn, Text(m_tables->LanguageNameId(m_lang)), QvListCtrl::LVCFMT_LEFT, 420, 0,
        new CGridColumnTraitEdit(CELL_EDITOR_TEXT));
    m_grid->SetExtendedStyle(QvListCtrl::LVS_EX_FULLROWSELECT | QvListCtrl::LVS_EX_GRIDLINES);
    // Batching holds back repainting while the rows are added; each BeginBatch needs its EndBatch.
    m_grid->BeginBatch();
    for (const auto& [english, translation] : m_tables->GetTextTable())
        AddRow(wxString::FromUTF8(english), wxString::FromUTF8(translation), RowRecord{1, english, 0});
    // The English text of an id-keyed row is looked up for display only; changes to the row are
    // filed under its id.
    for (const auto& [id, translation] : m_tables->GetIdTable())
        AddRow(wxString::FromUTF8(m_tables->EnglishOf(id)), wxString::FromUTF8(translation), RowRecord{2, std::string(), id});
    m_grid->EndBatch();
    DialogLook::Colour(this);
    return true;
}

// Gives null for an item out of range or for data that indexes no record. The pointer refers into
// m_records, so it must not be kept across an AddRow.
const ContentTranslationDlg::RowRecord* ContentTranslationDlg::GetRowRecord(int item) const
{
    if (item < 0 || item >= m_grid->GetItemCount())
        return nullptr;
    const auto index = static_cast<size_t>(m_grid->GetItemData(item));
    return index < m_records.size() ? &m_records[index] : nullptr;
}

void ContentTranslationDlg::OnBeginEdit(wxGridEvent& event)
{
    event.Skip();
    if (event.GetCol() != TranslationColumn)
        return;
    // The event carries a grid row, which ItemOfRow converts to the list item that the text
    // functions expect.
    m_textBeforeEdit = m_grid->GetItemText(m_grid->ItemOfRow(event.GetRow()), TranslationColumn).utf8_string();
}

void ContentTranslationDlg::OnEndEdit(wxGridEvent& event)
{
    event.Skip();
    if (event.GetCol() != TranslationColumn)
        return;
    const int item = m_grid->ItemOfRow(event.GetRow());
    const RowRecord* record = GetRowRecord(item);
    if (!record)
        return;
    const std::string text = m_grid->GetItemText(item, TranslationColumn).utf8_string();
    if (text == m_textBeforeEdit)
        return;
    // Assigning by key makes a later edit overwrite an earlier one. If "a" is changed to "b" and
    // then back to "a", the second edit began with "b", so "a" is recorded and still written.
    if (record->kind == 1)
        m_textChanges[record->englishText] = text;
    else
        m_idChanges[record->stringId] = text;
}

void ContentTranslationDlg::WriteChanges()
{
    if (!HasChanges())
        return;
    // A write that fails is reported by the translation manager itself.
    if (m_tables->Update(m_textChanges, m_idChanges, m_lang))
        QvMessageBox(this, Text(DataText::TranslationSaved), Text(DataText::ProductTitle), MB_OK | MB_ICONINFORMATION);
}

void ContentTranslationDlg::OnClickOk(wxCommandEvent&)
{
    // Closing an open cell editor saves its text and raises the cell-changed event, so OnEndEdit
    // records the last edit before WriteChanges looks at the maps.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->DisableCellEditControl();
    WriteChanges();
    EndDialog(OkButton);
}

void ContentTranslationDlg::OnClickCancel(wxCommandEvent&)
{
    // The editor is closed here too, otherwise text still being typed would be missed by the
    // HasChanges test and the question would not be asked.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->DisableCellEditControl();
    if (HasChanges()
        && QvMessageBox(this, Text(DataText::SaveTranslationQuestion), Text(DataText::ProductTitle),
               MB_YESNO | MB_ICONQUESTION)
            == IDYES)
        WriteChanges();
    // The result is CancelButton even when the user chose to save, so a caller cannot tell from it
    // whether changes were written.
    EndDialog(CancelButton);
}

void ContentTranslationDlg::OnClose(wxCloseEvent& event)
{
    // A modeless window leaves closing to the default handler. A modal one goes through the Cancel
    // path, so that unsaved changes are asked about and the modal loop ends with a result.
    if (!IsModal()) {
        event.Skip();
        return;
    }
    wxCommandEvent cancel(wxEVT_BUTTON, CancelButton);
    OnClickCancel(cancel);
}

} // namespace Quorvant
