#pragma once
// Shows the messages of sending an NC file: QvMessageBox with no owner, "Quorvant", the
// exclamation icon and OK; or the plain wxMessageBox with the program's title.
#include "sheet/NcSendSink.h"

namespace Quorvant {

class WxNcSendSink : public NcSendSink {
public:
    void Show(Box box, const std::string& text) override;
};

} // namespace Quorvant
