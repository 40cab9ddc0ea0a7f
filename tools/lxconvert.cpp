// lxconvert: converts object streams between their binary and text forms, and checks them.
//
//   lxconvert to-binary IN OUT   text form to binary form
//   lxconvert to-text IN OUT     binary form to text form
//   lxconvert check IN           validates either form (binary when it starts with "TPF0")
//   lxconvert --help             this text
//
// IN and OUT may be "-" for standard input and standard output; IN may also be a pipe.
// Exit status: 0 on success, 1 with the problem on stderr, 2 on a usage error. A named OUT is
// written only when the conversion succeeded, through a temporary file renamed into place.

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/stream_binary.h"
#include "runtime/stream_text.h"

namespace {

constexpr const char* Usage =
    "usage: lxconvert to-binary IN OUT | to-text IN OUT | check IN | --help\n"
    "  to-binary  converts the text form of an object stream to its binary form\n"
    "  to-text    converts the binary form to the text form\n"
    "  check      validates either form (binary when IN starts with \"TPF0\")\n"
    "IN and OUT may be \"-\" for standard input and standard output.\n";

constexpr std::string_view StandardStream = "-";

enum TInputForm { ifText, ifBinary };

bool IsWhiteSpace(char C) {
  return static_cast<uint8_t>(C) <= ' ';
}

// The stream must end with its root object: trailing white space is fine after text.
void CheckNothingFollows(const std::string& Input, TStream& In, TInputForm Form) {
  const int64_t end = In.Position();
  const std::string rest = In.ReadRest();
  if (Form == ifBinary && !rest.empty()) throw EReadError("Unexpected data after the root object");
  const auto extra = std::find_if_not(rest.begin(), rest.end(), IsWhiteSpace);
  if (Form == ifText && extra != rest.end()) {
    const auto at = Input.begin() + end + (extra - rest.begin());
    const auto line = std::count(Input.begin(), at, '\n') + 1;
    throw EParserError("Unexpected data after the root object on line " + std::to_string(line));
  }
}

std::string Convert(const std::string& Input, TInputForm Form) {
  TMemoryStream in(Input);
  TMemoryStream out;
  if (Form == ifBinary) {
    ObjectBinaryToText(in, out);
  } else {
    ObjectTextToBinary(in, out);
  }
  CheckNothingFollows(Input, in, Form);
  return out.Bytes();
}

std::string ReadStandardInput() {
  std::string bytes;
  char buffer[65536];
  while (const size_t n = std::fread(buffer, 1, sizeof buffer, stdin))
    bytes.append(buffer, n);
  if (std::ferror(stdin))
    throw EReadError(std::string("Cannot read standard input. ") + std::strerror(errno));
  return bytes;
}

std::string ReadInput(const std::string& Name) {
  return Name == StandardStream ? ReadStandardInput() : ReadFileBytes(Name);
}

void WriteStandardOutput(const std::string& Bytes) {
  if (std::fwrite(Bytes.data(), 1, Bytes.size(), stdout) != Bytes.size() ||
      std::fflush(stdout) != 0)
    throw EWriteError(std::string("Cannot write standard output. ") + std::strerror(errno));
}

void WriteFileAtomically(const std::string& FileName, const std::string& Bytes) {
  const std::string temporary = FileName + ".lxconvert-" + std::to_string(getpid()) + ".tmp";
  try {
    {
      TFileStream file(temporary, fmCreate);
      file.WriteString(Bytes);
      file.Flush();
    }
    if (std::rename(temporary.c_str(), FileName.c_str()) != 0)
      throw EWriteError("Cannot write file \"" + FileName + "\"");
  } catch (const Exception&) {
    std::remove(temporary.c_str());
    throw;
  }
}

void WriteOutput(const std::string& Name, const std::string& Bytes) {
  if (Name == StandardStream)
    WriteStandardOutput(Bytes);
  else
    WriteFileAtomically(Name, Bytes);
}

int Run(const std::vector<std::string>& Args) {
  if (Args.size() == 1 && (Args[0] == "--help" || Args[0] == "-h")) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (Args.size() == 3 && (Args[0] == "to-binary" || Args[0] == "to-text")) {
    const TInputForm form = Args[0] == "to-binary" ? ifText : ifBinary;
    WriteOutput(Args[2], Convert(ReadInput(Args[1]), form));
    return 0;
  }
  if (Args.size() == 2 && Args[0] == "check") {
    const std::string input = ReadInput(Args[1]);
    Convert(input, input.starts_with(ObjectStreamSignature) ? ifBinary : ifText);
    return 0;
  }
  std::fputs(Usage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const Exception& e) {
    std::fprintf(stderr, "lxconvert: %s\n", e.what());
    return 1;
  }
}
