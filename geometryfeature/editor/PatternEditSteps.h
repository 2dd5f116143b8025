#pragma once
// Steps that the geometry editor's commands share: the tolerance of every loop operation,
// the commands' own copies of the caller's lists, clones, modified flags and notification.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <string>
#include <vector>

namespace Quorvant {

class PatternEditSteps {
public:
    PatternEditSteps() = delete;

    // The tolerance given to every loop operation of the commands.
    static constexpr double kTolerance = 0.0001;

    // A new list with the patterns of source in order, each pattern id once (the first
    // entry kept), so that a later undo puts no pattern back twice. Null gives an empty list.
    static PatternListPtr OwnListOnce(PatternListPtr const& source);
    // A new list with the entries of source as they are (same length and order).
    static PatternListPtr OwnList(PatternListPtr const& source);
    // A new list holding just the pattern.
    static PatternListPtr ListOf(IPatternPtr const& pattern);
    // A clone of the pattern (new id), or null when it cannot be cloned.
    static IPatternPtr ClonePattern(IPatternPtr const& pattern);
    // What a delete of the selection removes: each selected pattern, an array followed by its
    // control pattern, each pattern once. A control pattern that an array staying in the part
    // also refers to (a copied array shares the control pattern of its original) stays.
    static PatternListPtr WithUnsharedControls(PatternList const& selection, PatternList const& patterns);
    // Whether an array of the part other than `array` refers to the control pattern.
    static bool ControlSharedInPart(IPatternPtr const& control, IPatternPtr const& array, PatternList const& patterns);

    // A control pattern that stayed in the part when the array it named left, and that array.
    struct ControlHandOver {
        IPatternPtr control;
        IPatternPtr formerArray;
    };
    // After the arrays of `leaving` left the part: each control pattern still in the part that
    // named one of them now names another array of the part that refers to it, so that it
    // stays a control pattern when the part is stored and read again. The hand-overs made.
    static std::vector<ControlHandOver> HandOverControls(PatternList const& patterns, PatternList const& leaving);
    // Undoes hand-overs, the last first.
    static void RestoreControls(std::vector<ControlHandOver> const& handOvers);
    // Sets the modified flag of both part lists.
    static void MarkModified(PatternListPtr const& patterns, PatternLoopListPtr const& loops);
    // NotifyAllObserver(-1) of the pattern list, then of the loop list.
    static void NotifyLists(PatternListPtr const& patterns, PatternLoopListPtr const& loops);
    // The translated editor name ("Geometry"), the name of every command's editor.
    static std::string EditorName();
};

} // namespace Quorvant
