#pragma once
// The sheet of the sequence tests and benchmarks: the layout's SheetFixture (its fixed parts,
// the parts built by size, placements with explicit ids) with
//  - RandomGen seeded from a fixed seed, so that every id not set explicitly is reproducible in a
//    process that makes the same sheets in the same order: the first sheet of a process takes the
//    seed itself, later ones the seed mixed with how many sheets came before, so that no sheet
//    draws the ids a sheet before it (or what was made after it) was given;
//  - a capturing HeadlessMessageSink installed for the sheet's life (quiet unless echo is on);
//  - part instances built once and numbered from 1 (RebuildInstances after adding placements);
//  - loop sequences, grid-loop sequences for array loops, and remnant-line sequences with
//    explicit ids.
// Hold one per test (a fixture member): the sink and the generator are process-wide.
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/RemnantLineSequence.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "utility/HeadlessMessageSink.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvant::Testing {

class SequenceSheet {
public:
    static constexpr std::uint64_t DefaultSeed = 20170117;

    explicit SequenceSheet(std::uint64_t seed = DefaultSeed);
    SequenceSheet(const SequenceSheet&) = delete;
    SequenceSheet& operator=(const SequenceSheet&) = delete;
    ~SequenceSheet();

    SheetFixture& Layout() { return m_layout; }
    HeadlessMessageSink& Sink() { return *m_sink; }

    // The part instances of the placements, ids 1, 2, ... in placement order; the same objects
    // on every call until RebuildInstances.
    PartInstanceListPtr Instances();
    void RebuildInstances();
    PartInstancePtr Instance(size_t index) { return Instances()->at(index); }
    // The loop instances of the part instance (one per loop of its CAM data set, caches
    // filled), and one of them by loop index (the boundary is 0).
    static LoopInstanceListPtr LoopsOf(const PartInstancePtr& instance);
    static LoopInstancePtr LoopOf(const PartInstancePtr& instance, size_t loopIndex);

    // A loop sequence of the loop instance, or a grid-loop sequence when its loop is an array
    // loop; id -1 keeps the drawn one.
    static LoopSequencePtr SequenceOf(const LoopInstancePtr& loopInst, int64_t id = -1);
    // A remnant-line sequence through the points (one line between each two).
    static RemnantLineSequencePtr RemnantSequence(std::vector<Point2D> const& points, int64_t id = -1);
    // One sequence for every loop of every instance, instances in order, ids firstID, ...
    CutSequenceListPtr SequenceAll(int64_t firstID = 1);

    // The large sheet: count plates of 40 x 30 with three round holes of diameter 6, nested
    // from the seed (the sheet grows as far as they need).
    void PlaceHolePlates(int count, std::uint64_t seed);

private:
    std::shared_ptr<HeadlessMessageSink> m_sink;
    ScopedMessageSink m_scopedSink;
    SheetFixture m_layout;
    PartInstanceListPtr m_instances;
};

// The tool width of the sequence sheets' cut setup.
constexpr double kKerf = 0.2;

} // namespace Quorvant::Testing
