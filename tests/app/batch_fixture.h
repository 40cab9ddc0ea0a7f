#pragma once
// Runs the pictoforge program as a user would, in a scratch folder that holds a picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/iconfiles/icon_file_support.h"

class BatchCommand : public ::testing::Test {
 protected:
  // A 600 x 400 picture: a red left half and a blue right half, so the centred square shows
  // both and the crop is visible in the icons.
  void SetUp() override {
    SKIP_WITHOUT_TOOL("convert");
    Picture = Folder.File("picture.png");
    MakePicture(Picture, 600, 400);
  }
  static void MakePicture(const std::string& File, int Width, int Height) {
    const std::string half = std::to_string(Width / 2) + "x" + std::to_string(Height);
    const icontest::TToolResult made = icontest::RunTool(
        {"convert", "-size", half, "xc:#FF0000", "-size", half, "xc:#0000FF", "+append", File});
    ASSERT_EQ(made.ExitCode, 0) << made.Errors;
  }
  static icontest::TToolResult Run(const std::vector<std::string>& Arguments) {
    std::vector<std::string> command{Pictoforge};
    command.insert(command.end(), Arguments.begin(), Arguments.end());
    return icontest::RunTool(command);
  }
  // How often Part occurs in Text.
  static int CountOf(const std::string& Text, const std::string& Part) {
    int count = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1))
      ++count;
    return count;
  }
  static std::string Identify(const std::string& File) {
    return icontest::RunTool({"identify", "-format", "%m %wx%h;", File}).Output;
  }

  static inline const std::string Pictoforge = PF_BINARY_DIR "/pictoforge";
  icontest::TScratchFolder Folder;
  std::string Picture;
};
