#pragma once
// The kinds of cut sequence, by the class that implements each. The values are stored in the
// sheet database: never renumber them.
//
// Mind the two grid kinds: CUTSEQ_GRID_LOOP_SEQUENCE (2) cuts one array-pattern loop of one
// part, CUTSEQ_GRID_CUT_SEQUENCE (5) a block of rectangular parts by shared lines.

namespace Quorvant {

enum CutSequenceType {
    CUTSEQ_LOOP_SEQUENCE = 0,
    CUTSEQ_COM_CUT_SEQUENCE = 1,
    CUTSEQ_GRID_LOOP_SEQUENCE = 2,
    CUTSEQ_BRIDGE_SEQUENCE = 3,
    CUTSEQ_CHAIN_CUT_SEQUENCE = 4,
    CUTSEQ_GRID_CUT_SEQUENCE = 5,
    CUTSEQ_FLY_CUT_SEQUENCE = 6,
    CUTSEQ_REMNANT_LINE_SEQUENCE = 7
};

} // namespace Quorvant
