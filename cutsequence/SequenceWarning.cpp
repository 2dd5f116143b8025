/*
 * Builds the message boxes of the sequence checks from text ids. Show and Ask fill a request whose
 * text and caption both pass through TranslateString, then post it to MessageSink. TranslateString
 * looks the id up in TextById and falls back to the built-in English table, so a box can be shown
 * without a loaded translation.
 */
#include "cutsequence/SequenceWarning.h"

#include "utility/MessageSink.h"
#include "utility/TextById.h"

namespace Quorvant {

void SequenceWarning::Show(int textId)
{
    MessageRequest box;
    box.text = TranslateString(textId);
    box.caption = TranslateString(ProductTitle);
    box.icon = MessageIcon::Warning;
    box.buttons = MessageButtons::Ok;
    MessageSink::Post(box);
}

bool SequenceWarning::Ask(int textId)
{
    MessageRequest box;
    box.text = TranslateString(textId);
    box.caption = TranslateString(ProductTitle);
    box.icon = MessageIcon::Question;
    box.buttons = MessageButtons::YesNo;
    // Whatever the sink returns other than AnswerYes counts as no.
    return MessageSink::Post(box) == MessageSink::AnswerYes;
}

std::string SequenceWarning::TranslateString(int id)
{
    std::string text = TextById::Get(id);
    // An empty translation is treated as a missing one.
    return text.empty() ? English(id) : text;
}

std::string SequenceWarning::English(int id)
{
    switch (id) {
    case ProductTitle: return "Quorvant";
    case SelectPartGrid: return "Please select a part grid.";
    case PartDistanceNotBeam: return "The part distance should be set as the beam width.";
    case ToolSizesDiffer:
        return "The tool sizes on the boundary loop of these selected parts are not same, cannot apply grid-cut "
               "sequence on them.";
    case BoundaryNotRect: return "Grid-cut sequence can only be applied on the parts which have the rect boundary loop.";
    case BoundaryNotCut:
        return "Some boundary loop has been flaged as No-Cutting, cannot apply grid-cut sequence on them.";
    case SelectHoleGrid: return "Please select a hole grid.";
    case HolesNotAlike: return "Select grid holes to replace their sequences as fly-cut sequence.";
    // An id outside the table gives an empty string, so without a translation its box has no text;
    // a new id needs a case here as well.
    default: return std::string();
    }
}

} // namespace Quorvant
