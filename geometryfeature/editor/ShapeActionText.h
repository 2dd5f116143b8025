#pragma once
// String-table ids of the prompts of the draw-and-edit actions of the standard shapes.
namespace Quorvant::ShapeActionText {

constexpr int NewPosition = 11811;          // "Please select a new position"

constexpr int LineStart = 12301;            // "Please select the start point."
constexpr int LineEnd = 12302;              // "Please select the end point."

constexpr int DoubleDCentre = 12360;        // "Select center point of double D"
constexpr int DoubleDRadius = 12361;        // "Select radius of double D"
constexpr int DoubleDWidthAngle = 12362;    // "Select width and angle of double D"
constexpr int DoubleDWidth = 12363;         // "Select width of double D"

constexpr int EllipseCentre = 12370;        // "Select center point of elliptical arcs"
constexpr int EllipseLengthAngle = 12371;   // "Select length and angle of elliptical arcs"
constexpr int EllipseWidth = 12372;         // "Select width of elliptical arcs"
constexpr int EllipseLength = 12373;        // "Select length of elliptical arcs"

constexpr int OBroundCentre = 12380;        // "Select center point of obround slot"
constexpr int OBroundAngleLength = 12381;   // "Select angle and length of obround slot"
constexpr int OBroundWidth = 12382;         // "Select width of obround slot"

constexpr int SlotCentre = 12390;           // "Select center point of radius slot"
constexpr int SlotRadiusStart = 12391;      // "Select radius and start angle of radius slot"
constexpr int SlotStartAngle = 12392;       // "Select starting angle of radius slot"
constexpr int SlotMoveAngle = 12393;        // "Select moving angle of radius slot"
constexpr int SlotWidth = 12394;            // "Select width of radius slot"
constexpr int SlotRadius = 12395;           // "Select radius of radius slot"

constexpr int RoundCornerCentre = 12400;    // "Select center point of rounded corner rectangle"
constexpr int RoundCornerSize = 12401;      // "Select length and width of rounded corner rectangle"
constexpr int RoundCornerLength = 12402;    // "Select length of rounded corner rectangle"
constexpr int RoundCornerWidth = 12403;     // "Select width of rounded corner rectangle"
constexpr int RoundCornerRadius = 12404;    // "Select radius of rounded corner rectangle"

constexpr int RectStart = 12410;            // "Select starting corner of rectangle"
constexpr int RectSize = 12411;             // "Select length and width of rectangle"

constexpr int TriangleBase = 12420;         // "Select base point of triangle hole"
constexpr int TriangleAngleWidth = 12421;   // "Select angle and width of triangle hole"
constexpr int TriangleWidth = 12422;        // "Select width of triangle hole"
constexpr int TriangleHeight = 12423;       // "Select height of triangle hole"

constexpr int SingleDCentre = 12430;        // "Select center point of single D"
constexpr int SingleDRadius = 12431;        // "Select radius of single D"
constexpr int SingleDWidthAngle = 12432;    // "Select width and angle of single D"
constexpr int SingleDWidth = 12433;         // "Select width of single D"

constexpr int CircleCentre = 12463;         // "Select center point of round hole"
constexpr int CircleRadius = 12464;         // "Select radius"

constexpr int ArcCentre = 12470;            // "Select center point of arc"
constexpr int ArcRadiusStart = 12471;       // "Select radius and start angle"
constexpr int ArcMoveAngle = 12472;         // "Select moving angle"
constexpr int ArcStartAngle = 12473;        // "Select starting angle"
constexpr int ArcThroughPoint = 12474;      // "Select center point and radius"

} // namespace Quorvant::ShapeActionText
