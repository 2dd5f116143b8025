/*
 * Forwards each request to the process's MultiLanguageMgr or to the resource module and keeps no
 * state of its own, so its results follow whatever those two hold at the call.
 */
#include "basedata/TranslationTables.h"

#include "utility/ResourceModule.h"

namespace Quorvant {

MultiLanguageMgr::TextMap TranslationTables::GetTextTable() const
{
    return MultiLanguageMgr::GetInstance()->GetTranslationData_1();
}

MultiLanguageMgr::IdMap TranslationTables::GetIdTable() const
{
    return MultiLanguageMgr::GetInstance()->GetTranslationData_2();
}

std::string TranslationTables::EnglishOf(int id) const
{
    std::string text;
    ResourceModule::LoadString(id, text);
    return text;
}

int TranslationTables::LanguageNameId(LANG_TYPE lang) const
{
    // Held in a local so that the iterator stays valid until the id is read; a language not in the
    // map gives 0.
    const auto langs = MultiLanguageMgr::GetAllSupportedLangs();
    const auto it = langs.find(lang);
    return it == langs.end() ? 0 : it->second;
}

bool TranslationTables::Update(const MultiLanguageMgr::TextMap& texts, const MultiLanguageMgr::IdMap& ids,
                               LANG_TYPE lang)
{
    return MultiLanguageMgr::GetInstance()->UpdateTranslationData(texts, ids, lang);
}

} // namespace Quorvant
