#pragma once
// TArtist: drawing helpers for the pictures the build draws into styles and window layouts.
// A picture is designed on a square grid and scaled to the size asked for.

#include <string>

#include "scene/core/bitmap.h"
#include "scene/core/brush.h"
#include "scene/core/canvas.h"
#include "scene/core/color.h"
#include "scene/core/gradient.h"
#include "scene/core/path_data.h"

class TArtist {
 public:
  // GridWidth x GridHeight design units map onto Width x Height of Target (a square grid of
  // 48 by default).
  TArtist(TlxBitmap& Target, int Width, int Height, float GridWidth = 48, float GridHeight = 0)
      : Canvas(*Target.Canvas()) {
    if (GridHeight <= 0) GridHeight = GridWidth;
    Canvas.SetMatrix(TlxMatrix{Width / GridWidth, 0, 0, 0, Height / GridHeight, 0, 0, 0, 1});
  }

  void SolidFill(TlxColor Color) {
    Canvas.Fill()->SetStyle(lxBrushSolid);
    Canvas.Fill()->SetSolidColor(Color);
  }
  // A vertical gradient from Top to Bottom.
  void GradientFill(TlxColor Top, TlxColor Bottom) {
    TlxBrush& fill = *Canvas.Fill();
    fill.SetStyle(lxBrushGradient);
    TlxGradientPoints& points = *fill.Gradient()->Points();
    points.Clear();
    AddPoint(points, Top, 0);
    AddPoint(points, Bottom, 1);
    fill.Gradient()->StartPosition()->SetPoint(MakePoint(0, 0));
    fill.Gradient()->StopPosition()->SetPoint(MakePoint(0, 1));
  }
  void Stroke(TlxColor Color, float Thickness) {
    Canvas.Stroke()->SetStyle(lxBrushSolid);
    Canvas.Stroke()->SetSolidColor(Color);
    Canvas.SetStrokeThickness(Thickness);
    Canvas.SetStrokeCap(lxCapRound);
    Canvas.SetStrokeJoin(lxJoinRound);
  }

  void FillEllipse(float Cx, float Cy, float R) {
    Canvas.FillEllipse(MakeRect(Cx - R, Cy - R, Cx + R, Cy + R), 1);
  }
  void DrawEllipse(float Cx, float Cy, float R) {
    Canvas.DrawEllipse(MakeRect(Cx - R, Cy - R, Cx + R, Cy + R), 1);
  }
  void FillRoundRect(const TlxRect& R, float Radius) {
    Canvas.FillRect(R, Radius, Radius, AllCorners, 1, lxCornerRound);
  }
  void DrawRoundRect(const TlxRect& R, float Radius) {
    Canvas.DrawRect(R, Radius, Radius, AllCorners, 1, lxCornerRound);
  }
  // Path text in grid units, drawn where its coordinates say.
  void FillPath(const std::string& Text) {
    TlxPathData path;
    path.SetData(Text);
    Canvas.FillPath(path, path.GetBounds(), 1);
  }
  void DrawPath(const std::string& Text) {
    TlxPathData path;
    path.SetData(Text);
    Canvas.DrawPath(path, path.GetBounds(), 1);
  }

 private:
  static void AddPoint(TlxGradientPoints& Points, TlxColor Color, float Offset) {
    auto* point = static_cast<TlxGradientPoint*>(Points.Add());
    point->SetIntColor(Color);
    point->SetOffset(Offset);
  }

  TlxCanvas& Canvas;
};
