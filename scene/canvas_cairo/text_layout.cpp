#include "scene/canvas_cairo/text_layout.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "runtime/unicode.h"
#include "scene/core/path_data.h"

namespace lx::detail {
namespace {

// Sizes outside this range show nothing (and would overflow Pango's integer units).
constexpr float MaxFontSize = 10000;

TGObjectPtr<PangoContext> NewContext() {
  TGObjectPtr<PangoContext> context(
      pango_font_map_create_context(pango_cairo_font_map_get_default()));
  // One pixel per logical unit, whatever the screen: Size * 0.75 points are Size pixels.
  pango_cairo_context_set_resolution(context.get(), 96);
  // Unrounded glyph positions keep the layout the same at every scale.
  pango_context_set_round_glyph_positions(context.get(), false);
  return context;
}

double FromPango(int Units) {
  return double(Units) / PANGO_SCALE;
}

// Where a block of length Length starts inside [Near, Far].
double AlignIn(double Near, double Far, double Length, TlxTextAlign Align) {
  switch (Align) {
    case lxTextAlignNear:
      return Near;
    case lxTextAlignFar:
      return Far - Length;
    case lxTextAlignCenter:
      break;
  }
  return Near + (Far - Near - Length) / 2;
}

// Pango takes no NUL characters: they show as replacement characters.
std::string LayoutText(std::u16string_view Text) {
  std::string text = Utf16ToUtf8(Text);
  for (size_t at = text.find('\0'); at != std::string::npos; at = text.find('\0', at))
    text.replace(at, 1, "\xEF\xBF\xBD");
  return text;
}

PangoAlignment PangoAlign(TlxTextAlign Align) {
  switch (Align) {
    case lxTextAlignNear:
      return PANGO_ALIGN_LEFT;
    case lxTextAlignFar:
      return PANGO_ALIGN_RIGHT;
    case lxTextAlignCenter:
      break;
  }
  return PANGO_ALIGN_CENTER;
}

}  // namespace

TTextLayout::TTextLayout()
    : Font(pango_font_description_new()), Attributes(pango_attr_list_new()) {}

PangoContext* TTextLayout::Context(bool Drawing) {
  // Made on first use: the font map behind them loads the whole font configuration, which a
  // canvas that never shows text (icon rendering in the batch command) does not need.
  if (!DrawContext) {
    DrawContext = NewContext();
    MeasureContext = NewContext();
    ApplyOptions();
  }
  return Drawing ? DrawContext.get() : MeasureContext.get();
}

void TTextLayout::SetFont(const std::string& Family, float Size, TlxFontStyle Style) {
  Usable = Size > 0 && Size <= MaxFontSize;
  Font.reset(pango_font_description_new());
  pango_font_description_set_family(Font.get(), Family.c_str());
  if (Usable) pango_font_description_set_size(Font.get(), int(Size * 0.75f * PANGO_SCALE));
  const bool bold = Style == lxFontBold || Style == lxFontBoldItalic;
  const bool italic = Style == lxFontItalic || Style == lxFontBoldItalic;
  pango_font_description_set_weight(Font.get(), bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(Font.get(), italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  Attributes.reset(pango_attr_list_new());
  if (Style == lxFontUnderline)
    pango_attr_list_insert(Attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (Style == lxFontStrikeout)
    pango_attr_list_insert(Attributes.get(), pango_attr_strikethrough_new(true));
}

void TTextLayout::SetRendering(TlxTextRendering Mode) {
  Rendering = Mode;
  ApplyOptions();
}

void TTextLayout::ApplyOptions() {
  TFontOptionsPtr options(cairo_font_options_create());
  // Metrics are never hinted, so a text measures the same in every rendering mode.
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  switch (Rendering) {
    case lxAntiAlias:
      cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
      cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
      break;
    case lxLowQuality:
      cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_NONE);
      cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_FULL);
      break;
    case lxClearType:
      cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_SUBPIXEL);
      cairo_font_options_set_subpixel_order(options.get(), CAIRO_SUBPIXEL_ORDER_RGB);
      cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
      break;
  }
  for (PangoContext* context : {DrawContext.get(), MeasureContext.get()})
    if (context) pango_cairo_context_set_font_options(context, options.get());
}

bool TTextLayout::Place(TPlacedText& Out, cairo_t* Cr, const TlxRect& R, std::u16string_view Text,
                        bool WordWrap, TlxTextAlign TextAlign, TlxTextAlign VTextAlign) {
  if (!Usable) return false;
  PangoContext* context = Context(Cr != nullptr);
  if (Cr) pango_cairo_update_context(Cr, context);
  Out.Layout.reset(pango_layout_new(context));
  PangoLayout* layout = Out.Layout.get();
  pango_layout_set_font_description(layout, Font.get());
  pango_layout_set_attributes(layout, Attributes.get());
  const std::string text = LayoutText(Text);
  pango_layout_set_text(layout, text.data(), int(text.size()));
  pango_layout_set_alignment(layout, PangoAlign(TextAlign));
  const double width = RectWidth(R);
  // A rectangle without width bounds nothing, so its text is not wrapped.
  const bool wrapped = WordWrap && width > 0 && width * PANGO_SCALE < G_MAXINT;
  if (wrapped) {
    pango_layout_set_width(layout, int(width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double lx = FromPango(logical.x), ly = FromPango(logical.y);
  const double lw = FromPango(logical.width), lh = FromPango(logical.height);
  // Wrapped lines are aligned by Pango inside the width; unwrapped text as a block.
  Out.X = wrapped ? R.Left : AlignIn(R.Left, R.Right, lw, TextAlign) - lx;
  Out.Y = AlignIn(R.Top, R.Bottom, lh, VTextAlign) - ly;
  Out.Bounds = MakeRect(float(Out.X + lx), float(Out.Y + ly), float(Out.X + lx + lw),
                        float(Out.Y + ly + lh));
  return true;
}

void TTextLayout::Outline(const TPlacedText& Text, TlxPathData& Path) {
  if (!Scratch) {
    TSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    Scratch.reset(cairo_create(surface.get()));
  }
  cairo_t* cr = Scratch.get();
  cairo_new_path(cr);
  cairo_move_to(cr, Text.X, Text.Y);
  pango_cairo_layout_path(cr, Text.Layout.get());
  TCairoPathPtr outline(cairo_copy_path(cr));
  cairo_new_path(cr);
  Path.Clear();
  const cairo_path_data_t* data = outline->data;
  for (int i = 0; i < outline->num_data; i += data[i].header.length) {
    const cairo_path_data_t* p = data + i + 1;
    auto point = [p](int K) { return MakePoint(float(p[K].point.x), float(p[K].point.y)); };
    switch (data[i].header.type) {
      case CAIRO_PATH_MOVE_TO:
        Path.MoveTo(point(0));
        break;
      case CAIRO_PATH_LINE_TO:
        Path.LineTo(point(0));
        break;
      case CAIRO_PATH_CURVE_TO:
        Path.CurveTo(point(0), point(1), point(2));
        break;
      case CAIRO_PATH_CLOSE_PATH:
        Path.ClosePath();
        break;
    }
  }
}

}  // namespace lx::detail
