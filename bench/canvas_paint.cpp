// Canvas painting beside cairo in the same run: a bordered rounded shape with a gradient
// (300 x 200, radius 10, 2-pixel border), a rounded gradient strip blended over the frame
// (480 x 44), and a 40-character line of text. Each benchmark times both alternately and
// reports ns per pixel (shapes) or per call (text) for each and the ratio ours / cairo.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <cmath>

#include "platform/gfx/FontMatch.h"
#include "platform/gfx/Surface.h"
#include "ui/DeviceMetrics.h"
#include "ui/graphics/CYCanvas.h"
#include "ui/graphics/Graphics.h"
#include "ui/graphics/ShapePainter.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;

// Two surfaces of equal size and content, one painted through CYCanvas and the other through
// cairo. Each benchmark makes its own Frame, so no pixels carry over from one benchmark to the
// next.
struct Frame {
  plat::Surface ours, theirs;
  plat::Dc dc;
  CYCanvas canvas;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;

  Frame() {
    SetDefaultDeviceMetrics();
    ours.Create(kWidth, kHeight, 32, plat::RowOrder::TopDown);
    theirs.Create(kWidth, kHeight, 32, plat::RowOrder::TopDown);
    for (plat::Surface* s : {&ours, &theirs}) {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) s->Row32(y)[x] = 0xff202830u;
      }
    }
    dc.SelectSurface(&ours);
    canvas.Begin(&dc);
    // cairo draws straight into the memory of `theirs` and takes no copy, so that surface has to
    // outlive the cairo objects. It does: members are destroyed after the destructor body has
    // released cr and surface.
    surface = cairo_image_surface_create_for_data(theirs.Memory(), CAIRO_FORMAT_ARGB32, kWidth,
                                                  kHeight, theirs.Stride());
    cr = cairo_create(surface);
  }
  ~Frame() {
    canvas.End(&dc);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    ShutdownGraphics();
  }
};

// cairo_arc joins the current point to the start of its arc with a line, so four quarter arcs
// taken clockwise from the top right also draw the straight sides. The new sub-path keeps the
// first arc from being joined to an earlier point.
void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Runs both painters once per iteration and sums their times separately. `units` is the work in
// one call, so 300 x 200 gives ns per pixel and 1.0 gives ns per call.
template <class Ours, class Theirs>
void Compare(benchmark::State& state, double units, const char* unit, Ours ours, Theirs theirs) {
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{}, theirsTime{};
  for (auto _ : state) {
    const bool oursFirst = (state.iterations() & 1) == 0;
    auto t0 = Clock::now();
    oursFirst ? ours() : theirs();
    auto t1 = Clock::now();
    oursFirst ? theirs() : ours();
    auto t2 = Clock::now();
    // t1 - t0 belongs to whichever ran first, so these choices must mirror the two calls above.
    oursTime += oursFirst ? t1 - t0 : t2 - t1;
    theirsTime += oursFirst ? t2 - t1 : t1 - t0;
  }
  // Read after the loop, when iterations() is the number of completed iterations.
  const double n = units * double(state.iterations());
  const double o = std::chrono::duration<double, std::nano>(oursTime).count() / n;
  const double t = std::chrono::duration<double, std::nano>(theirsTime).count() / n;
  state.counters[std::string("ours_ns_per_") + unit] = o;
  state.counters[std::string("cairo_ns_per_") + unit] = t;
  state.counters["ratio"] = o / t;
}

void BM_PaintShape(benchmark::State& state) {
  // The colours carry red in the low byte: 0xffe0c040 is the cairo stop 0x40, 0xc0, 0xe0. The
  // corner fields are 20 where the cairo path has an outer radius of 10.
  Frame f;
  f.canvas.SetPen(0xff4080c0u, 2);
  const YFillStyle fill{FillModeBits(YFILL_G1C2) | YFS_VERTICAL | YFS_ROUND_ALL,
                        20,
                        20,
                        0xffe0c040u,
                        0xff3060c0u,
                        0,
                        0};
  const YRect rect{40, 40, 340, 240};
  Compare(
      state, 300.0 * 200, "px", [&] { f.canvas.PaintShape(&rect, &fill, 0); },
      [&] {
        // The pattern is made and destroyed inside the timed call, so its set-up counts towards
        // cairo's time.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 40, 0, 240);
        cairo_pattern_add_color_stop_rgba(g, 0, 0x40 / 255.0, 0xc0 / 255.0, 0xe0 / 255.0, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 0xc0 / 255.0, 0x60 / 255.0, 0x30 / 255.0, 1);
        RoundedPath(f.cr, 41, 41, 298, 198, 9);
        cairo_set_source(f.cr, g);
        // The path is kept because the stroke below uses it again.
        cairo_fill_preserve(f.cr);
        cairo_set_source_rgb(f.cr, 0xc0 / 255.0, 0x80 / 255.0, 0x40 / 255.0);
        cairo_set_line_width(f.cr, 2);
        cairo_stroke(f.cr);
        cairo_pattern_destroy(g);
      });
}
BENCHMARK(BM_PaintShape);

// The frame is not reset between iterations, so each blend lands on the result of the one before,
// on both surfaces alike.
void BM_FillShapeBlend(benchmark::State& state) {
  Frame f;
  const YFillStyle fill{FillModeBits(YFILL_G1C2) | YFS_VERTICAL | YFS_ROUND_ALL,
                        20,
                        20,
                        0xc0e0c040u,
                        0x803060c0u,
                        0,
                        0};
  const YRect rect{0, 100, 480, 144};
  Compare(
      state, 480.0 * 44, "px", [&] { f.canvas.FillShape(&rect, &fill, 0); },
      [&] {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 100, 0, 144);
        cairo_pattern_add_color_stop_rgba(g, 0, 0x40 / 255.0, 0xc0 / 255.0, 0xe0 / 255.0,
                                          0xc0 / 255.0);
        cairo_pattern_add_color_stop_rgba(g, 1, 0xc0 / 255.0, 0x60 / 255.0, 0x30 / 255.0,
                                          0x80 / 255.0);
        // There is no border here, so the path takes the full rectangle and radius without an
        // inset.
        RoundedPath(f.cr, 0, 100, 480, 44, 10);
        cairo_set_source(f.cr, g);
        cairo_fill(f.cr);
        cairo_pattern_destroy(g);
      });
}
BENCHMARK(BM_FillShapeBlend);

void BM_TextOut40(benchmark::State& state) {
  plat::SetCaptionFamily("DejaVu Sans");
  Frame f;
  f.canvas.SelectFont(GetFont(15.0f, 0, 0, 0));  // 24 pixels
  f.canvas.SetTextColor(0xffffff);
  // Both strings must stay the same text and 40 characters long, since TextOut is given that
  // length while cairo reads to the terminator.
  const char16_t* wide = u"Falling notes: play the piano with keys!";
  const char* narrow = "Falling notes: play the piano with keys!";
  cairo_select_font_face(f.cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(f.cr, 24);
  cairo_set_source_rgb(f.cr, 1, 1, 1);
  Compare(
      state, 1.0, "call", [&] { f.canvas.TextOut(10, 150, wide, 40); },
      [&] {
        // cairo_show_text puts the baseline at the current point, hence a y of 172 beside the 150
        // given to TextOut. It also advances that point, so the move is needed before each call.
        cairo_move_to(f.cr, 10, 172);
        cairo_show_text(f.cr, narrow);
      });
  plat::SetCaptionFamily(nullptr);
}
BENCHMARK(BM_TextOut40);

}  // namespace
