#pragma once
// The base implementation of IData that nearly every data class derives: an id drawn at
// construction (never negative), parent id -1, modified flag 1 and the construction time as
// millisecond stamp. See IData.h for the rules every derived class follows.
#include "basedata/IData.h"

namespace Quorvant {

class QvData : public virtual IData {
public:
    // Draws the id from RandomGen::genrand64_int63 (under the process-wide progress mutex)
    // and stamps the object with DataClock::Now_Millisecond.
    QvData();
    // Copies keep the identity: id, parent id, flag and stamp.
    QvData(const QvData& other) = default;
    QvData& operator=(const QvData& other) = default;
    ~QvData() override = default;

    int64_t GetID() const override { return m_id; }
    void SetID(int64_t id) override { m_id = id; }
    void SetParentID(int64_t id) override { m_parentID = id; }
    int64_t GetParentID() const override { return m_parentID; }
    int IsModified() const override { return m_modified; }
    // Stores the flag; a non-zero flag also moves the stamp to now, even when the object was
    // already modified. SetModified(0) leaves the stamp.
    void SetModified(int modified) override;
    int64_t GetLatestModifyTimeStamp() const override { return m_latestModifyTimeStamp; }
    int IDEqual(int64_t id) const override { return m_id == id ? 1 : 0; }

    // Defaults for classes that show no properties and cannot be cloned: no items, no
    // change, an empty pointer.
    DataProperty GetProperty() const override { return DataProperty(); }
    void UpdateProperty(DataPropItem&) override {}
    IDataPtr Clone() const override { return IDataPtr(); }

private:
    int64_t m_id;
    int64_t m_parentID = -1;
    int m_modified = 1;
    int64_t m_latestModifyTimeStamp;
};

} // namespace Quorvant
