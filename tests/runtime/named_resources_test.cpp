/*
 * Tests a registry of byte strings kept by name and type for the whole process. Lookups ignore
 * ASCII case in both keys, a later registration under the same keys shadows an earlier one while
 * pointers to the earlier data stay usable, and opening a resource gives a separate memory stream.
 * The registry keeps its entries between tests, so each test registers names of its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/named_resources.h"
#include "runtime/stream.h"

namespace {

// The list lives for the whole run, so every test registers names of its own.

TEST(NamedResources, FindsByNameAndTypeIgnoringAsciiCase) {
  // The explicit length of 13 keeps the embedded NUL and the bytes after it.
  const std::string style("text\0with nul", 13), layout = "layout";
  AddNamedResource("find-default", "LXSTYLE", style);
  AddNamedResource("find-default", "LAYOUT", layout);
  const struct {
    const char* Name;
    const char* Type;
    const std::string* Expected;  // nullptr: not found
  } cases[] = {
      {"find-default", "LXSTYLE", &style}, {"FIND-Default", "lxstyle", &style},
      {"find-default", "layout", &layout}, {"find-default", "BITMAP", nullptr},
      {"find-defaul", "LXSTYLE", nullptr}, {"find-default ", "LXSTYLE", nullptr},
  };
  for (const auto& c : cases) {
    const std::string* found = FindNamedResource(c.Name, c.Type);
    // Comparing optionals checks presence and content at once, and a failure shows both.
    EXPECT_EQ(found ? std::optional(*found) : std::nullopt,
              c.Expected ? std::optional(*c.Expected) : std::nullopt)
        << c.Name << "/" << c.Type;
  }
}

TEST(NamedResources, ALaterRegistrationWinsAndEarlierDataStaysValid) {
  AddNamedResource("shadowed", "T", "first");
  const std::string* first = FindNamedResource("shadowed", "T");
  AddNamedResource("SHADOWED", "t", "second");
  // The fillers make the registry grow; the pointer taken before must still read "first".
  for (int i = 0; i < 100; ++i)
    AddNamedResource("filler" + std::to_string(i), "T", std::string(1000, 'x'));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, "first");
  EXPECT_EQ(*FindNamedResource("shadowed", "T"), "second");
}

TEST(NamedResources, OpensACopyAsAMemoryStreamAtItsStart) {
  AddNamedResource("stream", "BIN", "abc");
  auto stream = OpenNamedResource("Stream", "bin");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->Position(), 0);
  EXPECT_EQ(stream->ReadRest(), "abc");
  stream->SetPosition(0);
  // Writing to the opened stream must not change the registered bytes, so the stream holds a copy.
  stream->WriteString("X");
  EXPECT_EQ(*FindNamedResource("stream", "BIN"), "abc");
  // The type must match as well as the name.
  EXPECT_EQ(OpenNamedResource("stream", "TXT"), nullptr);
}

}  // namespace
