/*
 * Opens message boxes under one common caption: Show translates a text id and passes the result to
 * ShowText, which converts the UTF-8 text for wxWidgets.
 */
#include "expertlib/ui/ExpLibMessage.h"

#include "expertlib/ExpLibText.h"
#include "uilib/ui/QvMessageBox.h"

namespace Quorvant {

int ExpLibMessage::Show(wxWindow* owner, int textId, unsigned int type)
{
    return ShowText(owner, ExpLibText::TranslateString(textId), type);
}

int ExpLibMessage::ShowText(wxWindow* owner, const std::string& text, unsigned int type)
{
    return QvMessageBox(owner, wxString::FromUTF8(text),
                        wxString::FromUTF8(ExpLibText::TranslateString(ExpLibText::ProductTitle)), type);
}

} // namespace Quorvant
