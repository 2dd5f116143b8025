/*
 * Answers a text id in two stages. TranslateString asks the process's text-by-id hook and, when
 * that yields an empty string, falls back on the English table built into the switch below. The
 * class keeps no state, so the hook is asked anew on each call and an id unknown to both stages
 * ends as an empty string.
 */
#include "geometryfeature/GeometryText.h"

#include "utility/TextById.h"

namespace Quorvant {

std::string GeometryText::English(int id)
{
    // Each id needs a number of its own, as two equal constants would be duplicate case labels and
    // not compile. Two ids may still share a text: Geometry (12099) and EditorName (12005) both
    // read "Geometry" but can be translated apart.
    switch (id) {
    case General: return "General";
    case Type: return "Type";
    case Geometry: return "Geometry";
    case StartX: return "Start X";
    case StartY: return "Start Y";
    case EndX: return "End X";
    case EndY: return "End Y";
    case Length: return "Length";
    case Radius: return "Radius";
    case StartAngle: return "Start Angle";
    case SweepAngle: return "Sweep Angle";
    case CenterX: return "Center X";
    case CenterY: return "Center Y";
    case Angle: return "Angle";
    case Width: return "Width";
    case Height: return "Height";
    case CornerRadius: return "Corner radius";
    case SegmentCount: return "Segment Count";
    case Line: return "Line";
    case Arc: return "Arc";
    case RectHole: return "Rect Hole";
    case TriangleHole: return "Triangle Hole";
    case RoundHole: return "Round Hole";
    case OBround: return "OBround";
    case Ellipse: return "Ellipse";
    case SingleD: return "Single D";
    case DoubleD: return "Double D";
    case RoundCornerHole: return "Round Corner Hole";
    case RadiusSlot: return "Radius Slot";
    case ColumnSpacing: return "Column Spacing";
    case RowSpacing: return "Row Spacing";
    case Spacing: return "Spacing";
    case RepeatNum: return "Repeat Num";
    case AngleSpacing: return "Angle Spacing";
    case ColumnCount: return "Column Count";
    case RowCount: return "Row Count";
    case LineArray: return "Line Array";
    case ArcArray: return "Arc Array";
    case CircleArray: return "Circle Array";
    case GridArray: return "Grid Array";
    case EditorName: return "Geometry";
    case ProductTitle: return "Quorvant";
    case Count: return "Count";
    case PropertyPaneCaption: return "Geometry Property";
    case CountBelowTwo: return "This value cannot be less than 2.";
    case MovePatternName: return "Move Pattern";
    case RotatePatternName: return "Rotate Pattern";
    case AddPatternName: return "Add Pattern";
    case CopyPatternName: return "Copy Pattern";
    case DeletePatternName: return "Delete Pattern";
    case GripEditName: return "Grip Edit";
    case EditPropertyName: return "Edit Pattern Property";
    case ExplodeStdPatternName: return "Explode Standard Pattern";
    case ExplodeArrayPatternName: return "Explode Array Pattern";
    case ArrayPatternName: return "Array Pattern";
    // Returned with the %d still in it; the caller formats the index in, so a translation needs
    // the same placeholder.
    case OptimizingLoop: return "Optimizing loop, the loop index: <%d>";
    case AllLoopsOptimized: return "All loops have been optimized.";
    case OptimizationSucceeded: return "The optimization task has been executed successfully.";
    case TaskCanceled: return "The task has been canceled.";
    // A new id needs a case above as well as its constant, or it shows as blank wherever no
    // translation exists.
    default: return std::string();
    }
}

std::string GeometryText::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    // Emptiness is the only sign of a missing translation: 12105 without one gives "Length".
    return text.empty() ? English(id) : text;
}

} // namespace Quorvant
