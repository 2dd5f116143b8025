#pragma once
// The creation tables of the geometry editor: which action class a drawing command, an
// editing command or a grip press on a pattern kind creates. Each action class fills its own
// rows from its own source file with a registrar object at namespace scope, so a new action
// never edits a shared list:
//
//     const GeometryActionTable::DrawRow kRow(DRAW_CIRCLE,
//         GeometryActionTable::Construct<DrawAndEditCirclePatternAction>());
//     const GeometryActionTable::GripRow kGrip(PATTERN_CIRCLE,
//         GeometryActionTable::Construct<DrawAndEditCirclePatternAction>());
//
// An id without a row is an unknown id to the editor. The first row of an id stays; a second
// one is refused and noted (Conflicts), so two classes cannot silently claim one id.
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternType.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Quorvant {

class GlViewPort;
class IAction;

class GeometryActionTable {
public:
    using ActionPtr = boost::shared_ptr<IAction>;
    using ViewPortPtr = boost::shared_ptr<GlViewPort>;

    // Drawing actions and grip actions: (pattern list, loop list, viewport).
    using Create = std::function<ActionPtr(PatternListPtr, PatternLoopListPtr, ViewPortPtr)>;

    // Editing actions may take the preselected patterns as a fourth argument.
    struct EditContext {
        PatternListPtr patterns;
        PatternLoopListPtr loops;
        ViewPortPtr viewPort;
        PatternListPtr preselection; // never null
    };
    using EditCreate = std::function<ActionPtr(EditContext const&)>;
    // The work an editing action does at once when the editor asks for it (delete the
    // preselection, explode the one preselected pattern).
    using ActAtOnce = std::function<void(IAction& action, PatternList const& preselection)>;
    struct EditRowData {
        EditCreate create;
        ActAtOnce actAtOnce;
    };

    static bool AddDrawRow(int id, Create create);
    static bool AddEditRow(int id, EditRowData row);
    static bool AddGripRow(tagPatternType type, Create create);

    // Null when the id has no row.
    static Create const* FindDrawRow(int id);
    static EditRowData const* FindEditRow(int id);
    static Create const* FindGripRow(tagPatternType type);

    // The ids with a row, ascending.
    static std::vector<int> DrawIds();
    static std::vector<int> EditIds();
    static std::vector<int> GripTypes();
    // "draw 9", "grip 204", ...: the rows refused because their id had one already.
    static std::vector<std::string> Conflicts();

    // The constructor of class A with the three common arguments.
    template <class A>
    static Create Construct()
    {
        return [](PatternListPtr p, PatternLoopListPtr l, ViewPortPtr v) -> ActionPtr {
            return boost::make_shared<A>(std::move(p), std::move(l), std::move(v));
        };
    }
    // The constructor of class A with the preselection as the fourth argument.
    template <class A>
    static EditCreate ConstructWithPreselection()
    {
        return [](EditContext const& c) -> ActionPtr {
            return boost::make_shared<A>(c.patterns, c.loops, c.viewPort, c.preselection);
        };
    }
    // The constructor of class A with the three common arguments only.
    template <class A>
    static EditCreate ConstructWithoutPreselection()
    {
        return [](EditContext const& c) -> ActionPtr { return boost::make_shared<A>(c.patterns, c.loops, c.viewPort); };
    }

    // Registrars: a namespace-scope object of one of these fills a row when the library loads.
    struct DrawRow {
        DrawRow(int id, Create create) { AddDrawRow(id, std::move(create)); }
    };
    struct EditRow {
        EditRow(int id, EditCreate create, ActAtOnce actAtOnce = {})
        {
            AddEditRow(id, EditRowData{std::move(create), std::move(actAtOnce)});
        }
    };
    struct GripRow {
        GripRow(tagPatternType type, Create create) { AddGripRow(type, std::move(create)); }
    };

    // Tests: a row that holds for the life of the object when the id has none, and is then
    // taken out again; an id that has a row keeps it (Added() is false).
    class ScopedRow {
    public:
        static ScopedRow Draw(int id, Create create);
        static ScopedRow Edit(int id, EditRowData row);
        static ScopedRow Grip(tagPatternType type, Create create);
        ScopedRow(ScopedRow&& other) noexcept;
        ScopedRow(const ScopedRow&) = delete;
        ScopedRow& operator=(const ScopedRow&) = delete;
        ScopedRow& operator=(ScopedRow&&) = delete;
        ~ScopedRow();
        bool Added() const { return m_added; }

    private:
        ScopedRow(char kind, int id, bool added) : m_kind(kind), m_id(id), m_added(added) {}
        char m_kind;
        int m_id;
        bool m_added;
    };

private:
    static void RemoveRow(char kind, int id);
};

} // namespace Quorvant
