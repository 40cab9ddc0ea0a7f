#include "app/styles/attention_crop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "scene/core/bitmap.h"

namespace {

// The picture is judged at about this many pixels along its longer side: enough to place a
// square to within a fraction of a percent, cheap for any picture.
constexpr int WorkSide = 256;

struct TGrid {
  int Width = 0, Height = 0;
  std::vector<float> R, G, B;  // straight colour, 0..1, box-averaged from the picture
};

TGrid Reduced(const TlxBitmap& Picture) {
  const int w = Picture.Width(), h = Picture.Height();
  const double scale = std::min(1.0, double(WorkSide) / std::max(w, h));
  TGrid grid;
  grid.Width = std::max(1, int(std::lround(w * scale)));
  grid.Height = std::max(1, int(std::lround(h * scale)));
  const size_t cells = size_t(grid.Width) * grid.Height;
  grid.R.assign(cells, 0);
  grid.G.assign(cells, 0);
  grid.B.assign(cells, 0);
  std::vector<float> alpha(cells, 0);
  for (int y = 0; y < h; ++y) {
    const TlxColor* row = Picture.Scanline(y);
    const size_t gy = std::min(grid.Height - 1, int(y * scale));
    for (int x = 0; x < w; ++x) {
      const size_t cell = gy * grid.Width + std::min(grid.Width - 1, int(x * scale));
      const TlxColor c = row[x];  // premultiplied: sums of it average correctly
      grid.R[cell] += ColorRed(c);
      grid.G[cell] += ColorGreen(c);
      grid.B[cell] += ColorBlue(c);
      alpha[cell] += ColorAlpha(c);
    }
  }
  for (size_t i = 0; i < cells; ++i) {
    const float a = alpha[i];
    const float k = a > 0 ? 1.0f / a : 0;  // straight colour; transparent cells are black
    grid.R[i] *= k;
    grid.G[i] *= k;
    grid.B[i] *= k;
  }
  return grid;
}

// How near a colour is to the tones of skin, 0 to 1: its direction in RGB against a typical
// skin tone's, as libvips measures it, for colours neither very dark nor very light.
float Skin(float R, float G, float B) {
  const float length = std::sqrt(R * R + G * G + B * B);
  if (length < 0.15f || length > 1.6f) return 0;
  constexpr float sr = 0.735f, sg = 0.537f, sb = 0.414f;  // unit length
  // Grey lies at a cosine of 0.973 from it: only colours much nearer count.
  const float cosine = (R * sr + G * sg + B * sb) / length;
  return std::clamp((cosine - 0.985f) / 0.015f, 0.0f, 1.0f);
}

// Each cell's interest: edges (the Laplacian of luminance), saturation and skin, weighted
// towards the centre.
std::vector<float> Interest(const TGrid& Grid) {
  const int w = Grid.Width, h = Grid.Height;
  std::vector<float> luma(size_t(w) * h);
  for (size_t i = 0; i < luma.size(); ++i)
    luma[i] = 0.299f * Grid.R[i] + 0.587f * Grid.G[i] + 0.114f * Grid.B[i];
  const auto at = [&](int X, int Y) {
    return luma[size_t(std::clamp(Y, 0, h - 1)) * w + std::clamp(X, 0, w - 1)];
  };
  std::vector<float> interest(luma.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = size_t(y) * w + x;
      const float edge =
          std::abs(4 * at(x, y) - at(x - 1, y) - at(x + 1, y) - at(x, y - 1) - at(x, y + 1));
      const float r = Grid.R[i], g = Grid.G[i], b = Grid.B[i];
      const float saturation = std::max({r, g, b}) - std::min({r, g, b});
      const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
      const float centre = 1 - 0.5f * (dx * dx + dy * dy) / 0.5f;
      interest[i] = (edge + 0.25f * saturation + 0.5f * Skin(r, g, b)) * centre;
    }
  return interest;
}

}  // namespace

TlxRect AttentionSquare(const TlxBitmap& Picture) {
  const int w = Picture.Width(), h = Picture.Height();
  const int side = std::min(w, h);
  if (w == h || side < 1) return MakeRect(0, 0, float(w), float(h));
  const TGrid grid = Reduced(Picture);
  const std::vector<float> interest = Interest(grid);
  // The square slides along the longer side only: sums of interest per column (or row), then
  // the window of the square's length with the largest sum.
  const bool wide = w > h;
  const int length = wide ? grid.Width : grid.Height;
  std::vector<double> line(size_t(length) + 1, 0);  // prefix sums
  for (int y = 0; y < grid.Height; ++y)
    for (int x = 0; x < grid.Width; ++x)
      line[size_t(wide ? x : y) + 1] += interest[size_t(y) * grid.Width + x];
  for (size_t i = 1; i < line.size(); ++i)
    line[i] += line[i - 1];
  const int window =
      std::clamp(int(std::lround(double(side) / std::max(w, h) * length)), 1, length);
  int best = 0;
  double bestSum = -1;
  for (int start = 0; start + window <= length; ++start) {
    const double sum = line[size_t(start) + window] - line[size_t(start)];
    if (sum > bestSum) {
      bestSum = sum;
      best = start;
    }
  }
  // Back to picture pixels, the square kept inside the picture.
  const float offset =
      std::clamp(float(best) / length * std::max(w, h), 0.0f, float(std::max(w, h) - side));
  return wide ? MakeRect(offset, 0, offset + side, float(h))
              : MakeRect(0, offset, float(w), offset + side);
}
