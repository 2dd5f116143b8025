/*
 * Looks up elements and attributes by local name, so "x:row" and "row" are the same to callers,
 * and gathers the text of string items. Lookups return the first match in document order.
 */
#include "xlsx/XlsxSheetImpl.h"

#include <cstring>

namespace Quorvant::XlsxXml {

using tinyxml2::XMLElement;

const char* LocalName(const char* name)
{
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

bool Is(const XMLElement* e, const char* local)
{
    return e && std::strcmp(LocalName(e->Name()), local) == 0;
}

// A null parent gives null, so a lookup can be passed straight into the next.
const XMLElement* Child(const XMLElement* parent, const char* local)
{
    for (const XMLElement* e = parent ? parent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        if (Is(e, local))
            return e;
    return nullptr;
}

XMLElement* Child(XMLElement* parent, const char* local)
{
    // The cast is sound because the parent came in as non-const.
    return const_cast<XMLElement*>(Child(static_cast<const XMLElement*>(parent), local));
}

// Unlike Child, this needs a non-null element. A prefixed "r:id" matches "id".
const char* Attribute(const XMLElement* e, const char* local)
{
    for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next())
        if (std::strcmp(LocalName(a->Name()), local) == 0)
            return a->Value();
    return nullptr;
}

namespace {
// Joins all text nodes, where GetText would stop at the first.
void AppendText(const XMLElement* t, std::string& out)
{
    for (const tinyxml2::XMLNode* n = t->FirstChild(); n; n = n->NextSibling())
        if (const tinyxml2::XMLText* text = n->ToText())
            out += text->Value();
}
} // namespace

std::string StringItemText(const XMLElement* item)
{
    std::string out;
    for (const XMLElement* e = item->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (Is(e, "t")) {
            AppendText(e, out);
        } else if (Is(e, "r")) {
            // A run keeps its text one level down, beside its formatting.
            for (const XMLElement* t = e->FirstChildElement(); t; t = t->NextSiblingElement())
                if (Is(t, "t"))
                    AppendText(t, out);
        }
        // <rPh> (phonetic runs) and <phoneticPr> are not part of the text.
    }
    return out;
}

} // namespace Quorvant::XlsxXml
