#pragma once
// A logical font as the font of a Pango layout: the face ("Sans" for none), the height as an
// absolute size in pixels (0 keeps the layout's default), the weight and the italic style;
// underline and strike-out become the layout's attributes.
typedef struct _PangoLayout PangoLayout;

namespace Quorvant {

struct LogFont;

void SetFontDescription(PangoLayout* layout, const LogFont& font);

} // namespace Quorvant
