/*
 * Builds the list of encodings offered for NC files and answers questions about it. The list is
 * made on the first call of Choices, by trying each single-byte code page against the system's
 * converter; IsChoice and Name then search that same list.
 */
#include "machinelib/NCEncoding.h"

#include "utility/CodePage.h"

#include <algorithm>

namespace Quorvant {

namespace {

struct Known {
    int codePage;
    const char* script;
};

// The single-byte code pages of NC controllers, each offered when iconv can convert to it.
constexpr Known SingleByte[] = {
    {437, "US"},          {737, "Greek"},        {775, "Baltic"},        {850, "Western European"},
    {852, "Central European"}, {855, "Cyrillic"}, {857, "Turkish"},      {860, "Portuguese"},
    {861, "Icelandic"},   {862, "Hebrew"},       {863, "French Canadian"}, {864, "Arabic"},
    {865, "Nordic"},      {866, "Cyrillic"},     {869, "Greek"},         {874, "Thai"},
    {1250, "Central European"}, {1251, "Cyrillic"}, {1252, "Western European"}, {1253, "Greek"},
    {1254, "Turkish"},    {1255, "Hebrew"},      {1256, "Arabic"},       {1257, "Baltic"},
    {1258, "Vietnamese"},
};

std::string CodePageName(int codePage, const char* script)
{
    // For example 1252 gives "Code page 1252 (Western European)".
    return "Code page " + std::to_string(codePage) + " (" + script + ")";
}

std::vector<NCEncoding::Choice> MakeChoices()
{
    // These two are entered without a trial, so the list is never empty.
    std::vector<NCEncoding::Choice> choices = {{NCEncoding::Utf8, "UTF-8"},
                                               {NCEncoding::Chinese, CodePageName(NCEncoding::Chinese, "Chinese, GBK")}};
    for (const Known& k : SingleByte) {
        std::string out;
        size_t bad = 0;
        // The trial text is plain ASCII letters, digits and signs, so a failure points to a
        // missing conversion rather than to a character the code page lacks. The converted text
        // itself is not used.
        if (CodePage::FromUtf8Strict("G01 X1.000 (A)", k.codePage, out, bad))
            choices.push_back({k.codePage, CodePageName(k.codePage, k.script)});
    }
    return choices;
}

} // namespace

const std::vector<NCEncoding::Choice>& NCEncoding::Choices()
{
    // Built once, thread-safely, and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Choice> choices = MakeChoices();
    return choices;
}

bool NCEncoding::IsChoice(int codePage)
{
    const auto& all = Choices();
    return std::any_of(all.begin(), all.end(), [&](const Choice& c) { return c.codePage == codePage; });
}

std::string NCEncoding::Name(int codePage)
{
    for (const Choice& c : Choices())
        if (c.codePage == codePage)
            return c.name;
    // A stored code page that this system does not offer still gets a readable name.
    return "Code page " + std::to_string(codePage);
}

} // namespace Quorvant
