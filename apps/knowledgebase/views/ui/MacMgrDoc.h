#pragma once
// The machine library page's document: titled "Machine Management" (the program finds an open
// machine page by it); its save has the view save the page on display.
#include "views/ui/KBConfigDoc.h"

namespace Quorvant {

class MacMgrDoc : public KBConfigDoc {
public:
    bool OnNewDocument() override;
    bool SaveDocument() override;

private:
    wxDECLARE_DYNAMIC_CLASS(MacMgrDoc);
};

} // namespace Quorvant
