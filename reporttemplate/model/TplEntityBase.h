#pragma once
// Name and rectangle of every entity and the common geometry operations. A kind adds
// GetType and Clone.
#include "basedata/QvData.h"
#include "reporttemplate/model/ITplEntity.h"

namespace Quorvant {

class TplEntityBase : public QvData, public virtual ITplEntity {
public:
    void SetName(const std::string& name) override { m_name = name; }
    std::string GetName() const override { return m_name; }
    int GetSidePos(tagEntitySide side) const override;
    void SetSidePos(tagEntitySide side, int pos) override;
    QvRect GetEntityRect() const override { return m_rect; }
    void SetEntityRect(const QvRect& rect) override { m_rect = rect; }
    void MoveEntity(int dx, int dy) override;
    bool IsIntersect(const QvRect& rect) const override;
    bool IsAbove(const ITplEntityPtr& other) const override;
    int HitTest(QvPoint p) const override;
    int GetDistance(const QvPoint& p) const override;
    QvRect GetGripRect(int grip, const QvRect& rect) const override;
    TplCursor GetGripCursor(int grip) const override;

protected:
    explicit TplEntityBase(const std::string& name = std::string()) : m_name(name) {}
    // Copies only: a kind copies its virtual bases once, never moves them.
    TplEntityBase(const TplEntityBase&) = default;
    TplEntityBase& operator=(const TplEntityBase&) = default;

private:
    std::string m_name;
    QvRect m_rect;
};

} // namespace Quorvant
