#pragma once

#include <cstdint>

// Code page 932 as Qt's windows-31j converter reads and writes it, taken from that converter
// when the program is built (src/text/cp932_table/make_table.cpp): opening the converter at
// run time would cost the start ICU's tables and code, 1.3 MiB, for the same answers.
namespace text::cp932 {

// No character: a byte that stands for none alone, a pair that is none, a character the
// code page lacks. No byte, pair or encoding has this value.
inline constexpr std::uint16_t NONE = 0xFFFF;

inline constexpr int LEADS = 60;
inline constexpr unsigned char FIRST_TRAIL = 0x40;
inline constexpr unsigned char LAST_TRAIL = 0xFC;
inline constexpr int TRAILS = LAST_TRAIL - FIRST_TRAIL + 1;

// The character a byte that is no lead byte stands for.
extern const std::uint16_t single_byte[256];
// The character of a lead byte (81-9F, E0-FC, in order) and a trail byte (40-FC).
extern const std::uint16_t double_byte[LEADS][TRAILS];
// The bytes of a character of the basic plane, found by its high byte and then its low one:
// one byte as itself, two as lead * 256 + trail.
extern const std::uint8_t encoding_block[256];
extern const std::uint16_t encoding[][256];

} // namespace text::cp932
