#pragma once
// "Sheet Information" (template 30091): the name, the sheet size and the parameter
// configuration of a new sheet. It opens with "New Sheet" (or the name given), the material
// library's default size (material 1138, thickness 1139 as "%.4f", size name 1140) and the
// expert library's default configuration (1101: "name(item)"; "10231" when it is not found).
// 1085 chooses another configuration ("47124" when the chosen one is not found), 1141 another
// size; a cancelled choice changes nothing. OK closes when the size has stock (available count
// at least 1), else tells the user that the material was used up and stays open; without a
// size that loads it shows WarnNoSize and stays open. GetSheet then gives the new sheet.
#include "materiallib/IMaterialSize.h"
#include "sheet/Sheet.h"
#include "uilib/ui/QVDialog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Quorvant {

class SheetInfoDlg : public QVDialog {
public:
    static constexpr int TemplateID = 30091;
    static constexpr int NameID = 1054;
    static constexpr int MaterialID = 1138;
    static constexpr int ThicknessID = 1139;
    static constexpr int SizeID = 1140;
    static constexpr int ConfigID = 1101;
    static constexpr int SelectConfigID = 1085;
    static constexpr int SelectSizeID = 1141;
    static constexpr const char* WarnNoDefaultConfig = "10231";
    static constexpr const char* WarnConfigNotFound = "47124";
    static constexpr const char* WarnNoSize = "61131";

    // The choosers: the configuration chosen from the current one, the size chosen; nothing
    // when the user cancelled. By default the system's dialogs.
    using ConfigChooser = std::function<std::optional<int64_t>(wxWindow* parent, int64_t current)>;
    using SizeChooser = std::function<IMaterialSizePtr(wxWindow* parent)>;

    explicit SheetInfoDlg(wxWindow* parent = nullptr);

    // Replaces the initial name; before the dialog is shown.
    void SetSheetName(const std::string& name) { m_name = name; }
    void SetChoosers(ConfigChooser config, SizeChooser size);
    bool OnInitDialog() override;

    // After OK: a new sheet of the name, size and configuration.
    SheetPtr GetSheet() const;

    int64_t GetMatSizeID() const { return m_matSizeID; }
    int64_t GetParamConfigID() const { return m_configID; }

private:
    // The size's texts from the material library; false when it has no description.
    bool ShowSize(int64_t sizeID);
    // "name(item)" of the configuration; nothing when it is not found.
    static std::optional<std::string> ConfigText(int64_t configID);
    void SetText(int id, const std::string& text);
    void OnSelectCamParam(wxCommandEvent& event);
    void OnSelectMat(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    std::string m_name;
    int64_t m_matSizeID = -1;
    int64_t m_configID = -1;
    ConfigChooser m_chooseConfig;
    SizeChooser m_chooseSize;
};

} // namespace Quorvant
