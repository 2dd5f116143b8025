#pragma once
// The document of a part in the main program.
#include "frame/ui/COrvaneDoc.h"
#include "part/PartItem.h"

#include <string>
#include <utility>

namespace Quorvant {

class PartDocument : public COrvaneDoc {
public:
    // Builds the part from a DXF/DWG drawing: its patterns, loops and a CAM data set of the
    // default configuration. False after the reader's error naming the file.
    virtual bool ImportDrawing(const std::string& file) { return false; }
    // Takes the part item to show (shared: the sender keeps its own reference).
    virtual void SetPartItem(PartItemPtr item) { m_partItem = std::move(item); }
    PartItemPtr GetPartItem() const { return m_partItem; }

private:
    PartItemPtr m_partItem;

    wxDECLARE_DYNAMIC_CLASS(PartDocument);
};

} // namespace Quorvant
