#pragma once
// The refusal boxes of the sequence checks as a test sees them: every text id translated to
// "#id" for the object's life, and the boxes of a sink read back as their ids.
#include "basedata/testing/FakeTranslator.h"
#include "cutsequence/SequenceWarning.h"
#include "utility/HeadlessMessageSink.h"

#include <string>

namespace Quorvant::Testing {

class SequenceBoxes {
public:
    SequenceBoxes()
        : m_translator({{SequenceWarning::ProductTitle, "#11501"},
                        {SequenceWarning::SelectPartGrid, "#15992"},
                        {SequenceWarning::PartDistanceNotBeam, "#15993"},
                        {SequenceWarning::ToolSizesDiffer, "#15995"},
                        {SequenceWarning::BoundaryNotRect, "#15996"},
                        {SequenceWarning::BoundaryNotCut, "#15997"},
                        {SequenceWarning::SelectHoleGrid, "#16001"},
                        {SequenceWarning::HolesNotAlike, "#16070"}})
    {
    }

    // The ids of the boxes recorded since the last call, comma-separated; a box that is not a
    // translated warning with the product title and OK reads "?". The sink is cleared.
    static std::string Take(HeadlessMessageSink& sink)
    {
        std::string ids;
        for (MessageRequest const& box : sink.Messages()) {
            bool const sound = box.caption == "#11501" && box.icon == MessageIcon::Warning &&
                               box.buttons == MessageButtons::Ok && box.text.size() > 1 && box.text[0] == '#';
            ids += (ids.empty() ? "" : ",") + (sound ? box.text.substr(1) : std::string("?"));
        }
        sink.Clear();
        return ids;
    }

private:
    FakeTranslator m_translator;
};

} // namespace Quorvant::Testing
