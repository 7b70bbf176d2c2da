#pragma once
// Chinese quotation marks and a few characters as code page 936 bytes, for the tests of the file
// passes. Written out here rather than taken from the code under test.
#include <string>

namespace lumo::test {

inline const std::string kLdq = "\xA1\xB0";           // “
inline const std::string kRdq = "\xA1\xB1";           // ”
inline const std::string kLsq = "\xA1\xAE";           // ‘
inline const std::string kRsq = "\xA1\xAF";           // ’
inline const std::string kLcb = "\xA1\xB8";           // 「
inline const std::string kRcb = "\xA1\xB9";           // 」
inline const std::string kLwb = "\xA1\xBA";           // 『
inline const std::string kRwb = "\xA1\xBB";           // 』
inline const std::string kNiHao = "\xC4\xE3\xBA\xC3"; // 你好
inline const std::string kDaiAo = "\xB5\xA1\xB0\xC4"; // 怠澳: A1 B0 across the boundary, yet no “

} // namespace lumo::test
