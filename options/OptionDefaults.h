#pragma once
// The default of every option, chosen once here: a missing options file, a missing value and
// a value that cannot be read all fall back to these. docs/architecture.md lists them.
#include "utility/ColorRef.h"
#include "utility/FontParam.h"
#include "utility/LangType.h"

namespace Quorvant::OptionDefaults {

// Length units of the product and of imported drawings.
constexpr int kUnitInch = 0;
constexpr int kUnitMillimetre = 1;

// ---- ProductParam ----------------------------------------------------------------------
constexpr int kLengthUnit = kUnitMillimetre;
// 0: the configuration chooser hides the reserved machine's item and hidden machines.
constexpr int kShowAllLibItem = 0;
// The pixels per inch of report template lengths: one value for the installation, so a stored
// template has the same paper size on every machine whatever the screen.
constexpr int kReportResolution = 96;
constexpr LANG_TYPE kLanguage = LANG_ENGLISH;
// Days after the last database backup at which the main program reminds of the next one.
constexpr int kBackupInterval = 30;
// Megabytes the event log may grow to.
constexpr int kLogSizeLimit = 10;
// Seconds one call of a driver script's method may take during NC generation.
constexpr int kDriverCallLimit = 60;
// Megabytes a driver package may unpack to: a package file is at most 4 MB, and a driver's
// sources and data unpack to far less than this.
constexpr int kDriverPackageSizeLimit = 256;

// ---- DisplayParam (legible on the views' black background) -----------------------------
constexpr COLORREF kPatColor = RGB(255, 255, 255);     // white
constexpr COLORREF kActivePatColor = RGB(255, 255, 0); // yellow
constexpr COLORREF kSelectPatColor = RGB(0, 255, 255); // cyan
constexpr COLORREF kCtrlPtColor = RGB(0, 255, 0);      // green
constexpr COLORREF kDisabledToolColor = RGB(128, 128, 128); // grey
// Cutting features drawn over the loops.
constexpr COLORREF kCutDirColor = RGB(255, 0, 255);    // magenta
constexpr COLORREF kEndCutPtColor = RGB(255, 128, 0);  // orange
constexpr COLORREF kLeadColor = RGB(0, 255, 0);        // green
constexpr COLORREF kMicroJointColor = RGB(255, 0, 0);  // red
constexpr COLORREF kCornerColor = RGB(0, 128, 255);    // light blue
// The cutting path of sequences and the simulated path.
constexpr COLORREF kSeqColor = RGB(0, 160, 255);       // blue
constexpr COLORREF kSimulateColor = RGB(255, 64, 64);  // red
// The rapid-move point under the cursor in the move-point actions, and the chains' cutting
// path in the reset-point action.
constexpr COLORREF kMovePtColor = RGB(255, 128, 0);    // orange
constexpr COLORREF kChainPathColor = RGB(0, 255, 128); // spring green
// The step of the cutting simulation, 1 (slowest) to 8 (the whole path at once).
constexpr int kSimulateSpeed = 4;
constexpr int kShowCutDir = 1;
constexpr int kShowEndCutPt = 1;
constexpr int kShowLead = 1;
constexpr int kShowMicroJoint = 1;
constexpr int kShowCorner = 1;
// Open loops get a mark at both ends.
constexpr int kFlagOpenPath = 1;
// The cursor of the feature pickers.
constexpr COLORREF kCursorColor = RGB(255, 255, 255); // white
// The line from base point to pointer while moving or rotating; the snap mark.
constexpr COLORREF kGuideColor = RGB(255, 0, 255); // magenta

// Non-zero: sheets show the machine's over-travel limits, drawn in the limit colour.
constexpr int kOverTravelSwitch = 1;
constexpr COLORREF kLimitColor = RGB(255, 0, 0); // red, also for clamps
constexpr const char* kPartNoFontName = "Arial";
constexpr int kPartNoFontSize = 100;
constexpr COLORREF kPartNoFontColor = RGB(0, 0, 255); // blue
inline FontParamPtr PartNoFont()
{
    FontParamPtr font(new FontParam);
    font->SetFontName(kPartNoFontName);
    font->SetFontSize(kPartNoFontSize);
    font->SetFontColor(kPartNoFontColor);
    return font;
}

// ---- SheetEditParam (lengths in millimetres) -------------------------------------------
constexpr double kMoveStep = 1.0;
constexpr double kRotateStep = 90.0; // degrees
constexpr int kCheckIntersection = 1;
constexpr int kEnableDistDetect = 1;
constexpr int kDetectCommonEdge = 0;
constexpr double kSheetMargin = 5.0;
constexpr double kPartDistance = 5.0;
constexpr double kStickDistance = 3.0;
constexpr double kEscapeDistance = 10.0;
// Polygon smoothing, off.
constexpr int kSmoothSwitch = 0;
constexpr double kSmoothRate = 0.5;
// The sequence editor's loop capture, in pixels.
constexpr int kLoopCaptureDistance = 8;

// ---- SimulateInfo (sizes on screen, in pixels) ------------------------------------------
// The cut-direction arrow's length; the end-cut point's radius is a third of it.
constexpr int kFeatureMarkSize = 15;
// The size handed to the micro-joint geometry.
constexpr int kMicroJointMarkSize = 10;
// The arrow heads along the cutting path.
constexpr int kArrowSize = 10;

// ---- DebugUIInfo -------------------------------------------------------------------------
// 0: the cut-node bar stays closed when a simulation ends.
constexpr int kShowCutNodeBar = 0;

// ---- ImpExpConfig ----------------------------------------------------------------------
constexpr int kImportUnit = kUnitMillimetre;
constexpr double kConnectTolerance = 0.01;
constexpr unsigned kMergeLimit = 5000;
constexpr double kMergeDistance = 0.001;
constexpr int kRecognizeSwitch = 1;
constexpr unsigned kPatternCountLimit = 5000; // no micro-joints or corners above it
constexpr double kLoopFilterSize = 0.01;
constexpr unsigned kOptimizeLimit = 2000;
constexpr int kMoreArc = 1; // arc fitting before line fitting
constexpr double kAllowOffset = 0.01;
constexpr double kMergeLineDis = 0.01;
constexpr double kPatFilterSize = 0.001;
// No default report template chosen.
constexpr long long kNoTemplate = -1;
// Elements (lines, arcs, circles, polyline vertices, spline spans) that reading one drawing
// may produce with its blocks expanded; a sheet-metal drawing stays far below.
constexpr unsigned kImportElementLimit = 500000;

} // namespace Quorvant::OptionDefaults
