#pragma once
// The data of a sheet report page: the sheet's name, size, material, utilisation, the lengths,
// times and costs of its machine path, a picture of the sheet with the part numbers, and the
// part list. The walk over the template page and the page layout are the base's.
//
// Values are computed when asked. The machine path and the NC values of the sheet's
// configuration are built once per builder (the first item that needs them) and reused: they
// depend only on the sheet and the libraries, which a report run does not change.
#include "cutsequence/CutNodeList.h"
#include "expertlib/NCConfigValList.h"
#include "reportprinter/builder/RptPageBuilderBase.h"
#include "sheet/Sheet.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Quorvant {

class GplusViewPort;
class LineArc2DList;
class Variant;

class ShtPageBuilder : public RptPageBuilderBase {
public:
    static constexpr const char* LogTaskName = "Sheet report";

    // Reads the gravity and the thickness of the sheet's material; what is not found stays
    // 0.0, with a warning box.
    ShtPageBuilder(SheetPtr sheet, std::string taskName);
    ShtPageBuilder(const ShtPageBuilder&) = default;
    ShtPageBuilder& operator=(const ShtPageBuilder&) = default;
    ~ShtPageBuilder() = default;

    std::string GetFieldValue(tagBindItemType item) override;
    // Item 140: the sheet picture of exactly width x height pixels, a BMP; any other item an
    // image without bytes.
    ImgDataPtr GetImageValue(int width, int height, tagBindItemType item) override;
    // Table item 0: the part list column of the column item, one cell per distinct part.
    ColumnDataPtr GetTableColData(int columnIndex, tagBindItemType tableItem, tagBindItemType columnItem) override;

    // The clock of the print date, seconds since 1970; the system's until set.
    void SetClock(std::function<int64_t()> clock) { m_clock = std::move(clock); }

    // An NC value as a number whatever kind it is stored as: integers and reals as they are,
    // a text read in the "C" locale (its leading number), anything else 0.
    static double NcNumber(const Variant& value);
    // The same truncated toward zero (saturated at the int range).
    static int NcInteger(const Variant& value);
    // Whole seconds of a travel of the length at the speed (length units per minute),
    // truncated toward zero; 0 for a speed of 0.
    static int TravelTime(double length, int speed);
    // Whole seconds as "%dm%ds".
    static std::string MinutesSeconds(int seconds);

    double GetMatGravity() const { return m_gravity; }
    double GetMatThickness() const { return m_thickness; }

private:
    // The machine path of the sheet's sequences from the start corner of its size; empty when
    // the sheet has no sequences or its size or sequencing rule cannot be loaded.
    CutNodeListPtr MachinePath();
    // The value of the NC key of the sheet's configuration; empty when there is none.
    NCConfigValPtr NcValue(int64_t uniqueID);
    // The NC value when it is usable (present, |v| >= 0.0001) and the sheet has sequences.
    NCConfigValPtr UsableNcValue(int64_t uniqueID);

    double GetTotalCutCost();
    double GetTotalRapidCost();
    double GetTotalPierceCost();
    int GetTotalCutTime();
    int GetTotalRapidTime();
    double GetTotalPierceTime();
    double AllContourLength() const;
    // Material name (index 1) or thickness text; empty when the material is not found.
    std::string MaterialText(tagBindItemType item) const;
    // The border lines of the sheet's cache, or of its material size when the cache has none;
    // empty when neither is there.
    boost::shared_ptr<LineArc2DList> BorderLines() const;

    static void DrawGeoms(GplusViewPort* viewPort, const boost::shared_ptr<LineArc2DList>& geoms);

    SheetPtr m_sheet;
    std::string m_taskName;
    double m_gravity = 0.0;
    double m_thickness = 0.0;

    std::function<int64_t()> m_clock;
    std::optional<CutNodeListPtr> m_path;
    std::optional<NCConfigValListPtr> m_ncValues;
};

} // namespace Quorvant
