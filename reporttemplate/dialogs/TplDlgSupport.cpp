/*
 * Gives the template dialogs their unit conversion and message boxes. Each box goes through Box,
 * which posts a request to MessageSink and hands back the answer only when the caller wants it.
 * ResolvePending joins the question to the caller's save function, so its result tells whether the
 * caller may move on.
 */
#include "reporttemplate/dialogs/TplDlgSupport.h"

#include "basedata/DataText.h"
#include "basedata/QvFileHelper.h"
#include "reportconfig/TplDesignConfig.h"
#include "utility/MessageSink.h"
#include "utility/UnitHelper.h"

#include <cmath>

namespace Quorvant::TplDlgSupport {

namespace {

constexpr int kProductTitle = 11501;
constexpr int kStoreFailed = 17326;

void Box(const std::string& text, MessageIcon icon, MessageButtons buttons, int* answer = nullptr)
{
    MessageRequest request;
    request.text = text;
    request.caption = Text(kProductTitle);
    request.icon = icon;
    request.buttons = buttons;
    const int result = MessageSink::Post(request);
    if (answer)
        *answer = result;
}

double Rounded(double value)
{
    // 2.126 becomes 212.6, then 213, and shows as 2.13.
    return std::round(value * 100.0) / 100.0;
}

} // namespace

int DisplayUnit()
{
    return TplDesignConfig::GetInstance()->GetTplDisplayParam()->GetDisplayUnit();
}

int Digits(int unit)
{
    return unit == 1 || unit == 2 ? 2 : 0;
}

double ToDisplay(int pixels, int unit)
{
    switch (unit) {
    case 1: return Rounded(UnitHelper::PixelsToInches(pixels));
    case 2: return Rounded(UnitHelper::PixelsToCentimeters(pixels));
    default: return pixels;
    }
}

int ToPixels(double value, int unit)
{
    switch (unit) {
    case 1: return UnitHelper::InchesToPixels(value);
    case 2: return UnitHelper::CentimeterToPixels(value);
    // The cast drops the fraction, so 10.9 gives 10 pixels.
    default: return static_cast<int>(value);
    }
}

std::string Text(int id)
{
    return DataText::TranslateString(id);
}

void Notice(const std::string& text)
{
    Box(text, MessageIcon::Warning, MessageButtons::Ok);
}

void Information(const std::string& text)
{
    Box(text, MessageIcon::Information, MessageButtons::Ok);
}

bool Ask(const std::string& text)
{
    int answer = 0;
    Box(text, MessageIcon::Warning, MessageButtons::YesNo, &answer);
    // Any answer other than Yes counts as a refusal.
    return answer == MessageSink::AnswerYes;
}

bool ResolvePending(IData* shown, bool modified, int question, const std::function<bool()>& save)
{
    if (!shown || !modified)
        return true;
    shown->SetModified(1);
    // After No the caller may go on, but the object keeps its modified mark and nothing is stored.
    if (!Ask(Text(question)))
        return true;
    return save();
}

void StoreFailed(const std::string& file)
{
    std::string text = Text(kStoreFailed);
    const size_t at = text.find("%s");
    // Only the first "%s" is replaced, as plain text, so percent signs in the path do no harm; a
    // text without it is shown unchanged.
    if (at != std::string::npos)
        text.replace(at, 2, file);
    Notice(text);
}

std::string ReportLibrary()
{
    return QvFileHelper::GetRptLibDBPath().string();
}

} // namespace Quorvant::TplDlgSupport
