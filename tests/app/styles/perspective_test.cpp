// Perspective styles as the user of someone else's style package sees them: a grid of dots
// drawn on the square picture must land where the projective transformation of the style's
// corners puts each dot, checked against a transformation solved here from its own 8 x 8
// system, never the one under test.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "app/styles/icon_composer.h"
#include "app/styles/style_package.h"
#include "runtime/stream.h"
#include "scene/core/bitmap.h"

namespace {

using TCorners = std::array<TlxPoint, 4>;

struct TPointD {
  double X = 0, Y = 0;
};

// The homography taking the square (0, 0) .. (Side, Side) to Corners (top-left, top-right,
// bottom-right, bottom-left, in pixels): u = (a x + b y + c) / (g x + h y + 1) and v = (d x +
// e y + f) / (g x + h y + 1), whose eight unknowns the four corner pairs fix.
class TReferenceHomography {
 public:
  TReferenceHomography(double Side, const std::array<TPointD, 4>& Corners) {
    const TPointD square[4] = {{0, 0}, {Side, 0}, {Side, Side}, {0, Side}};
    double m[8][9] = {};
    for (int i = 0; i < 4; ++i) {
      const auto [x, y] = square[i];
      const auto [u, v] = Corners[i];
      const double rowU[9] = {x, y, 1, 0, 0, 0, -x * u, -y * u, u};
      const double rowV[9] = {0, 0, 0, x, y, 1, -x * v, -y * v, v};
      std::copy(rowU, rowU + 9, m[2 * i]);
      std::copy(rowV, rowV + 9, m[2 * i + 1]);
    }
    // Gaussian elimination with partial pivoting.
    for (int column = 0; column < 8; ++column) {
      int pivot = column;
      for (int row = column + 1; row < 8; ++row)
        if (std::abs(m[row][column]) > std::abs(m[pivot][column])) pivot = row;
      std::swap(m[column], m[pivot]);
      for (int row = 0; row < 8; ++row) {
        if (row == column) continue;
        const double factor = m[row][column] / m[column][column];
        for (int k = column; k < 9; ++k)
          m[row][k] -= factor * m[column][k];
      }
    }
    for (int i = 0; i < 8; ++i)
      H[i] = m[i][8] / m[i][i];
  }

  TPointD Map(TPointD P) const {
    const double w = H[6] * P.X + H[7] * P.Y + 1;
    return {(H[0] * P.X + H[1] * P.Y + H[2]) / w, (H[3] * P.X + H[4] * P.Y + H[5]) / w};
  }

 private:
  double H[8] = {};
};

constexpr int Side = FullSize;
constexpr int Dots = 8;
constexpr double Spacing = double(Side) / Dots;
// Each dot is a 4 x 4 white square on black, centred in its cell.
constexpr int DotSide = 4;

std::unique_ptr<TlxBitmap> DotGrid() {
  auto picture = std::make_unique<TlxBitmap>(Side, Side);
  picture->Clear(0xFF000000);
  for (int row = 0; row < Dots; ++row)
    for (int column = 0; column < Dots; ++column) {
      const int left = int(column * Spacing + Spacing / 2) - DotSide / 2;
      const int top = int(row * Spacing + Spacing / 2) - DotSide / 2;
      for (int y = top; y < top + DotSide; ++y)
        for (int x = left; x < left + DotSide; ++x)
          picture->Scanline(y)[x] = 0xFFFFFFFF;
    }
  return picture;
}

// The brightness-weighted centre of the pixels within Radius of Near, pixel centres at +0.5.
std::optional<TPointD> Centroid(const TlxBitmap& Picture, TPointD Near, double Radius) {
  double sum = 0, x = 0, y = 0;
  const int r = int(std::ceil(Radius));
  for (int py = int(Near.Y) - r; py <= int(Near.Y) + r; ++py)
    for (int px = int(Near.X) - r; px <= int(Near.X) + r; ++px) {
      if (px < 0 || py < 0 || px >= Picture.Width() || py >= Picture.Height()) continue;
      if (std::hypot(px + 0.5 - Near.X, py + 0.5 - Near.Y) > Radius) continue;
      // Premultiplied red: white dots count, the black ground and the clear outside do not.
      const double weight = Picture.Scanline(py)[px] >> 16 & 0xFF;
      sum += weight;
      x += weight * (px + 0.5);
      y += weight * (py + 0.5);
    }
  if (sum == 0) return std::nullopt;
  return TPointD{x / sum, y / sum};
}

struct TPerspectiveCase {
  const char* Name;
  TCorners Corners;
};

void PrintTo(const TPerspectiveCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class PerspectiveStyle : public ::testing::TestWithParam<TPerspectiveCase> {};

TEST_P(PerspectiveStyle, EveryDotLandsWhereTheProjectiveTransformationPutsIt) {
  // The style comes as a package file would bring it.
  TStylePackage written;
  written.Distortion.Kind = dkPerspective;
  written.Distortion.Corners = GetParam().Corners;
  TMemoryStream file;
  WriteStylePackage(file, written);
  file.SetPosition(0);
  const std::optional<TStylePackage> package = ReadStylePackage(file);

  const auto grid = DotGrid();
  TlxBitmap result(Side, Side);
  RenderStyleOnCrop(result, *grid, FullLayersOf(*package), package->Distortion);

  std::array<TPointD, 4> corners;
  for (int i = 0; i < 4; ++i)
    corners[i] = {Side * double(GetParam().Corners[i].X), Side * double(GetParam().Corners[i].Y)};
  const TReferenceHomography reference(Side, corners);
  double worst = 0;
  std::string where;
  for (int row = 0; row < Dots; ++row)
    for (int column = 0; column < Dots; ++column) {
      const TPointD dot{column * Spacing + Spacing / 2, row * Spacing + Spacing / 2};
      const TPointD expected = reference.Map(dot);
      // Half the distance to the nearest neighbouring dot, so that no other dot is counted.
      double radius = 1e9;
      for (const TPointD step : {TPointD{Spacing, 0}, TPointD{0, Spacing}}) {
        const TPointD next = reference.Map({dot.X + step.X, dot.Y + step.Y});
        radius = std::min(radius, std::hypot(next.X - expected.X, next.Y - expected.Y) / 2);
      }
      const std::optional<TPointD> found = Centroid(result, expected, radius);
      ASSERT_TRUE(found) << "dot " << column << ", " << row << " is missing";
      const double error = std::hypot(found->X - expected.X, found->Y - expected.Y);
      if (error > worst) {
        worst = error;
        where = "dot " + std::to_string(column) + ", " + std::to_string(row) + " at (" +
                std::to_string(found->X) + ", " + std::to_string(found->Y) + "), expected (" +
                std::to_string(expected.X) + ", " + std::to_string(expected.Y) + ")";
      }
    }
  RecordProperty("WorstErrorPixels", std::to_string(worst));
  EXPECT_LE(worst, 0.5) << where;
}

INSTANTIATE_TEST_SUITE_P(
    CornerSets, PerspectiveStyle,
    ::testing::Values(TPerspectiveCase{"Trapezoid",
                                       {TlxPoint{0.2f, 0.05f}, TlxPoint{0.8f, 0.05f},
                                        TlxPoint{1, 0.95f}, TlxPoint{0, 0.95f}}},
                      TPerspectiveCase{"TiltedCard",
                                       {TlxPoint{0.1f, 0.2f}, TlxPoint{0.85f, 0.05f},
                                        TlxPoint{0.95f, 0.8f}, TlxPoint{0.15f, 0.95f}}},
                      TPerspectiveCase{"StrongVanishingPoint",
                                       {TlxPoint{0.4f, 0.1f}, TlxPoint{0.6f, 0.1f}, TlxPoint{1, 1},
                                        TlxPoint{0, 1}}},
                      TPerspectiveCase{"SideWallToTheRight",
                                       {TlxPoint{0.05f, 0}, TlxPoint{0.9f, 0.3f},
                                        TlxPoint{0.9f, 0.7f}, TlxPoint{0.05f, 1}}}),
    [](const ::testing::TestParamInfo<TPerspectiveCase>& Info) { return Info.param.Name; });

// Corners that cross put part of the shape beyond the map's horizon, where the inverse map
// gives coordinates of any size: they must still sample only the picture (grey dots on black).
TEST(PerspectiveStyleInput, CrossedCornersSampleOnlyThePicture) {
  TDistortion crossed;
  crossed.Kind = dkPerspective;
  crossed.Corners = {TlxPoint{0.1f, 0.1f}, TlxPoint{0.9f, 0.9f}, TlxPoint{0.9f, 0.1f},
                     TlxPoint{0.1f, 0.9f}};
  const auto grid = DotGrid();
  TlxBitmap result(Side, Side);
  RenderStyleOnCrop(result, *grid, {}, crossed);
  int drawn = 0;
  for (int y = 0; y < Side; ++y)
    for (int x = 0; x < Side; ++x) {
      const TlxColor p = result.Scanline(y)[x];
      const uint32_t blue = p & 0xFF, green = p >> 8 & 0xFF, red = p >> 16 & 0xFF;
      ASSERT_TRUE(blue == green && green == red && red <= p >> 24) << std::hex << p;
      drawn += p != 0;
    }
  EXPECT_GT(drawn, 0);
}

}  // namespace
