/*
 * Works out what a sheet page of the report shows: single texts, the preview picture and the
 * columns of the part table. The constructor reads the material's figures for the weight column;
 * the machine path and the NC values are loaded when a field first needs them and then kept for
 * the builder's lifetime. Times and costs pass through UsableNcValue, which combines both, while
 * path lengths use the machine path alone. Because of the kept values, a builder should not
 * outlive a change to the sheet's sequences or configuration. Apart from the constructor, the
 * methods that use the sheet need it to be non-null.
 */
#include "sheet/ShtPageBuilder.h"

#include "basedata/DataBaseMgr.h"
#include "basedata/DataProperty.h"
#include "basedata/LogMgr.h"
#include "cutsequence/CutNodeManager.h"
#include "dbwrapper/DBConnect.h"
#include "drawwrapper/GplusViewPort.h"
#include "drawwrapper/MemDC.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/NcGenerationRule.h"
#include "expertlib/ParamConfigLoader.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "machinelib/MacItemLoader.h"
#include "materiallib/MatLibLoader.h"
#include "materiallib/MatProcessor.h"
#include "options/QVOptionInfo.h"
#include "part/Part.h"
#include "part/PartManager.h"
#include "part/PreviewBitmap.h"
#include "reporttemplate/model/TplFontSize.h"
#include "utility/DateHelper.h"
#include "utility/DebugWarner.h"
#include "utility/NumberText.h"
#include "utility/UnitHelper.h"
#include "utility/Variant.h"

#include <boost/make_shared.hpp>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>

namespace Quorvant {

namespace {

using DBConnectPtr = boost::shared_ptr<DBConnect>;

// The unique ids by which NcValue looks up the speeds, the pierce time and the cost rates in the
// machine's NC configuration.
constexpr int64_t CutSpeedKey = 1800;
constexpr int64_t RapidSpeedKey = 1801;
constexpr int64_t PierceTimeKey = 1802;
constexpr int64_t CutCostKey = 1803;
constexpr int64_t RapidCostKey = 1804;
constexpr int64_t PierceCostKey = 1805;
// NC values closer to zero than this count as not set; see UsableNcValue.
constexpr double SmallValue = 0.0001;

// The three helpers ask the database manager at each call and may return an empty pointer. These
// are the shared connections, not ones opened for a worker thread as in SheetTaskRun.
DBConnectPtr MatLib() { return DataBaseMgr::GetInstance()->GetMatLibDBConnect(); }
DBConnectPtr ExpLib() { return DataBaseMgr::GetInstance()->GetExpLibDBConnect(); }
DBConnectPtr MacLib() { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); }

// The property rows of the material and the thickness of a sheet size; false for the one
// not found.
struct MaterialRows {
    DataProperty material;
    DataProperty thickness;
    bool hasMaterial = false;
    bool hasThickness = false;

    // Climbs from the size to its thickness and from the thickness to the material, since a sheet
    // stores only the size id. Without a connection both flags stay false.
    explicit MaterialRows(int64_t sizeID)
    {
        const DBConnectPtr conn = MatLib();
        if (!conn)
            return;
        const int64_t thickID = MatLibLoader::GetMatThickID(conn, sizeID);
        const int64_t matID = MatLibLoader::GetMatID(conn, thickID);
        // The properties are read by position, so the count is checked here once: more than 2
        // items makes items 1 and 2 readable, and for the thickness more than 3 makes item 3
        // readable.
        hasMaterial = MatLibLoader::GetMatProp(conn, matID, material) == 1 && material.Count() > 2;
        hasThickness = MatLibLoader::GetMatThickProp(conn, thickID, thickness) == 1 && thickness.Count() > 3;
    }
    // A missing row gives 0.0, which cannot be told from a stored zero; callers that care test the
    // flag.
    double Gravity() const { return hasMaterial ? material.GetItem(2).GetValue().ToDouble() : 0.0; }
    double Thickness() const { return hasThickness ? thickness.GetItem(3).GetValue().ToDouble() : 0.0; }
};

// Width by height of the box, wherever it lies: x from 10 to 110 and y from 0 to 50 gives
// "100.00x50.00".
std::string SizeText(const Rect2D& box)
{
    return NumberText::Format("%.2fx%.2f", box.GetXMax() - box.GetXMin(), box.GetYMax() - box.GetYMin());
}

// Without bytes the result is an image object with no content, not a null pointer.
ImgDataPtr ImageOf(const std::vector<unsigned char>& bytes, const char* ext)
{
    auto image = boost::make_shared<ImgData>();
    if (bytes.empty())
        return image;
    image->SetBytes(bytes.data(), bytes.size());
    image->SetExt(ext);
    return image;
}

} // namespace

ShtPageBuilder::ShtPageBuilder(SheetPtr sheet, std::string taskName)
    : m_sheet(std::move(sheet)), m_taskName(std::move(taskName))
{
    // Reads m_sheet, not the parameter, which was moved from in the initialiser list. A null sheet
    // is looked up as id -1.
    const MaterialRows rows(m_sheet ? m_sheet->GetMatSizeID() : -1);
    if (!rows.hasMaterial)
        DebugWarner::Warn("ShtPageBuilder::ShtPageBuilder: error 1.");
    if (!rows.hasThickness)
        DebugWarner::Warn("ShtPageBuilder::ShtPageBuilder: error 2.");
    // When a row was not found the factor is 0.0, so the weight column shows "0.0" and the report
    // is still built.
    m_gravity = rows.Gravity();
    m_thickness = rows.Thickness();
}

// NC values may be stored as numbers or as text; text is parsed, and other types, an empty value
// included, count as 0.
double ShtPageBuilder::NcNumber(const Variant& value)
{
    switch (value.vt()) {
    case VT_I4:
    case VT_I8:
    case VT_R8:
    case VT_BOOL: return value.ToDouble();
    case VT_BSTR: return NumberText::Atof(value.ToText());
    default: return 0.0;
    }
}

// Drops the fraction towards zero (2.9 gives 2, -2.9 gives -2) and clamps to the int range,
// because converting an out-of-range double to int is undefined in C++.
int ShtPageBuilder::NcInteger(const Variant& value)
{
    const double v = NcNumber(value);
    // Must come before the range tests: a NaN fails both comparisons and would reach the cast.
    if (!std::isfinite(v))
        return 0;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

// Takes the speed as length per minute and returns whole seconds: 5000 at 2000 gives 2.5 minutes,
// so 150. A speed of 0 gives 0 and avoids the division.
int ShtPageBuilder::TravelTime(double length, int speed)
{
    return speed != 0 ? static_cast<int>(length / speed * 60) : 0;
}

// Minutes are not carried into hours and seconds are not padded: 150 gives "2m30s", 3725 gives
// "62m5s".
std::string ShtPageBuilder::MinutesSeconds(int seconds)
{
    return NumberText::Format("%dm%ds", seconds / 60, seconds % 60);
}

// May return null when neither the cache nor the material library has a border; callers test for
// it.
boost::shared_ptr<LineArc2DList> ShtPageBuilder::BorderLines() const
{
    if (m_sheet->GetSheetCache() && m_sheet->GetSheetCache()->GetBorderLines())
        return m_sheet->GetSheetCache()->GetBorderLines();
    // A sheet whose cache was never filled (one made in this session and not loaded since)
    // has the border of its material size.
    const DBConnectPtr conn = MatLib();
    const IMaterialSizePtr size = conn ? MatLibLoader::LoadMatSize(conn, m_sheet->GetMatSizeID()) : IMaterialSizePtr();
    return size ? MatProcessor::GetBorderGeoms(size.get()) : boost::shared_ptr<LineArc2DList>();
}

// m_path has two levels: the outer one says that building was tried, the inner pointer whether
// there is a path. A null result is therefore kept too.
CutNodeListPtr ShtPageBuilder::MachinePath()
{
    if (m_path)
        return *m_path;
    // Marks the attempt before anything can fail, so the early returns below leave a remembered
    // null and the warning is logged once per builder, not once per field.
    m_path = CutNodeListPtr();
    const IMaterialSizePtr size = MatLibLoader::LoadMatSize(MatLib(), m_sheet->GetMatSizeID());
    const CutSequenceGenerationRulePtr rule =
        ExpLib() ? ConfigItemLoader::LoadCutSequenceGenerationRule(ExpLib(), m_sheet->GetParamConfigID())
                 : CutSequenceGenerationRulePtr();
    if (!size || !rule) {
        LogMgr::WriteWarning(LogTaskName, "The machine path of sheet \"" + m_sheet->GetName() +
                                              "\" cannot be built: its sheet size or sequencing rule cannot be loaded.");
        return *m_path;
    }
    // A sheet without sequences is an ordinary case: no path, and no warning either.
    if (!m_sheet->GetCutSeqs() || m_sheet->GetCutSeqs()->empty())
        return *m_path;
    // The path starts at the corner of the sheet's outer rectangle that the sequencing rule names,
    // so the first rapid move depends on that rule.
    const Point2D start = size->GetOuterRect().GetCornerPt(rule->GetStartCorner());
    m_path = CutNodeManager::ViewPath(start, m_sheet->GetCutSeqs(), rule.get());
    return *m_path;
}

// Loads the whole list of NC values on the first call and keeps it, or keeps null if it could not
// be loaded, in the same two-level way as MachinePath.
NCConfigValPtr ShtPageBuilder::NcValue(int64_t uniqueID)
{
    if (!m_ncValues) {
        m_ncValues = NCConfigValListPtr();
        if (ExpLib() && MacLib()) {
            // The values hang on the machine: configuration to expert library item, item to
            // machine, machine to its NC value types. The rule is then loaded with those types, so
            // both libraries are needed.
            const int64_t configID = m_sheet->GetParamConfigID();
            const int64_t itemID = ParamConfigLoader::GetExpLibItemID(ExpLib(), configID);
            const int64_t macID = ExpLibItemLoader::GetMacIDByExpLibItem(ExpLib(), itemID);
            const NCConfigTypeListPtr types = MacItemLoader::LoadMacNCConfigType(MacLib(), macID);
            const NcGenerationRulePtr rule = ConfigItemLoader::LoadNcGenerationRule(ExpLib(), configID, types);
            if (rule)
                m_ncValues = rule->GetNCConfigVal();
        }
    }
    return *m_ncValues ? (*m_ncValues)->GetNCConfigValByUniqueID(uniqueID) : NCConfigValPtr();
}

// The common gate of the six totals. A non-null result means that the value is set and that a
// machine path exists, which is why the callers use MachinePath() without testing it; that second
// call returns the kept path.
NCConfigValPtr ShtPageBuilder::UsableNcValue(int64_t uniqueID)
{
    const NCConfigValPtr value = NcValue(uniqueID);
    // The value is tested before the path, so an unset value does not cause the path to be built.
    // For example, 0.00005 counts as unset.
    if (!value || std::fabs(NcNumber(value->GetNCConfigVal())) < SmallValue)
        return NCConfigValPtr();
    if (!m_sheet->GetCutSeqs() || m_sheet->GetCutSeqs()->empty() || !MachinePath())
        return NCConfigValPtr();
    return value;
}

// Rate per unit of length times the cut length: 0.02 over 12500 gives 250. An unusable value gives
// 0, as in the other totals.
double ShtPageBuilder::GetTotalCutCost()
{
    const NCConfigValPtr v = UsableNcValue(CutCostKey);
    return v ? NcNumber(v->GetNCConfigVal()) * CutNodeManager::GetCutPathLength(MachinePath()) : 0.0;
}

double ShtPageBuilder::GetTotalRapidCost()
{
    const NCConfigValPtr v = UsableNcValue(RapidCostKey);
    return v ? NcNumber(v->GetNCConfigVal()) * CutNodeManager::GetRapidLength(MachinePath()) : 0.0;
}

// Charged per pierce, not per length: 1.5 for 8 pierces gives 12.
double ShtPageBuilder::GetTotalPierceCost()
{
    const NCConfigValPtr v = UsableNcValue(PierceCostKey);
    return v ? NcNumber(v->GetNCConfigVal()) * CutNodeManager::GetPierceCount(MachinePath()) : 0.0;
}

// The speed is cut to a whole number first. A speed of 0.5 passes UsableNcValue but becomes 0
// here, and TravelTime then returns 0.
int ShtPageBuilder::GetTotalCutTime()
{
    const NCConfigValPtr v = UsableNcValue(CutSpeedKey);
    return v ? TravelTime(CutNodeManager::GetCutPathLength(MachinePath()), NcInteger(v->GetNCConfigVal())) : 0;
}

int ShtPageBuilder::GetTotalRapidTime()
{
    const NCConfigValPtr v = UsableNcValue(RapidSpeedKey);
    return v ? TravelTime(CutNodeManager::GetRapidLength(MachinePath()), NcInteger(v->GetNCConfigVal())) : 0;
}

// Stays a double because the time per pierce may be a fraction: 7 pierces of 0.5 give 3.5 seconds.
// GetFieldValue drops the fraction when it shows the time.
double ShtPageBuilder::GetTotalPierceTime()
{
    const NCConfigValPtr v = UsableNcValue(PierceTimeKey);
    return v ? CutNodeManager::GetPierceCount(MachinePath()) * NcNumber(v->GetNCConfigVal()) : 0.0;
}

// Measures the parts' own contours, not the machine path, so it needs no cut sequences. A part 250
// long with 3 instances and one 100 long with 2 give 950.
double ShtPageBuilder::AllContourLength() const
{
    // Keyed by part id, so a part that occurs twice in the list is still counted once with its
    // instances.
    std::map<int64_t, double> lengths;
    const PartListPtr parts = m_sheet->GetPartPmts()->GetPartList();
    for (const PartPtr& part : *parts) {
        double length = 0.0;
        if (part->GetCadData() && part->GetCadData()->GetPatternLoopList()) {
            // A part without CAD data, pattern loops or lines keeps length 0 and adds nothing.
            const boost::shared_ptr<LineArc2DList> lines = part->GetCadData()->GetPatternLoopList()->Calculate2DLineArcs();
            if (lines)
                length = lines->GetTotalLength();
        }
        lengths[part->GetID()] = length;
    }
    double total = 0.0;
    for (const auto& [id, length] : lengths)
        total += m_sheet->GetPartInstCount(id) * length;
    return total;
}

// Looks the rows up again instead of using m_thickness, because the flags tell a missing row,
// shown as empty text, from a stored 0, shown as "0.0".
std::string ShtPageBuilder::MaterialText(tagBindItemType item) const
{
    const MaterialRows rows(m_sheet->GetMatSizeID());
    if (item == BIND_MATERIAL_TYPE)
        return rows.hasMaterial ? rows.material.GetItem(1).GetValue().ToText() : std::string();
    return rows.hasThickness ? NumberText::Format("%.1f", rows.Thickness()) : std::string();
}

// Turns one template item into text. Items that have no case here give an empty string, so the
// field stays blank.
std::string ShtPageBuilder::GetFieldValue(tagBindItemType item)
{
    // Shared by the fields read straight from the path. The format must fit what the statistic
    // returns: %d for the pierce count, %.1f for lengths. Without a path the text is a plain "0".
    const auto pathText = [this](auto statistic, const char* format) {
        const CutNodeListPtr path = MachinePath();
        return path ? NumberText::Format(format, statistic(path)) : std::string("0");
    };
    switch (item) {
    case BIND_SHEET_NAME: return m_sheet->GetName();
    case BIND_TASK_NAME: return m_taskName;
    // A clock set in m_clock replaces the current time, which makes the printed date repeatable.
    case BIND_PRINT_DATE: return DateHelper::GetStrFromTimeStampA(m_clock ? m_clock() : DateHelper::GetTickCount());
    case BIND_SHEET_SIZE: {
        const boost::shared_ptr<LineArc2DList> border = BorderLines();
        return border ? SizeText(border->GetRectBox()) : std::string("0.00x0.00");
    }
    case BIND_SHEET_UTILIZATION: {
        // The utilization is a fraction shown as a percentage without the sign: 0.853 gives
        // "85.3". Exactly zero gives "0", not "0.0".
        const double util = m_sheet->CalcMatUtil();
        return util == 0.0 ? std::string("0") : NumberText::Format("%.1f", util * 100);
    }
    case BIND_MATERIAL_TYPE:
    case BIND_MATERIAL_THICKNESS: return MaterialText(item);
    case BIND_PART_COUNT: return NumberText::Format("%d", m_sheet->GetPartPmts()->GetPartCount());
    case BIND_TOTAL_PATH_LENGTH:
        return pathText([](const CutNodeListPtr& p) { return CutNodeManager::GetTotalPathLength(p); }, "%.1f");
    case BIND_CUT_PATH_LENGTH:
        return pathText([](const CutNodeListPtr& p) { return CutNodeManager::GetCutPathLength(p); }, "%.1f");
    case BIND_RAPID_MOVE_LENGTH:
        return pathText([](const CutNodeListPtr& p) { return CutNodeManager::GetRapidLength(p); }, "%.1f");
    case BIND_PIERCE_COUNT:
        return pathText([](const CutNodeListPtr& p) { return CutNodeManager::GetPierceCount(p); }, "%d");
    case BIND_ALL_CONTOUR_LENGTH: return NumberText::Format("%.1f", AllContourLength());
    case BIND_PIERCE_TIME: return MinutesSeconds(static_cast<int>(GetTotalPierceTime()));
    case BIND_CUT_TIME: return MinutesSeconds(GetTotalCutTime());
    case BIND_RAPID_MOVE_TIME: return MinutesSeconds(GetTotalRapidTime());
    case BIND_TOTAL_TIME:
        // The pierce time is truncated before adding, so the total agrees with the three single
        // fields: 3.5, 150 and 20 seconds give 173, shown as "2m53s".
        return MinutesSeconds(static_cast<int>(GetTotalPierceTime()) + GetTotalCutTime() + GetTotalRapidTime());
    case BIND_CUT_COST: return NumberText::Format("%.1f", GetTotalCutCost());
    case BIND_RAPID_MOVE_COST: return NumberText::Format("%.1f", GetTotalRapidCost());
    case BIND_PIERCE_COST: return NumberText::Format("%.1f", GetTotalPierceCost());
    case BIND_TOTAL_COST: {
        // Adds the unrounded costs, so the total can differ from the sum of the printed ones:
        // three times 0.04 prints "0.0" each but "0.1" in total.
        double total = GetTotalCutCost();
        total += GetTotalRapidCost();
        total += GetTotalPierceCost();
        return NumberText::Format("%.1f", total);
    }
    default: return std::string();
    }
}

// Draws lines and arcs in the viewport's current colour and width, so callers set those first.
// Curves of other types are passed over.
void ShtPageBuilder::DrawGeoms(GplusViewPort* viewPort, const boost::shared_ptr<LineArc2DList>& geoms)
{
    if (!geoms)
        return;
    for (const boost::shared_ptr<ILineArc2D>& curve : *geoms) {
        const Point2D& start = curve->GetStartPoint();
        if (curve->GetType() == LINE_2D) {
            const Point2D& end = curve->GetEndPoint();
            viewPort->DrawLinePoint2D(start.X(), start.Y(), end.X(), end.Y());
        } else if (curve->GetType() == ARC_2D) {
            // The cast relies on the type tag just tested: a curve that reports ARC_2D must be an
            // Arc2D.
            const auto& arc = static_cast<const Arc2D&>(*curve);
            const Point2D& centre = arc.GetCenterPoint();
            // The viewport wants radius and start angle, which come from the vector from centre to
            // start. Centre (10,10) and start (10,15) give radius 5 and angle pi/2, in radians;
            // the sweep is passed on as the arc holds it.
            const double dx = start.X() - centre.X(), dy = start.Y() - centre.Y();
            viewPort->DrawArc2D(centre.X(), centre.Y(), std::hypot(dx, dy), std::atan2(dy, dx), arc.GetSweepAngle());
        }
    }
}

// Only the sheet preview is drawn. Another item, a size of zero or less, or a viewport that fails
// to initialise gives an empty image, not null.
ImgDataPtr ShtPageBuilder::GetImageValue(int width, int height, tagBindItemType item)
{
    if (item != BIND_SHEET_PREVIEW || width <= 0 || height <= 0)
        return boost::make_shared<ImgData>();
    GplusViewPort view;
    if (!view.Initialize(DrawTarget(), width, height, 0))
        return boost::make_shared<ImgData>();
    const boost::shared_ptr<LineArc2DList> border = BorderLines();
    // The border alone sets the scale. Without one no viewport is set and the drawing below is
    // skipped, which leaves a blank white picture.
    if (border && !border->empty()) {
        const Rect2D box = border->GetRectBox();
        double leftX = 0, bottomY = 0;
        const double worldWidth = GplusViewPort::GetFitAllParam(width, height, box.GetXMin(), box.GetXMax(),
                                                                box.GetYMin(), box.GetYMax(), 1.01, leftX, bottomY);
        view.SetViewPort(worldWidth * 1.01, width, height, leftX, bottomY);
    }
    view.SetSmoothingMode(MSDrawSmoothingModeHighQuality);
    view.SetBackGroundColor(RGB(255, 255, 255));
    view.ClearScreen();
    if (border && !border->empty()) {
        view.SetDrawColor(0);
        view.SetLineWidth(1);
        DrawGeoms(&view, border);

        const FontParamPtr numberFont = QVOptionInfo::GetInstance()->GetDisplayParam()->GetPartNoFont();
        LogFont font = numberFont->GetLogicFont();
        // Changes a local copy, so the font in the user's options keeps its own height.
        font.height = TplFontSize::ToPixels(font.height, UnitHelper::GetResolution());
        const PartListPtr parts = m_sheet->GetPartPmts()->GetPartList();
        // Counts along the same part list as GetTableColData, so a number in the picture is the
        // row number of that part in the table. All instances of a part carry the same number.
        int number = 0;
        for (const PartPtr& part : *parts) {
            ++number;
            const std::string text = NumberText::Format("%d", number);
            const PartInstanceListPtr instances = m_sheet->GetPartInsts()->GetPartInsts(part->GetID());
            for (const PartInstancePtr& instance : *instances) {
                // Set again for each instance, because drawing the previous outline switched the
                // colour to black.
                view.SetDrawColor(numberFont->GetFontColor());
                const Point2D centre = instance->GetCenterPt();
                view.DrawTextW(centre.X(), centre.Y(), text, font);
                view.SetDrawColor(0);
                view.SetLineWidth(1);
                DrawGeoms(&view, instance->Calculate2DLineArcs());
            }
        }
    }
    view.SwapBuffers();
    // Always "bmp": the picture is encoded so whatever the user interface's language is.
    return ImageOf(PreviewBitmap::EncodeBmp(view.GetMemDC()->GetMemBMP()), "bmp");
}

// Returns one cell per part, in the order of the part list, so that separately built columns line
// up row by row. Each case must therefore add exactly one cell, even for a part without data.
ColumnDataPtr ShtPageBuilder::GetTableColData(int columnIndex, tagBindItemType tableItem, tagBindItemType columnItem)
{
    // The column is made around the still empty list, so the early returns hand back a column
    // without cells.
    auto cells = boost::make_shared<StringVector>();
    auto column = boost::make_shared<ColumnData>(columnIndex, cells);
    if (tableItem != BIND_PART_LIST)
        return column;
    const PartListPtr parts = m_sheet->GetPartPmts()->GetPartList();
    int row = 0;
    for (const PartPtr& part : *parts) {
        ++row;
        const PartCadDataPtr cad = part->GetCadData();
        switch (columnItem) {
        case BIND_ROW_NUM: cells->push_back(NumberText::Format("%d", row)); break;
        case BIND_PART_NAME: cells->push_back(part->GetName()); break;
        case BIND_PART_COUNT:
            // Here the count is that of this one part; the same item in GetFieldValue gives the
            // count for the whole sheet.
            cells->push_back(NumberText::Format("%d", m_sheet->GetPartPmts()->GetPartCount(part->GetID())));
            break;
        case BIND_PART_SIZE:
            // Parts without CAD geometry get a zero size as a placeholder, which keeps the rows
            // aligned.
            cells->push_back(cad && cad->GetPatternList() ? SizeText(cad->GetPatternList()->GetRectBox())
                                                          : std::string("0.00x0.00"));
            break;
        case BIND_PART_AREA: cells->push_back(NumberText::Format("%.1f", PartManager::GetPartArea(cad.get()))); break;
        case BIND_PART_WEIGHT:
            // Thickness times area times the material's factor: 2 * 5000 * 0.00785 gives "78.5".
            cells->push_back(NumberText::Format("%.1f", m_thickness * PartManager::GetPartArea(cad.get()) * m_gravity));
            break;
        // An item that is no column of this table ends the loop at the first part, before any cell
        // was added.
        default: return column;
        }
    }
    return column;
}

} // namespace Quorvant
