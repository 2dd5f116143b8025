#pragma once
// Tests of the template drawers: a design configuration of their own for the life of a test,
// and small pages and entities.
#include "reportconfig/TplDesignConfig.h"
#include "reporttemplate/model/ReportTplPage.h"

#include <boost/make_shared.hpp>

#include <cstring>
#include <string>
#include <type_traits>

namespace Quorvant::Testing {

// Installs a fresh design configuration (the defaults) and puts the previous one back after.
class ScopedTplDesignConfig {
public:
    ScopedTplDesignConfig() : m_config(boost::make_shared<TplDesignConfig>()), m_previous(TplDesignConfig::Init(m_config)) {}
    ~ScopedTplDesignConfig() { TplDesignConfig::Init(m_previous); }
    ScopedTplDesignConfig(const ScopedTplDesignConfig&) = delete;
    ScopedTplDesignConfig& operator=(const ScopedTplDesignConfig&) = delete;

    // Sets a number of the display or edit settings by its name in the options file.
    void SetDisplay(const char* name, long value) { Set(*m_config->GetTplDisplayParam(), name, value); }
    void SetEdit(const char* name, long value) { Set(*m_config->GetTplEditParam(), name, value); }

private:
    template <class Group>
    static void Set(Group& group, const char* name, long value)
    {
        Group::Fields(group, [&](const char* field, auto& member) {
            using Member = std::decay_t<decltype(member)>;
            if constexpr (std::is_arithmetic_v<Member>)
                if (std::strcmp(field, name) == 0)
                    member = static_cast<Member>(value);
        });
    }

    TplDesignConfigPtr m_config;
    TplDesignConfigPtr m_previous;
};

inline ReportTplPagePtr MakePage(int width, int height, std::initializer_list<ITplEntityPtr> entities = {})
{
    ReportTplPagePtr page = boost::make_shared<ReportTplPage>();
    page->SetPaperWidth(width);
    page->SetPaperHeight(height);
    TplEntityListPtr list = boost::make_shared<TplEntityList>();
    list->insert(list->end(), entities);
    page->SetTplEntityList(list);
    page->SetEntityGroupList(boost::make_shared<EntityGroupList>());
    return page;
}

template <class Kind>
boost::shared_ptr<Kind> MakeEntity(QvRect rect)
{
    boost::shared_ptr<Kind> entity = boost::make_shared<Kind>();
    entity->SetEntityRect(rect);
    return entity;
}

} // namespace Quorvant::Testing
