#pragma once
// What the part recognition dialog does apart from its controls: the candidate parts of an
// assembly drawing, their grid texts and preview geometry, and the parts built from the
// candidates the user keeps.
//
// The candidates come from a deep copy of the loops they take: every closed loop that lies in
// no other closed loop, or inside a hole of another part, is a part with the loops inside it;
// a part comes before the parts in its holes. Candidate i is named "<file name>-<i + 1>". The
// parts built share their loops and patterns with that copy (or, imported as a single part,
// with the caller's drawing itself). The open contours that lie in no candidate's outline belong
// to no part: they are counted, with their layers, so that the dialog says they are left out.
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Rect2D.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/PartsFromAsmDxf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvant {

class DBConnect;

class Loop2PartPresenter {
public:
    struct Candidate {
        std::string name;
        PatternLoopListPtr loops;
    };

    void Init(PartCadDataPtr drawing, std::string path, int64_t configID);
    PartCadDataPtr const& GetDrawing() const { return m_drawing; }
    std::string const& GetPath() const { return m_path; }
    int64_t GetConfigID() const { return m_configID; }

    // The configuration of the parts built (the candidates stay).
    void SetConfigID(int64_t configID) { m_configID = configID; }

    // Splits the drawing into candidates, each on copies of its loops (again on every call);
    // the drawing's loop caches must be current.
    void BuildCandidates();
    // Whether BuildCandidates ran (on this presenter or the one it was copied from).
    bool HasCandidates() const { return m_built; }
    std::vector<Candidate> const& GetCandidates() const { return m_candidates; }
    // The candidate whose loop list has the id, or null.
    Candidate const* FindCandidate(int64_t loopListID) const;
    // The open contours of the drawing that no candidate holds, and their layers with their
    // counts in the order first met ("auxiliary (2), 0 (8)"; layer "0" for one without a
    // name).
    int GetLeftOutOpenContours() const { return m_leftOutOpen; }
    std::string const& GetLeftOutLayers() const { return m_leftOutLayers; }

    // The lines and arcs of every candidate, one after the other, and their box: (0, 0) to
    // (10, 10) when there are none, so that the preview always gets an extent.
    LineArc2DListPtr GetAllGeometry() const;
    static Rect2D PreviewBox(LineArc2DList const& geometry);
    // The size of the box of a candidate's loops, "%.3f * %.3f" (width, height).
    static std::string SizeText(PatternLoopList const& loops);

    // One part named after the file on the caller's drawing; no merge.
    PartsFromAsmDxfPtr BuildSinglePart() const;
    // One part per candidate of the ids, in their order, merged by shape when merge is set.
    // Ids of no candidate are passed over.
    PartsFromAsmDxfPtr BuildParts(std::vector<int64_t> const& loopListIDs, bool merge) const;
    // As above on a worker, the configuration read through its own connection.
    PartsFromAsmDxfPtr BuildParts(std::vector<int64_t> const& loopListIDs, bool merge,
                                  boost::shared_ptr<DBConnect> const& expLib) const;

private:
    static void PartsOf(PatternLoopList const& loops, std::vector<PatternLoopListPtr>& parts);
    // The parts found on the drawing's own loops (their caches current, as the drawing road
    // leaves them), on a copy of only the loops they take; taken[k] tells whether a part took
    // the drawing's loop k. Null where a copy would leave a loop or node out.
    PartCadDataPtr CopyOfTheTaken(std::vector<char>& taken, std::vector<PatternLoopListPtr>& parts) const;
    // The open loops no part took, counted with the layers of named's loops (the same loops in
    // the same order) or of their own.
    void CountLeftOut(PatternLoopList const& loops, std::vector<char> const& taken, PatternLoopList const* named);

    PartCadDataPtr m_drawing;
    std::string m_path;
    int64_t m_configID = -1;
    std::vector<Candidate> m_candidates;
    int m_leftOutOpen = 0;
    std::string m_leftOutLayers;
    bool m_built = false;
};

} // namespace Quorvant
