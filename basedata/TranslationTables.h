#pragma once
// The translation tables of the process: MultiLanguageMgr's maps, the resource module's
// English texts and the workbook's write.
#include "basedata/ITranslationTables.h"

namespace Quorvant {

class TranslationTables : public ITranslationTables {
public:
    MultiLanguageMgr::TextMap GetTextTable() const override;
    MultiLanguageMgr::IdMap GetIdTable() const override;
    std::string EnglishOf(int id) const override;
    int LanguageNameId(LANG_TYPE lang) const override;
    bool Update(const MultiLanguageMgr::TextMap& texts, const MultiLanguageMgr::IdMap& ids, LANG_TYPE lang) override;
};

} // namespace Quorvant
