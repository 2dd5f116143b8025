#pragma once
// Draws template entities on a canvas in a form that shows their kind, place and settings,
// and the grip markers of selected ones. A page length v becomes (int)(v x scale) device
// pixels, each length by itself; an entity's device rectangle is made of its scaled sides.
#include "reporttemplate/edit/ITplCanvas.h"
#include "reporttemplate/model/TplEntityList.h"

namespace Quorvant {

class IBorderTplEntity;
class GridTplEntity;
class StaticImgEntity;
class BarCodeTplEntity;
class FontParam;

class TplEntityDrawer {
public:
    // One entity; its markers too when marker is not 0.
    static void DrawEntity(const ITplEntityPtr& entity, ITplCanvas& canvas, double scale, int marker);
    // Every entity of the list, in order (later ones over earlier ones).
    static void DrawEntity(const TplEntityListPtr& entities, ITplCanvas& canvas, double scale, int marker);
    // Every entity of the list that the excluded list does not hold (by id).
    static void DrawEntity(const TplEntityListPtr& entities, const TplEntityListPtr& excluded, ITplCanvas& canvas,
                           double scale, int marker);
    // The grip squares at the entity's scaled rectangle: the two end points of a line, the
    // eight grips of anything else.
    static void DrawMarker(const ITplEntityPtr& entity, ITplCanvas& canvas, double scale);
    static void DrawMarker(const TplEntityListPtr& entities, ITplCanvas& canvas, double scale);

    // (int)(v x scale), truncated toward zero.
    static int Scaled(int v, double scale) { return static_cast<int>(v * scale); }
    // The entity's sides left, top, right and bottom, each scaled.
    static QvRect DeviceRect(const ITplEntity& entity, double scale);
    // A divider or border pen of the style, the scaled thickness and the colour.
    static TplPen MakePen(tagLineStyle style, int thickness, COLORREF color, double scale);
    // The entity's border pen, or no pen when its border is off.
    static TplPen BorderPen(const IBorderTplEntity& entity, double scale);
    // A text style of the font at the scale; entity texts wrap at words, headers do not.
    static TplTextStyle TextStyle(const FontParam& font, int justification, bool wordWrap, double scale);

private:
    static void DrawMarker(const ITplEntity& entity, ITplCanvas& canvas, const QvRect& device);
    static void DrawText(const ITplEntity& entity, const std::string& text, ITplCanvas& canvas, const QvRect& device,
                         double scale);
    static void DrawPicture(const StaticImgEntity& entity, ITplCanvas& canvas, const QvRect& device, double scale);
    static void DrawGrid(const GridTplEntity& grid, ITplCanvas& canvas, const QvRect& device, double scale);
    static void DrawBarCode(const BarCodeTplEntity& barCode, ITplCanvas& canvas, const QvRect& device);
};

} // namespace Quorvant
