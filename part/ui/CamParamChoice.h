#pragma once
// The CAM parameter configuration that a new part starts from, as the new-part dialogs show
// and change it: the configuration id, its expert-library item id and the text of edit 1101,
// the configuration's name followed by its item's name in brackets ("Fast(Laser 3015)").
//
// Taking the default reads the expert library's default configuration; "..." opens the
// configuration chooser (the chooser seam, CamConfigSelectDlg unless a test sets its own)
// preset with the current id. A configuration that the library cannot find is reported with
// a DebugWarner code of the caller's and changes nothing.
#include "basedata/DataProperty.h"

#include <cstdint>
#include <functional>
#include <string>

class wxTextCtrl;
class wxWindow;

namespace Quorvant {

class CamParamChoice {
public:
    static constexpr int TextID = 1101;
    static constexpr int ChooseID = 1085;

    // Runs a chooser preset with the current id; true and the chosen id when it ended with OK.
    using Chooser = std::function<bool(wxWindow* parent, int64_t current, int64_t& chosen)>;

    // Item 2 + "(" + item 3 + ")" of GetParamConfigInfo's property.
    static std::string ConfigText(const DataProperty& info);
    // The property of the configuration from the database manager's expert library; false
    // when there is no such configuration (or no library).
    static bool Lookup(int64_t configID, DataProperty& info);
    // The configuration chooser of the expert library.
    static bool RunConfigSelectDlg(wxWindow* parent, int64_t current, int64_t& chosen);

    void SetChooser(Chooser chooser) { m_chooser = std::move(chooser); }
    void SetEdit(wxTextCtrl* edit) { m_edit = edit; }

    // Takes the ids of the library's default configuration and shows its text; without such a
    // configuration warns with the code and leaves the text as it is.
    void TakeDefault(const std::string& missingCode);
    // "...": true when a configuration was chosen and found (ids and text taken).
    bool Choose(wxWindow* parent, const std::string& missingCode);

    int64_t GetParamConfigID() const { return m_configID; }
    int64_t GetExpLibItemID() const { return m_itemID; }

private:
    void ShowText(const DataProperty& info);

    Chooser m_chooser = &CamParamChoice::RunConfigSelectDlg;
    wxTextCtrl* m_edit = nullptr;
    int64_t m_configID = -1;
    int64_t m_itemID = -1;
};

} // namespace Quorvant
