#pragma once
// The part geometry model (QvGeometryFeature) starts here: the kinds of pattern, the geometry
// categories the pattern list selects by, and the kinds of relation between patterns. The
// values are stored in the part database; never renumber them.

namespace Quorvant {

// The kind of a pattern; also its type code in the part database. 201 is not assigned; a
// polyline (310) is never stored.
enum tagPatternType {
    PATTERN_LINE = 200,
    PATTERN_RECT = 202,
    PATTERN_ARC = 203,
    PATTERN_CIRCLE = 204,
    PATTERN_SINGLED = 205,
    PATTERN_RCRECT = 206,
    PATTERN_LINEARRAY = 207,
    PATTERN_TRIANGLE = 208,
    PATTERN_OBROUND = 209,
    PATTERN_ELLIPSE = 210,
    PATTERN_DOUBLED = 211,
    PATTERN_RADSLOT = 300,
    PATTERN_ARCARRAY = 301,
    PATTERN_CIRCLEARRAY = 302,
    PATTERN_GRIDARRAY = 303,
    PATTERN_POLYGON = 310
};

// 0: IsStdPat answers 1; 2: IsArrayPat answers 1; 1: neither.
enum tagGeometryCategory {
    GEOMETRY_STD_SHAPE = 0,
    GEOMETRY_PLAIN = 1,
    GEOMETRY_ARRAY = 2
};

// Whoever links an array with the pattern it repeats sets both sides.
enum tagPatRelationType {
    PAT_RELATION_ARRAY_TO_CONTROL = 100, // held by an array, targets its control pattern
    PAT_RELATION_CONTROL_TO_ARRAY = 101  // held by a control pattern, targets its array
};

} // namespace Quorvant
