#pragma once
// The product parameters: the product's length unit, the switch that shows every expert
// library item in the configuration chooser, the resolution of report templates, the
// language of the user interface, the backup reminder's interval, the event log's limit and the driver's limits.
#include "options/OptionDefaults.h"

namespace Quorvant {

class ProductParam {
public:
    // 0 inch, 1 millimetre (OptionDefaults::kUnitInch, kUnitMillimetre).
    int GetLengthUnit() const { return m_lengthUnit; }
    void SetLengthUnit(int unit) { m_lengthUnit = unit; }
    // Non-zero: the chooser lists the reserved machine's item and hidden machines too.
    int IsShowAllLibItem() const { return m_showAllLibItem; }
    void SetShowAllLibItem(int showAll) { m_showAllLibItem = showAll; }

    // The pixels per inch of report templates, handed to UnitHelper at start-up.
    int GetReportResolution() const { return m_reportResolution; }
    void SetReportResolution(int resolution) { m_reportResolution = resolution; }

    LANG_TYPE GetLanguage() const { return static_cast<LANG_TYPE>(m_language); }
    void SetLanguage(LANG_TYPE lang) { m_language = lang; }
    // Days from the last database backup to the next reminder.
    int GetBackupInterval() const { return m_backupInterval; }
    void SetBackupInterval(int days) { m_backupInterval = days; }
    // Megabytes the event log may grow to.
    int GetLogSizeLimit() const { return m_logSizeLimit; }
    void SetLogSizeLimit(int megabytes) { m_logSizeLimit = megabytes; }
    // Seconds one call of a driver script's method may take during NC generation.
    int GetDriverCallLimit() const { return m_driverCallLimit; }
    void SetDriverCallLimit(int seconds) { m_driverCallLimit = seconds; }
    // Megabytes a driver package may unpack to; a larger one is refused.
    int GetDriverPackageSizeLimit() const { return m_driverPackageSizeLimit; }
    void SetDriverPackageSizeLimit(int megabytes) { m_driverPackageSizeLimit = megabytes; }

    static constexpr const char* kGroupName = "ProductParam";
    // Calls visit(attributeName, field) for every stored value, in file order.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& visit)
    {
        visit("LengthUnit", self.m_lengthUnit);
        visit("ShowAllLibItem", self.m_showAllLibItem);
        visit("ReportResolution", self.m_reportResolution);
        visit("Language", self.m_language);
        visit("BackupInterval", self.m_backupInterval);
        visit("LogSizeLimit", self.m_logSizeLimit);
        visit("DriverCallLimit", self.m_driverCallLimit);
        visit("DriverPackageSizeLimit", self.m_driverPackageSizeLimit);
    }

private:
    int m_lengthUnit = OptionDefaults::kLengthUnit;
    int m_showAllLibItem = OptionDefaults::kShowAllLibItem;
    int m_reportResolution = OptionDefaults::kReportResolution;
    int m_language = OptionDefaults::kLanguage;
    int m_backupInterval = OptionDefaults::kBackupInterval;
    int m_logSizeLimit = OptionDefaults::kLogSizeLimit;
    int m_driverCallLimit = OptionDefaults::kDriverCallLimit;
    int m_driverPackageSizeLimit = OptionDefaults::kDriverPackageSizeLimit;
};

} // namespace Quorvant
