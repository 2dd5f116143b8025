#pragma once
// What the content translation dialog needs of the translation manager: the two tables of
// the language in force, the English text of a string id, the name of a language, and the
// write of edited texts. TranslationTables serves them from MultiLanguageMgr; tests give
// tables of their own.
#include "utility/LangType.h"
#include "utility/MultiLanguageMgr.h"

#include <memory>
#include <string>

namespace Quorvant {

class ITranslationTables {
public:
    virtual ~ITranslationTables() = default;

    // Keyed by English text, and by string id, each in key order.
    virtual MultiLanguageMgr::TextMap GetTextTable() const = 0;
    virtual MultiLanguageMgr::IdMap GetIdTable() const = 0;
    // The English text of a string id from the resource module's string table.
    virtual std::string EnglishOf(int id) const = 0;
    // The string id of the language's name.
    virtual int LanguageNameId(LANG_TYPE lang) const = 0;
    // Writes the edited texts of the language; true when written.
    virtual bool Update(const MultiLanguageMgr::TextMap& texts, const MultiLanguageMgr::IdMap& ids, LANG_TYPE lang) = 0;
};

} // namespace Quorvant
