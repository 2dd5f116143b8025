#pragma once
// The dialogs and pages that show a rule page over a placeholder of theirs, as the programs
// put them together (the reset dialogs of sheets and parts, the rule dialogs, the
// configuration dialog and its page): the layout test and the contact sheet build them so.
namespace Quorvant {

struct PageEmbedding {
    int host;        // the template of the dialog or page
    int placeholder; // its control that the page covers
    int page;        // the template of the page
};

inline constexpr PageEmbedding kPageEmbeddings[] = {
    {30185, 4004, 418}, {30215, 4004, 30084}, {30216, 4004, 30084}, {30184, 4004, 30176}, {33194, 4004, 30176},
    {30186, 4004, 171}, {30219, 4004, 171}, {30213, 4004, 167}, {30220, 4004, 167}, {30212, 4004, 30104},
    {30223, 4004, 30097}, {30214, 4004, 227}, {30117, 4004, 541}, {541, 4004, 30176}, {541, 4004, 418},
    {541, 4004, 167}, {541, 4004, 171}, {541, 4004, 30084}, {541, 4004, 227}, {541, 4004, 30104}, {541, 4004, 30097},
};

} // namespace Quorvant
