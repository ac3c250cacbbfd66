/*
 * Both directions ask the system twice, first for the length the result needs and then for the
 * characters. Empty input returns early because the calls fail on a length of zero.
 */
#include "win32/text.h"

#include <windows.h>

namespace zauber::win32 {

std::wstring breit(std::string_view cp) {
  if (cp.empty()) return {};
  const int n = ::MultiByteToWideChar(1252, 0, cp.data(), static_cast<int>(cp.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(1252, 0, cp.data(), static_cast<int>(cp.size()), w.data(), n);
  return w;
}

std::string spieltext(std::wstring_view w) {
  if (w.empty()) return {};
  // Without WC_NO_BEST_FIT_CHARS a similar-looking character could be put in place of the '?'.
  const int n = ::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, w.data(), static_cast<int>(w.size()), nullptr, 0, "?", nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, w.data(), static_cast<int>(w.size()), s.data(), n, "?", nullptr);
  return s;
}

}  // namespace zauber::win32
