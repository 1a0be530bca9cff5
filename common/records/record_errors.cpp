/*
 * Makes messages printable on one line by escaping their control characters; RecordError does so
 * on construction.
 */
#include "records/record_errors.h"

namespace records {

std::string EscapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    // Where char is signed, UTF-8 bytes would compare as negative and be escaped without this
    // cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0) {
      escaped += "\\0";
    } else if (byte < 0x20 || byte == 0x7f) {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xf];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

RecordError::RecordError(std::string_view message) : std::runtime_error(EscapeControls(message)) {}

}  // namespace records
