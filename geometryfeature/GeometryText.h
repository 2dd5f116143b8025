#pragma once
// The user-interface texts of the part geometry model, by string-table id: the translation of
// the language in force (through the process's text-by-id hook, which the translation
// manager serves), or the English text when no translation is known.
#include <string>

namespace Quorvant {

class GeometryText {
public:
    // Property categories and rows.
    static constexpr int General = 11801;
    static constexpr int Type = 12007;
    static constexpr int Geometry = 12099;
    static constexpr int StartX = 12101;
    static constexpr int StartY = 12102;
    static constexpr int EndX = 12103;
    static constexpr int EndY = 12104;
    static constexpr int Length = 12105;
    static constexpr int Radius = 12106;
    static constexpr int StartAngle = 12107;
    static constexpr int SweepAngle = 12108;
    static constexpr int CenterX = 12109;
    static constexpr int CenterY = 12110;
    static constexpr int Angle = 12117;
    static constexpr int Width = 12118;
    static constexpr int Height = 12123;
    static constexpr int CornerRadius = 12131;
    static constexpr int SegmentCount = 12132;
    // Rows of the arrays.
    static constexpr int ColumnSpacing = 12119;
    static constexpr int RowSpacing = 12120;
    static constexpr int Spacing = 12121;
    static constexpr int RepeatNum = 12122;
    static constexpr int AngleSpacing = 12124;
    static constexpr int ColumnCount = 12125;
    static constexpr int RowCount = 12126;
    // Kind names.
    static constexpr int Line = 12024;
    static constexpr int Arc = 12025;
    static constexpr int RectHole = 12026;
    static constexpr int TriangleHole = 12027;
    static constexpr int RoundHole = 12028;
    static constexpr int OBround = 12029;
    static constexpr int Ellipse = 12030;
    static constexpr int SingleD = 12031;
    static constexpr int DoubleD = 12032;
    static constexpr int RoundCornerHole = 12033;
    static constexpr int RadiusSlot = 12034;
    static constexpr int LineArray = 12035;
    static constexpr int ArcArray = 12036;
    static constexpr int CircleArray = 12037;
    static constexpr int GridArray = 12038;

    // The geometry editor: its name, the pattern property pane, the refusal of a count below
    // two, the names of its commands.
    static constexpr int EditorName = 12005;
    static constexpr int ProductTitle = 11501;
    static constexpr int Count = 10541;
    static constexpr int PropertyPaneCaption = 12100;
    static constexpr int CountBelowTwo = 12441;
    static constexpr int MovePatternName = 12250;
    static constexpr int RotatePatternName = 12251;
    static constexpr int AddPatternName = 12252;
    static constexpr int CopyPatternName = 12253;
    static constexpr int DeletePatternName = 12254;
    static constexpr int GripEditName = 12255;
    static constexpr int EditPropertyName = 12256;
    static constexpr int ExplodeStdPatternName = 12257;
    static constexpr int ExplodeArrayPatternName = 12258;
    static constexpr int ArrayPatternName = 12259;

    // Progress of the loop optimisation task.
    static constexpr int OptimizingLoop = 12531; // "%d": the 1-based loop index
    static constexpr int AllLoopsOptimized = 12532;
    static constexpr int OptimizationSucceeded = 12533;
    static constexpr int TaskCanceled = 12534;

    static std::string TranslateString(int id);
    // The English text of the ids above; empty for others.
    static std::string English(int id);
};

} // namespace Quorvant
