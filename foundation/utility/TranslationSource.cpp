/*
 * Reads and writes a language's translations as tab-separated lines, and collects from the
 * resource module the English texts to be translated. Read splits a line at its first raw tab and
 * only then unescapes the columns; Write escapes them, so the entries it writes come back
 * unchanged. Faulty lines are gathered in errors while reading goes on. Placeholders and
 * FromResourceModule do not touch the file format.
 */
#include "utility/TranslationSource.h"

#include "utility/ResourceModule.h"

#include <algorithm>
#include <fstream>
#include <set>

namespace Quorvant {

std::string TranslationSource::Escape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// A backslash followed by anything but t or n gives that character itself, which covers both a
// doubled backslash and the marked "\@" and "\#" keys. A lone backslash at the end of the text is
// kept.
std::string TranslationSource::Unescape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

TranslationSource TranslationSource::Read(const std::string& path)
{
    TranslationSource source;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        source.errors.push_back(path + ": cannot be read");
        return source;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The file is opened in binary mode, so a line ending of CR LF leaves the CR here.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const auto where = path + ":" + std::to_string(number) + ": ";
        // A tab inside a key is written as an escape, so the first raw tab is the column border.
        // Position 0 would mean an empty key.
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) {
            source.errors.push_back(where + "not KEY<TAB>TRANSLATION");
            continue;
        }
        const std::string rawKey = line.substr(0, tab);
        const std::string value = Unescape(line.substr(tab + 1));
        // Tested on the raw key: "\@home" starts with a backslash and so is taken as a text, not
        // as an id.
        if (rawKey[0] == '@') {
            int id = -1;
            try {
                size_t used = 0;
                id = std::stoi(rawKey.substr(1), &used);
                // stoi stops at the first character that is no digit: "@12x" uses 2 of 3
                // characters and is refused. Without digits or out of range it throws, which ends
                // in the same refusal.
                if (used != rawKey.size() - 1)
                    id = -1;
            } catch (const std::exception&) {
                id = -1;
            }
            if (id < 0) {
                source.errors.push_back(where + "\"" + rawKey + "\" is not an id");
                continue;
            }
            // emplace does not overwrite, so the first translation of a repeated key stays and the
            // later line is only reported.
            if (!source.ids.emplace(id, value).second)
                source.errors.push_back(where + "the id " + std::to_string(id) + " stands twice");
            continue;
        }
        const std::string key = Unescape(rawKey);
        if (!source.texts.emplace(key, value).second)
            source.errors.push_back(where + "the text \"" + key + "\" stands twice");
    }
    return source;
}

bool TranslationSource::Write(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const auto& [id, value] : ids)
        out << '@' << id << '\t' << Escape(value) << '\n';
    for (const auto& [text, value] : texts) {
        // Escape already doubles a leading backslash; only "@" and "#" need the extra one, or Read
        // would take the line for an id or a comment.
        std::string key = Escape(text);
        if (!key.empty() && (key[0] == '@' || key[0] == '#'))
            key.insert(key.begin(), '\\');
        out << key << '\t' << Escape(value) << '\n';
    }
    // Flushing first brings out write errors still hidden in the buffer; a failed open shows here
    // as well.
    return static_cast<bool>(out.flush());
}

std::vector<std::string> TranslationSource::Placeholders(const std::string& text)
{
    std::vector<std::string> found;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Skips flags, width, precision and length up to the conversion letter: "%-5.2f" is
            // taken whole, and i then moves to its "f". If no known letter follows, nothing is
            // added and the scan goes on behind the "%".
            size_t j = i + 1;
            while (j < text.size() && std::string("-+ #0123456789.lh").find(text[j]) != std::string::npos)
                ++j;
            if (j < text.size() && std::string("dsfuxXgceip%").find(text[j]) != std::string::npos) {
                found.push_back(text.substr(i, j - i + 1));
                i = j;
            }
        } else if (c == '[' && text.compare(i, 15, "[WILLBEREPLACED") == 0) {
            const auto close = text.find(']', i);
            if (close != std::string::npos) {
                found.push_back(text.substr(i, close - i + 1));
                i = close;
            }
        } else if (c == '\n') {
            found.emplace_back("\\n");
        } else if (c == '\t') {
            found.emplace_back("\\t");
        } else if (c == '&') {
            // Steps over the second "&" of a pair, so that it is not taken for an access key.
            if (i + 1 < text.size() && text[i + 1] == '&')
                ++i;
            else
                found.emplace_back("&");
        }
    }
    return found;
}

namespace {

// Walks the items depth first, a popup's own text before those of its children. The caller's seen
// set is shared by all menus and dialogs, so a repeated text is listed once.
void CollectMenuTexts(std::span<const QvResMenuItem> items, std::vector<std::string>& texts, std::set<std::string>& seen)
{
    for (const QvResMenuItem& item : items) {
        if (item.kind == QV_MENU_SEPARATOR)
            continue;
        const std::string text = item.text ? item.text : "";
        if (!text.empty() && seen.insert(text).second)
            texts.push_back(text);
        if (item.kind == QV_MENU_POPUP)
            CollectMenuTexts(std::span<const QvResMenuItem>(item.children, item.childCount), texts, seen);
    }
}

} // namespace

TranslationCatalogue TranslationCatalogue::FromResourceModule()
{
    TranslationCatalogue catalogue;
    std::set<std::string> seen;
    const auto add = [&](const char* text) {
        if (text && *text && seen.insert(text).second)
            catalogue.texts.emplace_back(text);
    };
    // Resources are found only by number, so the whole 16-bit range is tried. One id may name a
    // string, a menu and a dialog at once, hence three separate lookups. String ids are all kept,
    // even when their texts are equal.
    for (int id = 0; id <= 0xFFFF; ++id) {
        std::string text;
        if (ResourceModule::LoadString(id, text))
            catalogue.ids[id] = text;
        CollectMenuTexts(ResourceModule::FindMenu(id), catalogue.texts, seen);
        if (const QvResDialog* dialog = ResourceModule::FindDialogTemplate(id)) {
            add(dialog->caption);
            for (unsigned i = 0; i < dialog->controlCount; ++i)
                add(dialog->controls[i].text);
        }
    }
    return catalogue;
}

} // namespace Quorvant
