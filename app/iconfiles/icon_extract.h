#pragma once
// Getting the pictures back out of a Windows icon or cursor or a Mac icon file, whoever wrote
// it: every image as a PNG file. Never reads outside the data, whatever they hold.

#include <string>
#include <string_view>
#include <vector>

struct TExtractedImage {
  int Width = 0;
  int Height = 0;
  // The image's depth in bits per pixel as a Windows icon gives it; 0 for a Mac icon.
  int BitCount = 0;
  // The element type of a Mac icon ("ic08", "is32"); empty for a Windows icon.
  std::string Element;
  // A complete PNG file of the image, with its alpha.
  std::string Png;
};

struct TExtraction {
  std::vector<TExtractedImage> Images;
  // What holds an image but could not be extracted, one line each, with the reason.
  std::vector<std::string> Skipped;
};

// The images of Data in the file's order: for a Mac icon, a run-length element with its mask
// element as one image. Raises EReadError when Data is no icon, cursor or Mac icon file.
TExtraction ExtractIconImages(std::string_view Data);
