#pragma once
// "Content Translation" (template 30182): every English text of the translation tables with
// its translation in the language in force, in grid 1527 (column 1 "English", read-only;
// column 2 the language's name, editable). The text-keyed rows come first, then the id-keyed
// ones, each in key order. An edit of column 2 that ends with a text other than the one it
// began with is recorded (the last edit of a row counts); an edit ended by Escape records
// nothing. OK (1148) writes the recorded changes and says they take effect after a restart;
// Cancel (1085), Escape and the close box ask whether to write them when there are any.
// ShowModal returns 1148 or 1085.
#include "basedata/ITranslationTables.h"
#include "uilib/ui/QVDialog.h"
#include "utility/LangType.h"

#include <memory>
#include <string>
#include <vector>

class wxGridEvent;

namespace Quorvant {

class QvGroupListCtrl;

class ContentTranslationDlg : public QVDialog {
public:
    static constexpr int TemplateId = 30182;
    static constexpr int GridId = 1527;
    static constexpr int OkButton = 1148;
    static constexpr int CancelButton = 1085;
    static constexpr int TranslationColumn = 2;

    // The record of a grid row.
    struct RowRecord {
        int kind = 1;             // 1: text-keyed, 2: id-keyed
        std::string englishText;  // the key of a kind-1 row
        int stringId = 0;         // the key of a kind-2 row
    };

    // Without tables, the process's translation manager.
    explicit ContentTranslationDlg(wxWindow* parent, std::shared_ptr<ITranslationTables> tables = nullptr);
    ~ContentTranslationDlg() override;

    // The language whose translations are written; before ShowModal.
    void Init(LANG_TYPE lang) { m_lang = lang; }
    bool OnInitDialog() override;

    QvGroupListCtrl* GetGrid() const { return m_grid; }
    const MultiLanguageMgr::TextMap& GetTextChanges() const { return m_textChanges; }
    const MultiLanguageMgr::IdMap& GetIdChanges() const { return m_idChanges; }
    const RowRecord* GetRowRecord(int item) const;

private:
    void OnBeginEdit(wxGridEvent& event);
    void OnEndEdit(wxGridEvent& event);
    void OnClickOk(wxCommandEvent& event);
    void OnClickCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    bool HasChanges() const { return !m_textChanges.empty() || !m_idChanges.empty(); }
    void WriteChanges();
    void AddRow(const wxString& english, const wxString& translation, const RowRecord& record);

    std::shared_ptr<ITranslationTables> m_tables;
    QvGroupListCtrl* m_grid = nullptr;
    std::string m_textBeforeEdit;
    MultiLanguageMgr::TextMap m_textChanges;
    MultiLanguageMgr::IdMap m_idChanges;
    LANG_TYPE m_lang = LANG_ENGLISH;
    std::vector<RowRecord> m_records;
};

} // namespace Quorvant
