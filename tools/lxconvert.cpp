// lxconvert: converts object streams between their binary and text forms, and checks them.
//
//   lxconvert to-binary IN OUT   text form to binary form
//   lxconvert to-text IN OUT     binary form to text form
//   lxconvert check IN           validates either form (binary when it starts with "TPF0")
//
// Exit status: 0 on success, 1 with the problem on stderr, 2 on a usage error. OUT is
// written only when the conversion succeeded, through a temporary file renamed into place.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/stream.h"
#include "runtime/stream_binary.h"
#include "runtime/stream_text.h"

namespace {

constexpr const char* Usage = "usage: lxconvert to-binary IN OUT | to-text IN OUT | check IN";

enum TInputForm { ifText, ifBinary };

// The stream must end with its root object: trailing white space is fine after text.
void CheckNothingFollows(TStream& In, TInputForm Form) {
  const std::string rest = In.ReadRest();
  if (Form == ifBinary && !rest.empty()) throw EReadError("Unexpected data after the root object");
  if (Form == ifText &&
      !std::all_of(rest.begin(), rest.end(), [](char c) { return static_cast<uint8_t>(c) <= ' '; }))
    throw EParserError("Unexpected data after the root object");
}

std::string Convert(const std::string& Input, TInputForm Form) {
  TMemoryStream in(Input);
  TMemoryStream out;
  if (Form == ifBinary) {
    ObjectBinaryToText(in, out);
  } else {
    ObjectTextToBinary(in, out);
  }
  CheckNothingFollows(in, Form);
  return out.Bytes();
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

int Run(const std::vector<std::string>& Args) {
  if (Args.size() == 3 && (Args[0] == "to-binary" || Args[0] == "to-text")) {
    const TInputForm form = Args[0] == "to-binary" ? ifText : ifBinary;
    WriteFileAtomically(Args[2], Convert(ReadFileBytes(Args[1]), form));
    return 0;
  }
  if (Args.size() == 2 && Args[0] == "check") {
    const std::string input = ReadFileBytes(Args[1]);
    Convert(input, input.starts_with(ObjectStreamSignature) ? ifBinary : ifText);
    return 0;
  }
  std::fprintf(stderr, "%s\n", Usage);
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
