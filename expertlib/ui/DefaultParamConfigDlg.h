#pragma once
// "Default Configuration" (template 475): edits the default-configuration record in place.
// It shows the item's name (1296) and the configuration's name (1050), read from the expert
// library database; "..." (764) opens the configuration chooser on the record's configuration
// and, after OK, takes the chosen configuration with its item into the record (marked
// modified when the ids changed) and the two boxes. A chosen configuration that the database does not hold gives the internal error
// 47124 and leaves the record as it was. The caller saves the record afterwards.
#include "expertlib/DefaultParamConfig.h"
#include "uilib/ui/QVDialog.h"

#include <cstdint>
#include <functional>

namespace Quorvant {

class DefaultParamConfigDlg : public QVDialog {
public:
    static constexpr int TemplateID = 475;
    static constexpr int UnknownConfigurationCode = 47124;

    // Runs a chooser modally on the configuration id; true after OK, with the chosen id in
    // configID.
    using ConfigChooser = std::function<bool(wxWindow* parent, int64_t& configID)>;

    // Without a chooser the dialog opens CamConfigSelectDlg.
    explicit DefaultParamConfigDlg(wxWindow* parent = nullptr, ConfigChooser chooser = {});

    void SetDefaultParamConfig(DefaultParamConfigPtr config) { m_config = std::move(config); }
    DefaultParamConfigPtr GetDefaultParamConfig() const { return m_config; }

    bool OnInitDialog() override;
    // The "..." button.
    void OnSelectConfig();

private:
    void DisplayDflParamConfig();
    void ShowNames(const std::string& itemName, const std::string& configName);

    ConfigChooser m_chooser;
    DefaultParamConfigPtr m_config;
};

} // namespace Quorvant
