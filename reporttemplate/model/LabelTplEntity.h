#pragma once
// The part label of a label page: its rectangle is one label, the counts and spaces say how
// the labels are laid out on a printed page.
#include "reporttemplate/model/BorderTplEntityBase.h"

namespace Quorvant {

class LabelTplEntity : public virtual BorderTplEntityBase {
public:
    LabelTplEntity();
    tagEntityType GetType() const override { return ENTITY_LABEL; }
    IDataPtr Clone() const override;

    int GetRowCount() const { return m_rowCount; }
    void SetRowCount(int count) { m_rowCount = count; }
    int GetColumnCount() const { return m_columnCount; }
    void SetColumnCount(int count) { m_columnCount = count; }
    int GetRowSpace() const { return m_rowSpace; }
    void SetRowSpace(int space) { m_rowSpace = space; }
    int GetColumnSpace() const { return m_columnSpace; }
    void SetColumnSpace(int space) { m_columnSpace = space; }

private:
    int m_rowCount = 2;
    int m_columnCount = 2;
    int m_rowSpace = 1;
    int m_columnSpace = 1;
};

using LabelTplEntityPtr = boost::shared_ptr<LabelTplEntity>;

} // namespace Quorvant
