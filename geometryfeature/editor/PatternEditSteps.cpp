/*
 * Works out which patterns a command has to keep, remove or point at another array, and passes
 * changes on to the part's two lists. The questions about arrays go through ControlOf and compare
 * control patterns by object, while selections and duplicates are told apart by pattern id.
 * HandOverControls finds work only once the leaving arrays are out of the part, and its records
 * are what RestoreControls needs to put the old references back.
 */
#include "geometryfeature/editor/PatternEditSteps.h"

#include "geometryfeature/GeometryText.h"
#include "geometryfeature/IArrayPattern.h"

#include <boost/make_shared.hpp>

#include <unordered_map>
#include <unordered_set>

namespace Quorvant {

PatternListPtr PatternEditSteps::OwnListOnce(PatternListPtr const& source)
{
    PatternListPtr own = boost::make_shared<PatternList>();
    if (!source)
        return own;
    std::unordered_set<int64_t> seen;
    for (IPatternPtr const& p : *source) {
        // Null entries are dropped, and insert reports success just for an id not met before: ids
        // 5, 7, 5 give 5, 7.
        if (p && seen.insert(p->GetID()).second)
            own->push_back(p);
    }
    return own;
}

namespace {

// The control pattern of an array pattern; null for other patterns.
IPatternPtr ControlOf(IPatternPtr const& pattern)
{
    if (!pattern || !pattern->IsArrayPat())
        return {};
    auto array = boost::dynamic_pointer_cast<IArrayPattern>(pattern);
    return array ? array->GetControlPat() : IPatternPtr();
}

} // namespace

// The part is scanned in full before anything is collected, since an array anywhere in it can hold
// on to a control pattern. With arrays A and B sharing C, selecting A gives just A, because B
// keeps C; selecting both gives A, C, B, the second C being stopped by seen. Entries of the
// selection must not be null.
PatternListPtr PatternEditSteps::WithUnsharedControls(PatternList const& selection, PatternList const& patterns)
{
    std::unordered_set<int64_t> selected;
    for (IPatternPtr const& p : selection)
        selected.insert(p->GetID());
    // Control patterns that an array outside the selection refers to.
    std::unordered_set<IPattern const*> kept;
    for (IPatternPtr const& p : patterns) {
        if (IPatternPtr control = ControlOf(p); control && selected.count(p->GetID()) == 0)
            kept.insert(control.get());
    }
    auto deleted = boost::make_shared<PatternList>();
    std::unordered_set<int64_t> seen;
    auto append = [&](IPatternPtr const& p) {
        if (seen.insert(p->GetID()).second)
            deleted->push_back(p);
    };
    for (IPatternPtr const& p : selection) {
        append(p);
        if (IPatternPtr control = ControlOf(p); control && kept.count(control.get()) == 0)
            append(control);
    }
    return deleted;
}

bool PatternEditSteps::ControlSharedInPart(IPatternPtr const& control, IPatternPtr const& array,
                                           PatternList const& patterns)
{
    if (!control)
        return false;
    for (IPatternPtr const& p : patterns) {
        if (p != array && ControlOf(p) == control)
            return true;
    }
    return false;
}

std::vector<PatternEditSteps::ControlHandOver> PatternEditSteps::HandOverControls(PatternList const& patterns,
                                                                                  PatternList const& leaving)
{
    std::vector<ControlHandOver> handOvers;
    std::unordered_set<IPattern const*> gone;
    for (IPatternPtr const& p : leaving) {
        if (ControlOf(p))
            gone.insert(p.get());
    }
    if (gone.empty())
        return handOvers;
    // The first array of the part that refers to each control pattern, and the part's patterns.
    std::unordered_map<IPattern const*, IPatternPtr> userOf;
    std::unordered_set<IPattern const*> inPart;
    for (IPatternPtr const& p : patterns) {
        inPart.insert(p.get());
        if (IPatternPtr control = ControlOf(p))
            userOf.emplace(control.get(), p);
    }
    for (IPatternPtr const& p : patterns) {
        IPatternPtr const former = p->IsControlPat();
        // IsControlPat yields the array that the control pattern names, null for an ordinary
        // pattern. An array still in the part needs no replacement, so calling this before the
        // removal would hand over nothing.
        if (!former || gone.count(former.get()) == 0 || inPart.count(former.get()) != 0)
            continue;
        // emplace kept the first array in list order, so that one takes over. With no array left
        // that refers to the pattern, its old reference stays and no record is made.
        auto user = userOf.find(p.get());
        if (user == userOf.end())
            continue;
        p->SetBeControlPat(user->second);
        handOvers.push_back({p, former});
    }
    return handOvers;
}

// Going backwards, a control pattern recorded twice ends up naming the array of its earliest
// record.
void PatternEditSteps::RestoreControls(std::vector<ControlHandOver> const& handOvers)
{
    for (auto it = handOvers.rbegin(); it != handOvers.rend(); ++it)
        it->control->SetBeControlPat(it->formerArray);
}

PatternListPtr PatternEditSteps::OwnList(PatternListPtr const& source)
{
    // Just the list is new: the entries are the caller's own patterns, so a change to a pattern
    // shows through both lists.
    PatternListPtr own = boost::make_shared<PatternList>();
    if (source)
        own->assign(source->begin(), source->end());
    return own;
}

PatternListPtr PatternEditSteps::ListOf(IPatternPtr const& pattern)
{
    PatternListPtr list = boost::make_shared<PatternList>();
    list->push_back(pattern);
    return list;
}

IPatternPtr PatternEditSteps::ClonePattern(IPatternPtr const& pattern)
{
    return boost::dynamic_pointer_cast<IPattern>(pattern->Clone());
}

void PatternEditSteps::MarkModified(PatternListPtr const& patterns, PatternLoopListPtr const& loops)
{
    patterns->SetModified(1);
    loops->SetModified(1);
}

void PatternEditSteps::NotifyLists(PatternListPtr const& patterns, PatternLoopListPtr const& loops)
{
    patterns->NotifyAllObserver(-1);
    loops->NotifyAllObserver(-1);
}

std::string PatternEditSteps::EditorName()
{
    return GeometryText::TranslateString(GeometryText::EditorName);
}

} // namespace Quorvant
