#pragma once
// One sheet of paper of a report: its kind, paper size and margins in pixels, its entities
// and entity groups. A page is stored on its own; templates list pages by id.
#include "basedata/QvData.h"
#include "reporttemplate/model/EntityGroupList.h"
#include "reporttemplate/model/ReportTplType.h"

#include <vector>

namespace Quorvant {

class ReportTplPage;
using ReportTplPagePtr = boost::shared_ptr<ReportTplPage>;

class ReportTplPage : public QvData {
public:
    ReportTplPage() = default;

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    void SetTplPageType(tagReportTplPageType type) { m_pageType = type; }
    tagReportTplPageType GetTplPageType() const { return m_pageType; }
    void SetPaperWidth(int width) { m_paperWidth = width; }
    int GetPaperWidth() const { return m_paperWidth; }
    void SetPaperHeight(int height) { m_paperHeight = height; }
    int GetPaperHeight() const { return m_paperHeight; }
    void SetLeftMargin(int margin) { m_leftMargin = margin; }
    int GetLeftMargin() const { return m_leftMargin; }
    void SetRightMargin(int margin) { m_rightMargin = margin; }
    int GetRightMargin() const { return m_rightMargin; }
    void SetTopMargin(int margin) { m_topMargin = margin; }
    int GetTopMargin() const { return m_topMargin; }
    void SetBottomMargin(int margin) { m_bottomMargin = margin; }
    int GetBottomMargin() const { return m_bottomMargin; }
    void SetTplEntityList(const TplEntityListPtr& entities) { m_entities = entities; }
    TplEntityListPtr GetTplEntityList() const { return m_entities; }
    void SetEntityGroupList(const EntityGroupListPtr& groups) { m_groups = groups; }
    EntityGroupListPtr GetEntityGroupList() const { return m_groups; }

    // Its own flag, its entity list's (entities included) or its group list's own flag.
    int IsModified() const override;
    // The page holds a table.
    bool IncludeGridEntity() const;

    static std::vector<tagReportTplPageType> GetAllPageType();
    // Translated at each call; empty for a value that is no page type.
    static std::string GetTplPageTypeName(tagReportTplPageType type);

private:
    std::string m_name;
    tagReportTplPageType m_pageType = TPL_PAGE_NONE;
    int m_paperWidth = 0;
    int m_paperHeight = 0;
    int m_leftMargin = 0;
    int m_rightMargin = 0;
    int m_topMargin = 0;
    int m_bottomMargin = 0;
    TplEntityListPtr m_entities;
    EntityGroupListPtr m_groups;
};

} // namespace Quorvant
