/*
 * Names and lists the PNG files of a Mac .iconset folder, one per slot, each drawn at the slot's
 * pixel size.
 */
#include "app/iconsets/iconset.h"

std::string TMacIconSlot::FileName() const {
  const std::string points = std::to_string(Points);
  return "icon_" + points + "x" + points + (Scale == 2 ? "@2x" : "") + ".png";
}

std::vector<TSetFile> IconsetFiles(const std::string& Name) {
  std::vector<TSetFile> files;
  for (const TMacIconSlot& slot : MacIconSlots)
    files.push_back(PngOfSize(Name + ".iconset/" + slot.FileName(), slot.Pixels()));
  return files;
}
