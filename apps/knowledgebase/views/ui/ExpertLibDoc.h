#pragma once
// The expert library page's document: titled "Expert Library"; its save has the view save the
// page on display.
#include "views/ui/KBConfigDoc.h"

namespace Quorvant {

class ExpertLibDoc : public KBConfigDoc {
public:
    bool OnNewDocument() override;
    bool SaveDocument() override;

private:
    wxDECLARE_DYNAMIC_CLASS(ExpertLibDoc);
};

} // namespace Quorvant
