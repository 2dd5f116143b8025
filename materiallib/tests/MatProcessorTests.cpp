// Sheet geometry: areas, borders, regions and quarter turns of sizes, sizes built from the
// loops of a drawing, and polygon sizes read from contour files.
#include "materiallib/tests/MatLibFixture.h"

#include "geometrybase/GeomLoop.h"
#include "materiallib/MatProcessor.h"
#include "testsupport/GermanLocale.h"
#include "testsupport/TempDir.h"
#include "utility/HeadlessMessageSink.h"

#include <fstream>
#include <memory>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Joins each point to the next by a line and the last back to the first: with four points, i = 3
// ends at point (3 + 1) % 4 = 0. Two points give a line there and back, a closed loop without
// area.
LineArc2DListPtr Chain(std::initializer_list<Point2D> points)
{
    auto loop = boost::make_shared<LineArc2DList>();
    std::vector<Point2D> p(points);
    for (size_t i = 0; i < p.size(); ++i)
        loop->push_back(boost::make_shared<Line2D>(p[i], p[(i + 1) % p.size()]));
    return loop;
}

// Sums the cross products of start and end points, which is twice the signed area and positive for
// counter-clockwise. The clockwise plate of 200 by 100 in APolygonSize gives -40000. Arcs count by
// their chords, and a loop without area gives false.
bool IsCCW(const LineArc2DListPtr& loop)
{
    double twice = 0;
    for (const auto& e : *loop)
        twice += e->GetStartPoint().X() * e->GetEndPoint().Y() - e->GetEndPoint().X() * e->GetStartPoint().Y();
    return twice > 0;
}

// Takes both x limits first and then both y limits, not two corner points.
void ExpectBox(const Rect2D& r, double x0, double x1, double y0, double y1)
{
    EXPECT_NEAR(r.GetXMin(), x0, 1e-9);
    EXPECT_NEAR(r.GetXMax(), x1, 1e-9);
    EXPECT_NEAR(r.GetYMin(), y0, 1e-9);
    EXPECT_NEAR(r.GetYMax(), y1, 1e-9);
}

TEST(MatProcessor, ARectangleSize)
{
    RectMaterialPtr rect = Rect(100, 50);
    EXPECT_EQ(MatProcessor::GetArea(rect.get()), 5000);
    LineArc2DListPtr border = MatProcessor::GetBorderGeoms(rect.get());
    ASSERT_EQ(border->size(), 4u);
    // The border starts at the origin and runs counter-clockwise. The polygons checked below have
    // the same four corners, without the first one repeated at the end.
    const Point2D starts[] = {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ((*border)[i]->GetType(), LINE_2D);
        EXPECT_EQ((*border)[i]->GetStartPoint().X(), starts[i].X()) << i;
        EXPECT_EQ((*border)[i]->GetStartPoint().Y(), starts[i].Y()) << i;
        EXPECT_EQ((*border)[i]->GetEndPoint().X(), starts[(i + 1) % 4].X()) << i;
    }
    for (auto poly : {MatProcessor::GetBorderPoly(rect.get()), MatProcessor::BuildOuterPolyFromMat(rect.get())}) {
        ASSERT_TRUE(poly);
        ASSERT_EQ(poly->size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ((*poly)[i].X(), starts[i].X());
            EXPECT_EQ((*poly)[i].Y(), starts[i].Y());
        }
    }
    // A rectangle has no regions, but the list is still there and empty, so callers need no null
    // check for it.
    EXPECT_TRUE(MatProcessor::GetUselessRegions(rect.get())->empty());
    EXPECT_TRUE(MatProcessor::GetUselessRegionsA(rect.get()).empty());
    // A quarter turn of a rectangle is an exchange of width and height.
    MatProcessor::Rot90Degree(rect);
    EXPECT_EQ(rect->GetWidth(), 50);
    EXPECT_EQ(rect->GetHeight(), 100);

    RectMaterialPtr sheet = Rect(3000, 1500);
    MatProcessor::Rot90Degree(sheet);
    EXPECT_EQ(sheet->GetWidth(), 1500);
    EXPECT_EQ(sheet->GetHeight(), 3000);
}

TEST(MatProcessor, APolygonSize)
{
    // Stored clockwise: building its polygon turns the stored loop counter-clockwise.
    auto size = boost::make_shared<PolygonMaterial>();
    size->SetOuterLoop(Chain({{0, 0}, {0, 100}, {200, 100}, {200, 0}}));
    size->AddUselessRegion(Square(10, 10, 20));
    size->AddUselessRegion(Circle(100, 50, 10));
    size->SetWidth(200);
    size->SetHeight(100);
    // Through this pointer to const the size looks untouchable, yet asking for its area reverses
    // the stored loop, as the two checks of IsCCW show. Code that relies on the direction or the
    // first element of a loop has to expect this.
    const IMaterialSize* constant = size.get();
    ASSERT_FALSE(IsCCW(size->GetOuterLoop()));
    // Kept to prove that the loop is reversed in place: the size holds the same list object
    // afterwards.
    const LineArc2DListPtr stored = size->GetOuterLoop();
    // 20000 for the plate, less 400 for the square and about 314.16 for the circle, which leaves
    // 19285.84. The tolerance of 1.0 means that the circle's share need not be exact.
    EXPECT_NEAR(MatProcessor::GetArea(constant), 20000 - 400 - 3.141592653589793 * 100, 1.0);
    EXPECT_TRUE(IsCCW(size->GetOuterLoop()));
    EXPECT_EQ(size->GetOuterLoop(), stored);
    auto poly = MatProcessor::GetBorderPoly(constant);
    ASSERT_TRUE(poly);
    // The border polygon describes the plate alone; regions are not taken off its area.
    EXPECT_NEAR(poly->GetArea(), 20000, 1e-6);

    LineArc2DListPtr border = MatProcessor::GetBorderGeoms(constant);
    ASSERT_EQ(border->size(), 4u);
    EXPECT_EQ((*border)[0], (*size->GetOuterLoop())[0]) << "shared, not copied";
    LineArc2DListPtr regions = MatProcessor::GetUselessRegions(constant);
    // One flat list over all regions: four lines of the square, then two arcs of the circle, so
    // index 4 is the first arc. GetUselessRegionsA below keeps the regions apart, and both share
    // their elements or lists with the size.
    ASSERT_EQ(regions->size(), 6u);
    EXPECT_EQ((*regions)[4], size->GetUselessRegion()[1]->front());
    LineArc2DListVector vector = MatProcessor::GetUselessRegionsA(constant);
    ASSERT_EQ(vector.size(), 2u);
    EXPECT_EQ(vector[0], size->GetUselessRegion()[0]);

    // Turns by (x, y) to (-y, x) and then moves the plate back so that its box starts at the
    // origin. The regions must make the same move, or they would no longer lie where they belong
    // on the plate.
    MatProcessor::Rot90Degree(size);
    EXPECT_NEAR(size->GetWidth(), 100, 1e-9);
    EXPECT_NEAR(size->GetHeight(), 200, 1e-9);
    ExpectBox(size->GetOuterRect(), 0, 100, 0, 200);
    // The square at (10..30, 10..30) turns to (-30..-10, 10..30) and moves by (+100, 0).
    ExpectBox(size->GetUselessRegion()[0]->GetRectBox(), 70, 90, 10, 30);
    // The centre (100, 50) turns to (-50, 100) and moves to (50, 100); with radius 10 the box is
    // 40 to 60 by 90 to 110.
    ExpectBox(size->GetUselessRegion()[1]->GetRectBox(), 40, 60, 90, 110);

    // Regions larger than the plate give a negative area.
    auto crowded = boost::make_shared<PolygonMaterial>();
    crowded->SetOuterLoop(Square(0, 0, 10));
    crowded->AddUselessRegion(Square(0, 0, 10));
    crowded->AddUselessRegion(Square(0, 0, 5));
    // 100 - 100 - 25: overlapping regions are taken off one by one, and the result is not held at
    // zero.
    EXPECT_NEAR(MatProcessor::GetArea(crowded.get()), -25, 1e-9);

    // A size of another kind gives empty results.
    struct Odd : RectMaterial {
        // Rectangles are type 1 and polygons type 2. This one is a rectangle by class but not by
        // number, which shows that the functions go by GetType and not by the C++ type.
        tagMatSizeType GetType() const override { return static_cast<tagMatSizeType>(3); }
    };
    auto odd = boost::make_shared<Odd>();
    odd->SetWidth(3);
    odd->SetHeight(4);
    EXPECT_EQ(MatProcessor::GetArea(odd.get()), 0);
    EXPECT_TRUE(MatProcessor::GetBorderGeoms(odd.get())->empty());
    EXPECT_FALSE(MatProcessor::GetBorderPoly(odd.get()));
    // For an unknown kind the turn does nothing, so width and height keep their values.
    MatProcessor::Rot90Degree(odd);
    EXPECT_EQ(odd->GetWidth(), 3);
}

// Copies the element pointers into the list that each GeomLoop owns. The elements stay shared with
// the input, but the list is another one, so pointer checks have to compare against GetLineArc2Ds.
boost::shared_ptr<GeomLoopList> Loops(std::initializer_list<LineArc2DListPtr> lists)
{
    auto loops = boost::make_shared<GeomLoopList>();
    for (const LineArc2DListPtr& list : lists) {
        auto loop = boost::make_shared<GeomLoop>();
        loop->GetLineArc2Ds()->assign(list->begin(), list->end());
        loops->push_back(loop);
    }
    return loops;
}

// Runs counter-clockwise from the bottom edge, lines and quarter arcs in turn. For (10, 10, 300,
// 200, 20) the bottom line goes from (30, 10) to (290, 10), and the arc about (290, 30) leads on
// to (310, 30). The radius must stay below half the shorter side, or the straight parts vanish or
// turn back.
LineArc2DListPtr RoundedRect(double x, double y, double w, double h, double r)
{
    auto loop = boost::make_shared<LineArc2DList>();
    const double pi = 3.141592653589793;
    loop->push_back(boost::make_shared<Line2D>(Point2D(x + r, y), Point2D(x + w - r, y)));
    loop->push_back(boost::make_shared<Arc2D>(Point2D(x + w - r, y + r), r, -pi / 2, pi / 2));
    loop->push_back(boost::make_shared<Line2D>(Point2D(x + w, y + r), Point2D(x + w, y + h - r)));
    loop->push_back(boost::make_shared<Arc2D>(Point2D(x + w - r, y + h - r), r, 0, pi / 2));
    loop->push_back(boost::make_shared<Line2D>(Point2D(x + w - r, y + h), Point2D(x + r, y + h)));
    loop->push_back(boost::make_shared<Arc2D>(Point2D(x + r, y + h - r), r, pi / 2, pi / 2));
    loop->push_back(boost::make_shared<Line2D>(Point2D(x, y + h - r), Point2D(x, y + r)));
    loop->push_back(boost::make_shared<Arc2D>(Point2D(x + r, y + r), r, pi, pi / 2));
    return loop;
}

TEST(MatProcessor, BuildMatSizeFromLoops)
{
    struct Case {
        const char* name;
        boost::shared_ptr<GeomLoopList> loops;
        // 1 is a rectangle and 2 a polygon, as GetType reports them.
        int type; // 0: empty
        double width, height;
        size_t regions;
    };
    // The shape decides the type: four lines with right angles and also the rounded rectangle
    // become plain rectangles, so the latter loses its corners. In the case with three squares the
    // largest comes second in the list, so the outer loop cannot simply be the first one. Boxes
    // without width or height give no size at all.
    const Case cases[] = {
        {"rectangle", Loops({Chain({{1000, 1000}, {1300, 1000}, {1300, 1200}, {1000, 1200}})}), 1, 300, 200, 0},
        {"rounded rectangle", Loops({RoundedRect(10, 10, 300, 200, 20)}), 1, 300, 200, 0},
        {"trapezium", Loops({Chain({{100, 100}, {400, 100}, {300, 200}, {200, 200}})}), 2, 300, 100, 0},
        {"three lines", Loops({Chain({{50, 60}, {150, 60}, {100, 160}})}), 2, 100, 100, 0},
        {"second largest",
         Loops({Square(20, 20, 10), Square(0, 0, 100), Square(50, 50, 10)}), 2, 100, 100, 2},
        {"no loop", boost::make_shared<GeomLoopList>(), 0, 0, 0, 0},
        {"zero-area boxes", Loops({Chain({{0, 0}, {10, 0}}), Chain({{0, 5}, {0, 9}})}), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched before the call, for the identity check at the end; front() may not be called on
        // an empty list.
        const LineArc2DListPtr firstLoop = c.loops->empty() ? LineArc2DListPtr() : c.loops->front()->GetLineArc2Ds();
        IMaterialSizePtr size = MatProcessor::BuildMatSize(c.name, c.loops);
        if (c.type == 0) {
            EXPECT_FALSE(size);
            continue;
        }
        ASSERT_TRUE(size);
        EXPECT_EQ(size->GetName(), c.name);
        EXPECT_EQ(size->GetType(), c.type);
        EXPECT_NEAR(size->GetWidth(), c.width, 1e-9);
        EXPECT_NEAR(size->GetHeight(), c.height, 1e-9);
        // The new size belongs to no thickness yet, and stands for one sheet.
        EXPECT_EQ(size->GetParentID(), -1);
        EXPECT_EQ(size->GetTotalNum(), 1);
        // The result lies at the origin wherever the loops were drawn: the trapezium spans 100 to
        // 400 in x and must end up at 0 to 300.
        ExpectBox(size->GetOuterRect(), 0, c.width, 0, c.height);
        if (auto polygon = boost::dynamic_pointer_cast<PolygonMaterial>(size)) {
            EXPECT_EQ(polygon->GetUselessRegion().size(), c.regions);
            if (c.regions == 2) {
                // The polygon takes over the lists of the drawing instead of copying them, so
                // later changes to the size reach the drawing as well. The loops that are not the
                // outer one become regions in their original order.
                EXPECT_EQ(polygon->GetOuterLoop(), (*c.loops)[1]->GetLineArc2Ds());
                EXPECT_EQ(polygon->GetUselessRegion()[0], (*c.loops)[0]->GetLineArc2Ds());
                EXPECT_EQ(polygon->GetUselessRegion()[1], (*c.loops)[2]->GetLineArc2Ds());
            } else {
                EXPECT_EQ(polygon->GetOuterLoop(), firstLoop);
            }
        }
    }
}

// Runs the same checks with and without the German locale. The base class would switch the locale
// for each test, so both hooks ask m_german first.
class ContourFiles : public GermanLocale {
protected:
    void SetUp() override
    {
        // The flag is still false when GoogleTest calls this, because a test can set it only in
        // its body. The German test therefore calls the base SetUp itself, and TearDown then finds
        // the flag set and restores the locale.
        if (m_german)
            GermanLocale::SetUp();
        m_sink->SetEchoToStderr(false);
    }
    void TearDown() override
    {
        if (m_german)
            GermanLocale::TearDown();
    }

    // Writes the text to a file and builds the size from it. The stream is a temporary, closed at
    // the end of its statement, so the content is complete before the reader opens the file. A
    // second call with the same name replaces the file.
    PolygonMaterialPtr Read(const std::string& xml, const std::string& name = "plate.xml")
    {
        const std::filesystem::path file = m_dir / name;
        std::ofstream(file) << xml;
        return MatProcessor::BuildPolyMaterialFromCcdXmlFile(file.string(), 77);
    }
    // Lists the known message codes in the order in which they were reported. Messages with
    // neither code are passed over, so an empty result does not mean that nothing was reported.
    std::vector<std::string> Codes() const
    {
        std::vector<std::string> codes;
        for (const MessageRequest& m : m_sink->Messages()) {
            for (const char* code : {"02441", "54109"})
                if (m.text.find(code) != std::string::npos)
                    codes.push_back(code);
        }
        return codes;
    }
    void Check();

    bool m_german = false;
    TempDir m_dir;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    // Has to come after m_sink: members are initialised in the order of declaration, and this one
    // takes the sink. On the way out it goes first, while the sink still exists.
    ScopedMessageSink m_scopedSink{m_sink};
};

// Start points are enough, since in a closed loop each end is the next start.
std::vector<Point2D> Vertices(const LineArc2DListPtr& loop)
{
    std::vector<Point2D> v;
    for (const auto& e : *loop)
        v.push_back(e->GetStartPoint());
    return v;
}

void ContourFiles::Check()
{
    struct Case {
        const char* name;
        std::string xml;
        bool found;
        std::vector<std::string> codes;
        size_t outerVertices;
        std::vector<size_t> regionVertices;
    };
    // An empty item between commas is skipped, but a trailing comma adds an item that reads 0. So
    // 1,2,3, makes two full pairs without a message, while 1,2,3,4, has five items: the last is
    // dropped and 02441 reported. An odd sub-contour is likewise cut and kept, with 54109.
    const std::vector<Case> cases = {
        {"no sub-contours", "<Plate><Outer>0,0,100,0,100,50,0,50</Outer></Plate>", true, {}, 4, {}},
        {"comma after an odd count", "<Plate><Outer>1,2,3,</Outer></Plate>", true, {}, 2, {}},
        {"comma after an even count", "<Plate><Outer>1,2,3,4,</Outer></Plate>", true, {"02441"}, 2, {}},
        {"seven numbers", "<Plate><Outer>0,0,10,0,10,10,5</Outer></Plate>", true, {"02441"}, 3, {}},
        {"an empty item", "<Plate><Outer>1,,2,3,4</Outer></Plate>", true, {}, 2, {}},
        {"odd sub-contour",
         "<Plate><Outer>0,0,100,0,100,100,0,100</Outer><SubContours><A>10,10,20,10,20</A></SubContours></Plate>",
         true, {"54109"}, 4, {2}},
        {"two sub-contours",
         "<Plate><Outer>0,0,100,0,100,100,0,100</Outer><SubContours><X>10,10,20,10,20,20</X>"
         "<Y>50,50,60,50,60,60,50,60</Y></SubContours></Plate>",
         true, {}, 4, {3, 4}},
        {"not XML", "<Plate><Outer>1,2", false, {}, 0, {}},
        {"no root", "", false, {}, 0, {}},
        {"no child element", "<Plate>1,2,3,4</Plate>", false, {}, 0, {}},
        {"outer contour without text", "<Plate><Outer/></Plate>", false, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the codes of earlier cases would be counted again.
        m_sink->Clear();
        PolygonMaterialPtr size = Read(c.xml);
        EXPECT_EQ(Codes(), c.codes);
        if (!c.found) {
            EXPECT_FALSE(size);
            continue;
        }
        ASSERT_TRUE(size);
        EXPECT_EQ(size->GetName(), "plate");
        EXPECT_EQ(size->GetParentID(), 77);
        EXPECT_EQ(size->GetTotalNum(), 1);
        EXPECT_EQ(size->GetAvailableNum(), 1);
        EXPECT_EQ(size->GetOuterLoop()->size(), c.outerVertices);
        ASSERT_EQ(size->GetUselessRegion().size(), c.regionVertices.size());
        for (size_t r = 0; r < c.regionVertices.size(); ++r)
            EXPECT_EQ(size->GetUselessRegion()[r]->size(), c.regionVertices[r]);
    }

    // Values as they stand, counter-clockwise, box extents; a malformed number reads 0.
    PolygonMaterialPtr size = Read("<P><O>100.5,-50.25,600.5,-50.25,600.5,249.75,100.5,249.75</O></P>");
    ASSERT_TRUE(size);
    // Unlike BuildMatSize, the reader does not move the contour to the origin. Width and height
    // come from the box: 600.5 - 100.5 = 500 and 249.75 + 50.25 = 300.
    ExpectBox(size->GetOuterRect(), 100.5, 600.5, -50.25, 249.75);
    EXPECT_NEAR(size->GetWidth(), 500, 1e-12);
    EXPECT_NEAR(size->GetHeight(), 300, 1e-12);
    EXPECT_TRUE(IsCCW(size->GetOuterLoop()));
    PolygonMaterialPtr odd = Read("<P><O>1,2,3,</O></P>");
    std::vector<Point2D> v = Vertices(odd->GetOuterLoop());
    ASSERT_EQ(v.size(), 2u);
    // Two vertices enclose no area and so have no direction, which is why either order is
    // accepted. The missing fourth number reads 0.
    EXPECT_TRUE((v[0].X() == 1 && v[0].Y() == 2 && v[1].X() == 3 && v[1].Y() == 0) ||
                (v[1].X() == 1 && v[1].Y() == 2 && v[0].X() == 3 && v[0].Y() == 0));
    PolygonMaterialPtr triangle = Read("<P><O>0,0,10,0,10,10,5</O></P>");
    v = Vertices(triangle->GetOuterLoop());
    ASSERT_EQ(v.size(), 3u);
    ExpectBox(triangle->GetOuterRect(), 0, 10, 0, 10);
    PolygonMaterialPtr junk = Read("<P><O>abc,0,10,0,10,x10</O></P>");
    // Both abc and x10 read as 0, which gives (0, 0), (10, 0) and (10, 0): a flat box, and still a
    // size rather than a failure.
    ExpectBox(junk->GetOuterRect(), 0, 10, 0, 0);
}

TEST_F(ContourFiles, ReadAsTheyStand)
{
    Check();
}

TEST_F(ContourFiles, ReadTheSameUnderAGermanLocale)
{
    // Must be set before the switch, since TearDown restores the locale only if it finds the flag.
    // Under this locale a reader that follows it would stop at the point in 100.5, and the box
    // checks in Check would fail.
    m_german = true;
    GermanLocale::SetUp();
    Check();
}

} // namespace
