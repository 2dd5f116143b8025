/*
 * Queues messages on the application object, which takes ownership of each new event; while no
 * application exists, nothing is allocated and the message is simply dropped.
 */
#include "frame/ui/FrameMessages.h"

#include <wx/app.h>

namespace Quorvant {

void PostFrameMessage(int message)
{
    if (wxTheApp)
        wxQueueEvent(wxTheApp, new QvMessageEvent(message));
}

void PostOpenDataItem(const DataItem& item)
{
    if (wxTheApp)
        wxQueueEvent(wxTheApp, new DataItemMessageEvent(FrameMessage::OpenDataItem, item));
}

void PostNewPartFromItem(PartItemPtr item)
{
    if (wxTheApp)
        wxQueueEvent(wxTheApp, new PartItemMessageEvent(FrameMessage::NewPartFromItem, std::move(item)));
}

} // namespace Quorvant
