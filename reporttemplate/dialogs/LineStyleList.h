#pragma once
// The line style list of the shape and picture dialogs: "Solid", "Dashed", "Dotted"
// (translated) with the tagLineStyle values 0, 1, 2 as item data.
#include "reporttemplate/dialogs/ComboChoice.h"
#include "reporttemplate/dialogs/EntityValueWriter.h"
#include "reporttemplate/model/EntityTypes.h"

#include <functional>

namespace Quorvant {

class LineStyleList {
public:
    // The list with the entry of the stored style selected (none for another value).
    static ComboChoice Build(int style);
    // The selected entry's style against the stored one; a list without a selection (a stored
    // style outside the three, left alone by the user) keeps the stored style.
    static void Write(const ComboChoice& list, tagLineStyle stored, EntityValueWriter& writer,
        const std::function<void(tagLineStyle)>& set);
};

} // namespace Quorvant
