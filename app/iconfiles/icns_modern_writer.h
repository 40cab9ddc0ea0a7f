#pragma once
// The Mac icon file as current macOS versions read it: every image a PNG element, at 1x and
// 2x for the point sizes 16 to 512 (the legacy run-length layout is icns_writer.h).

#include <functional>
#include <string>

class TlxBitmap;

// The pixel sizes the modern layout stores: 16, 32, 64, 128, 256, 512 and 1024.
inline constexpr int ModernIcnsSizes[] = {16, 32, 64, 128, 256, 512, 1024};

// Writes icp4, icp5 (16 and 32 at 1x), ic11, ic12 (16 and 32 at 2x), ic07, ic13, ic08,
// ic14, ic09 and ic10 (128, 256 and 512 at 1x and 2x), each a PNG from the default image
// filter of the picture ImageOfSize gives for its pixel size (it is redrawn when it has
// another size). Raises EFCreateError or EWriteError; a file already there is then unchanged.
void SaveModernIcnsFile(const std::function<TlxBitmap&(int Size)>& ImageOfSize,
                        const std::string& FileName);
// The same icon file's bytes; raises EWriteError when an image cannot be encoded.
std::string BuildModernIcns(const std::function<TlxBitmap&(int Size)>& ImageOfSize);
