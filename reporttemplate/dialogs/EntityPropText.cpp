/*
 * Looks up texts by id, fills in a name where needed and posts warnings under the product title.
 */
#include "reporttemplate/dialogs/EntityPropText.h"

#include "basedata/DataText.h"
#include "utility/MessageSink.h"

namespace Quorvant {

std::string EntityPropText::TranslateString(int id)
{
    return DataText::TranslateString(id);
}

std::string EntityPropText::Format(int id, const std::string& name)
{
    std::string text = TranslateString(id);
    // Only the first "%s" is replaced, so one inside the inserted name stays literal; a text
    // without it is returned unchanged.
    const size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

void EntityPropText::Warn(const std::string& text)
{
    MessageRequest request;
    request.text = text;
    request.caption = TranslateString(DataText::ProductTitle);
    request.icon = MessageIcon::Warning;
    MessageSink::Post(request);
}

} // namespace Quorvant
