#pragma once
// The common implementation of every pattern. Concrete classes implement GetPatternType,
// GetSnapPoints, UpdateFrom, Calculate2DLineArcs and Accept, and derive
// enable_shared_from_this of their own class (the bases do not).
//
// The contract of a concrete class:
//  - Clone builds a new pattern with the geometry constructor (new id, parent -1, empty layer
//    name, colour index -1) and then calls UpdateRelation(clone), so the clone holds the
//    source's relation objects; lists that clone patterns remap control relations afterwards.
//  - A constructor taking an id first runs the ordinary construction (which draws an id) and
//    then sets the given id (the loader's constructor).
//  - Accept calls exactly its own Visit with shared_from_this().
//  - UpdateFrom, IsDuplicate and IsSameShape given a pattern of another class change nothing
//    and answer 0.
//  - GetProperty starts with a read-only "Type" row followed by the numeric geometry rows;
//    no setter or property row leaves a non-finite coordinate in the pattern.
//
// Copies (copy constructor, assignment) keep the identity and the observer list, copy base
// point, base vector, layer name and colour index, and share the relation list and the cache
// with the source. Setters and Transform never refresh the cache.
#include "basedata/QvData.h"
#include "basedata/SubjectBase.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/PatternListIndex.h"

namespace Quorvant {

class PatternBase : public QvData, public virtual IPattern, public SubjectBase {
public:
    // Base point (0, 0), base vector (1, 0), a new relation list, a new empty cache (zero
    // rectangle, empty list), an empty layer name, colour index -1.
    PatternBase();
    PatternBase(const PatternBase& other);
    PatternBase& operator=(const PatternBase& other);
    ~PatternBase() override;

    Point2D GetBasePoint() const override { return m_basePoint; }
    // A point with a non-finite coordinate is refused (nothing changes).
    void SetBasePoint(Point2D const& pt) override;
    Vector2D GetBaseVector() const override { return m_baseVector; }
    // A vector with a non-finite component is refused (nothing changes).
    void SetBaseVector(Vector2D const& vect) override;
    int IsStdPat() const override { return 0; }
    int IsArrayPat() const override { return 0; }
    int IsSmooth() const override { return 1; }
    Point2D GetStartPoint() const override { return Point2D(); }
    void SetStartPoint(Point2D const&) override {}
    Point2D GetEndPoint() const override { return Point2D(); }
    void SetEndPoint(Point2D const&) override {}

    // A pattern without snap points has none within any tolerance: empty.
    boost::shared_ptr<Point2D> GetSnapPtClosestTo(Point2D const& pt, double tol) const override;
    // (0, 0) for a pattern without snap points.
    Point2D GetSnapPtClosestTo(Point2D const& pt) const override;
    Point2D GetPointByPatPos(PatternPosition const& pos) const override;
    PatternPosition GetPatternPositionByPoint(Point2D const& pt, PatternPosition& second) const override;
    // The cached expansion cloned and transformed by mat; the first of equally near points;
    // (0, 0) for an empty expansion.
    Point2D GetClosestPt(Point2D const& pt, Matrix2D const& mat) const override;
    // The smallest of the distance to the base point and the distances to the cached elements.
    double DistanceTo(Point2D const& pt) const override;

    PatternRelationListPtr GetPatRelationList() const override { return m_relations; }
    // An empty pointer gives the pattern a new empty list (a pattern always has one).
    void SetPatRelationList(PatternRelationListPtr relations) override;
    void AddPatRelation(PatternRelationPtr relation) override { m_relations->AddPatRelation(std::move(relation)); }
    PatternRelationListPtr GetRelationByType(tagPatRelationType type) const override
    {
        return m_relations->GetRelationByType(type);
    }
    IPatternPtr IsControlPat() const override;
    // Drops the first relation of kind 101 and, when array is not empty, appends a new one
    // (parent id = this pattern's id, target array).
    void SetBeControlPat(IPatternPtr array) override;

    int IsDuplicate(IPatternPtr const&) const override { return 0; }
    int IsSameShape(IPatternPtr const&) const override { return 0; }
    PatternCachePtr GetCacheData() const override { return m_cache; }
    // Stores CacheExpansion in the cache with the union of the element boxes (an empty
    // expansion gives an all-zero rectangle).
    void UpdateCache() override;
    // Multiplies base point and base vector by mat; the cache stays as it was.
    void Transform(Matrix2D const& mat) override;
    std::string GetLayerName() const override { return m_layerName; }
    void SetLayerName(std::string const& name) override { m_layerName = name; }
    int GetColorIndex() const override { return m_colorIndex; }
    void SetColorIndex(int index) override { m_colorIndex = index; }

    // Called by the pattern lists' index: from then on the geometry changes above (UpdateCache,
    // Transform, SetBasePoint, SetBaseVector) move the index stamp.
    void MarkIndexed() const { m_indexed.Set(); }

protected:
    // What UpdateCache stores: Calculate2DLineArcs unless a kind says otherwise.
    virtual LineArc2DListPtr CacheExpansion() const { return Calculate2DLineArcs(); }
    // Fills list, the cache's own (held by nothing else), in place with what CacheExpansion
    // would give, and answers true; a kind that cannot answers false and UpdateCache sets a
    // new list from CacheExpansion.
    virtual bool RefillExpansion(LineArc2DList& /*list*/) const { return false; }

    // Moves the index stamp when this pattern has been indexed.
    void NoteGeometryChange() const
    {
        if (m_indexed.IsSet())
            PatternListIndex::NoteGeometryChange();
    }

    // Appends every relation of this pattern, in order, to target's relation list (the
    // relation objects are shared, not copied).
    void UpdateRelation(IPatternPtr const& target) const;

    // Both coordinates finite.
    static bool IsFinite(DoublePair const& p);
    // The first row of every pattern: category "General", name "Type", the translated text of
    // the kind, read-only.
    static DataPropItem TypeItem(int kindTextId);
    // A geometry row: category "Geometry", a double shown with "%.4f".
    static DataPropItem NumberItem(int name, double value);

    Point2D m_basePoint;
    Vector2D m_baseVector;

private:
    PatternRelationListPtr m_relations;
    PatternCachePtr m_cache;
    std::string m_layerName;
    int m_colorIndex = -1;
    PatternListIndex::Mark m_indexed;
};

} // namespace Quorvant
