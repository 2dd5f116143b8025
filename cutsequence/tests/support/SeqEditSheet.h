#pragma once
// The sheet of the sequence editor's tests: a SeqSheetFixture (no leads unless asked) with
// seven placements and a list holding every kind the editor picks, ids fixed:
//
//   placement    part   at           sequences (id: kind)
//   A            Plate  (100, 100)   1, 2, 3: its holes (loop); 4: its boundary (loop)
//   G            Array  (300, 100)   5: its array loop (grid loop); 6: its boundary (loop)
//   B            Plate  (100, 400)   7, 8, 9: its holes (loop)
//   C            Plate  (250, 400)   10, 11, 12: its holes (loop)
//                                    13: bridge, root B's boundary, child C's boundary
//   D            Ring   (600, 100)   14: its hole (loop)
//   E            Ring   (700, 100)   15: its hole (loop)
//                                    16: chain: point (580, 90), D's boundary, an arc about
//                                        (670, 150) of radius 10, E's boundary; reset points
//                                        (640, 120) and (690, 120)
//   F            Plate  (600, 400)   17: fly cut over its two round holes; 18: its
//                                        rectangular hole (loop); 19: its boundary (loop)
//                                    20: remnant line (2000, 0) - (2000, 1500)
// Bridge node ids 131, 132; chain node ids 161 to 164.
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/PartLayoutData.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"

#include <cstdint>
#include <functional>

namespace Quorvant::Testing {

class SeqEditSheet {
public:
    enum Placement { A, G, B, C, D, E, F, PlacementCount };
    static constexpr std::int64_t BridgeId = 13;
    static constexpr std::int64_t ChainId = 16;
    static constexpr std::int64_t FlyCutId = 17;
    static constexpr std::int64_t RemnantId = 20;
    static constexpr std::int64_t GridLoopId = 5;

    explicit SeqEditSheet(SeqSheetFixture::Leads leads = SeqSheetFixture::Leads::None);
    // With more placements, made by placeMore after the seven above (they have no sequences).
    SeqEditSheet(SeqSheetFixture::Leads leads, const std::function<void(SeqSheetFixture&)>& placeMore);

    SeqSheetFixture& Fixture() { return m_fixture; }
    // The list (the same object until Rebuild).
    CutSequenceListPtr Sequences() const { return m_sequences; }
    // A new list of every kind, as above.
    CutSequenceListPtr Rebuild();
    PartLayoutDataPtr LayoutData() const { return m_layout; }
    PartPlacementPtr PlacementAt(Placement which) const { return m_placements.at(which); }
    PartInstancePtr InstanceAt(Placement which) { return m_fixture.InstanceOf(PlacementAt(which)); }
    LoopInstancePtr LoopAt(Placement which, size_t loopIndex) { return m_fixture.LoopOf(PlacementAt(which), loopIndex); }
    // A point on the loop's geometry (its start-cut point).
    Point2D PointOn(Placement which, size_t loopIndex);
    ICutSequencePtr Sequence(std::int64_t id) const { return m_sequences->GetCutSequenceByID(id); }

private:
    SeqSheetFixture m_fixture;
    std::vector<PartPlacementPtr> m_placements;
    PartLayoutDataPtr m_layout;
    CutSequenceListPtr m_sequences;
};

} // namespace Quorvant::Testing
