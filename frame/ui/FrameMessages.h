#pragma once
// The thread messages that the frame posts to the main program's application object, and the
// messages whose payload is an object. Each is a QvMessageEvent with the message number as id,
// queued on the application (wxQueueEvent), never delivered to a window.
//
// A payload travels by value inside the event: the data item of OpenDataItem as a copy, the
// part item of NewPartFromItem as a shared pointer. Every copy of a queued event holds its own
// copy or reference, so a message that is dropped or handled twice frees nothing twice and
// leaks nothing; the sender keeps its own object untouched.
#include "basedata/DataItem.h"
#include "part/PartItem.h"
#include "uilib/ui/QvMessageEvent.h"

#include <utility>

namespace Quorvant {

namespace FrameMessage {
// Open a stored part or task (payload: the data item).
constexpr int OpenDataItem = 11900;
// A new part document for a part item (payload: the part item).
constexpr int NewPartFromItem = 12315;
// The same as the main program's commands 14306, 14305, 14308, 14307, 14300, 14320, 14321.
constexpr int NewTaskDocFromNesting = 14402;
constexpr int NewTaskDoc = 14403;
constexpr int NewPartDocFromDxfDwg = 14404;
constexpr int NewPartDoc = 14405;
constexpr int OpenDataCenter = 14406;
constexpr int SaveDocument = 14411;
constexpr int SaveDocumentAs = 14412;
} // namespace FrameMessage

// A thread message with an object carried by value.
template <class Payload>
class PayloadMessageEvent : public QvMessageEvent {
public:
    PayloadMessageEvent(int message, Payload payload) : QvMessageEvent(message), m_payload(std::move(payload)) {}

    const Payload& GetPayload() const { return m_payload; }
    wxEvent* Clone() const override { return new PayloadMessageEvent(*this); }

private:
    Payload m_payload;
};

using DataItemMessageEvent = PayloadMessageEvent<DataItem>;
using PartItemMessageEvent = PayloadMessageEvent<PartItemPtr>;

// Queue a message on the application: a plain one, an item to open (copied), a part item for a
// new part document (shared).
void PostFrameMessage(int message);
void PostOpenDataItem(const DataItem& item);
void PostNewPartFromItem(PartItemPtr item);

} // namespace Quorvant
