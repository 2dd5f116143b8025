#pragma once
// The material library page's document: titled "Material Library" (the program finds an open
// material page by it); its save has the view save the page on display.
#include "views/ui/KBConfigDoc.h"

namespace Quorvant {

class MatLibDoc : public KBConfigDoc {
public:
    bool OnNewDocument() override;
    bool SaveDocument() override { return SaveThroughView(); }

private:
    wxDECLARE_DYNAMIC_CLASS(MatLibDoc);
};

} // namespace Quorvant
