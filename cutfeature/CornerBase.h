#pragma once
// The common part of the four corner kinds: the kind and the two pattern ids. A corner's
// parent id is the id of the loop corner set that holds it. Copies keep the identity.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "cutfeature/ICorner.h"

namespace Quorvant {

class CornerBase : public QvData, public ICorner, public SubjectBase {
public:
    CornerBase(const CornerBase& other) = default;
    CornerBase& operator=(const CornerBase& other) = default;
    ~CornerBase() override = default;

    tagCornerType GetCornerType() const override { return m_type; }
    int64_t GetFirstPatID() const override { return m_firstPatID; }
    void SetFirstPatID(int64_t id) override { m_firstPatID = id; }
    int64_t GetSecondPatID() const override { return m_secondPatID; }
    void SetSecondPatID(int64_t id) override { m_secondPatID = id; }

protected:
    explicit CornerBase(tagCornerType type) : m_type(type) {}
    // A new corner of the same kind for Clone: new id, parent -1, the same pattern ids.
    void CopyPatternsTo(CornerBase& target) const
    {
        target.m_firstPatID = m_firstPatID;
        target.m_secondPatID = m_secondPatID;
    }

private:
    tagCornerType m_type;
    int64_t m_firstPatID = -1;
    int64_t m_secondPatID = -1;
};

} // namespace Quorvant
